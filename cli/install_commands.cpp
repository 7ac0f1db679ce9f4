// install, unpack and restore: the window's Install flow and its two halves, for
// players who would rather not start a Windows program to copy one record; and
// uninstall, its way back for one car. The core words every outcome; these show it
// and turn it into the exit status.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/console_messages.h"
#include "cli/field_values.h"
#include "cli/load_for_command.h"
#include "install/batch_install.h"
#include "install/car_installer.h"
#include "install/car_uninstaller.h"
#include "install/global_data.h"
#include "platform/path_names.h"

namespace {

int Report(const Outcome& outcome) {
    ShowOutcome(outcome);
    return ExitStatus(outcome);
}

}  // namespace

int RunInstall(const std::vector<std::string>& filePaths, const std::string& gameFolder) {
    std::vector<CarToInstall> cars;
    if (!LoadCarsForCommand(filePaths, cars)) return 1;
    const std::string folder = WithTrailingSeparator(gameFolder);
    if (cars.size() == 1) return Report(InstallCar(folder, cars[0].record, cars[0].slot));
    return Report(InstallCarConfigs(folder, cars));
}

// One installed car back out; the others stay.
int RunUninstall(const std::string& filePath, const std::string& gameFolder) {
    std::string creatorText;
    int32_t slot = 0;
    const std::unique_ptr<CarConfig> record = LoadForCommand(filePath, creatorText, slot);
    if (!record) return 1;
    return Report(UninstallCar(WithTrailingSeparator(gameFolder), slot, record.get()));
}

// The same without the mod file, for a player who no longer has it.
int RunUninstallSlot(const std::string& slotText, const std::string& gameFolder) {
    std::string reason;
    int32_t slot = 0;
    if (!ParseSlotValue(slotText, slot, reason)) {
        ShowError("Invalid SLOT (" + reason + "): " + slotText);
        return usageError;
    }
    return Report(UninstallCar(WithTrailingSeparator(gameFolder), slot, nullptr));
}

int RunUnpack(const std::string& dataPath) {
    const Unpacked unpacked = Unpack(dataPath);
    ShowOutcome(unpacked.outcome);
    return unpacked.code;
}

int RunRestore(const std::string& gameFolder) {
    // Status 2 means a usage error on this command line, so every failure is 1 here.
    return Report(RestoreGame(WithTrailingSeparator(gameFolder)));
}
