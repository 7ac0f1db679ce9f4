// install, unpack and restore: the window's Install flow and its two halves, for
// players who would rather not start a Windows program to copy one record. The core
// reports every outcome itself; these add only what it leaves silent.
#include <cstdint>
#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/console_messages.h"
#include "cli/load_for_command.h"
#include "install/car_installer.h"
#include "install/global_data.h"
#include "platform/file_system.h"

namespace {

// The installer takes the folder with its trailing separator; people and scripts
// type it either way. Windows also accepts "/" as a separator.
std::string WithTrailingSeparator(const std::string& folder) {
    const char last = folder.back();
    if (last == NativeSeparator() || last == '/') return folder;
    return folder + NativeSeparator();
}

}  // namespace

int RunInstall(const std::string& filePath, const std::string& gameFolder) {
    std::string creatorText;
    int32_t slot = 0;
    const std::unique_ptr<CarConfig> record = LoadForCommand(filePath, creatorText, slot);
    if (!record) return 1;
    return InstallCarConfig(WithTrailingSeparator(gameFolder), *record, slot) ? 0 : 1;
}

int RunUnpack(const std::string& dataPath) {
    const int code = UnpackGlobalData(dataPath);
    if (code != 0) ShowError("Unable to process the file: " + dataPath);
    return code;
}

int RunRestore(const std::string& gameFolder) {
    // Status 2 means a usage error on this command line, so every failure is 1 here.
    return RestoreGlobalData(WithTrailingSeparator(gameFolder)) == RestoreResult::restored ? 0 : 1;
}
