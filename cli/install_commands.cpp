// install, unpack and restore: the window's Install flow and its two halves, for
// players who would rather not start a Windows program to copy one record; and
// uninstall, its way back for one car. The core reports every outcome itself; these
// add only what it leaves silent.
#include <cstdint>
#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/console_messages.h"
#include "cli/field_values.h"
#include "cli/game_folder.h"
#include "cli/load_for_command.h"
#include "install/car_installer.h"
#include "install/car_uninstaller.h"
#include "install/failure_reason.h"
#include "install/game_lock.h"
#include "install/global_data.h"

namespace {

using GameStep = bool (*)(const std::string& gameFolder, const CarConfig& record, int32_t slot);

// Loads the configuration file and hands its record to `step`, which reports itself.
int WithConfiguration(const std::string& filePath, const std::string& gameFolder, GameStep step) {
    std::string creatorText;
    int32_t slot = 0;
    const std::unique_ptr<CarConfig> record = LoadForCommand(filePath, creatorText, slot);
    if (!record) return 1;
    return step(WithTrailingSeparator(gameFolder), *record, slot) ? 0 : 1;
}

}  // namespace

int RunInstall(const std::string& filePath, const std::string& gameFolder) {
    return WithConfiguration(filePath, gameFolder, InstallCarConfig);
}

// One installed car back out; the others stay.
int RunUninstall(const std::string& filePath, const std::string& gameFolder) {
    return WithConfiguration(filePath, gameFolder, UninstallCarConfig);
}

// The same without the mod file, for a player who no longer has it.
int RunUninstallSlot(const std::string& slotText, const std::string& gameFolder) {
    std::string reason;
    int32_t slot = 0;
    if (!ParseSlotValue(slotText, slot, reason)) {
        ShowError("Invalid SLOT (" + reason + "): " + slotText);
        return usageError;
    }
    return UninstallSlot(WithTrailingSeparator(gameFolder), slot) ? 0 : 1;
}

int RunUnpack(const std::string& dataPath) {
    std::string reason;
    const int code = UnpackGlobalData(dataPath, &reason);
    if (code == 5 && LockWasHeld()) {
        ReportGameBusy(dataPath);
    } else if (code != 0) {
        ShowError(WithReason("Unable to process the file: " + dataPath, reason));
    }
    return code;
}

int RunRestore(const std::string& gameFolder) {
    // Status 2 means a usage error on this command line, so every failure is 1 here.
    return RestoreGlobalData(WithTrailingSeparator(gameFolder)) == RestoreResult::restored ? 0 : 1;
}
