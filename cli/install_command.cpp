// install: the window's Install flow, for players who would rather not start a Windows
// program to copy one record, and for several mods at once, all or none. The core
// words every outcome; this shows it and turns it into the exit status.
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/console_messages.h"
#include "cli/load_for_command.h"
#include "install/batch_install.h"
#include "install/car_installer.h"
#include "platform/path_names.h"

namespace {

int RunInstall(const std::vector<std::string>& filePaths, const std::string& gameFolder) {
    std::vector<ModFile> mods;
    // The loader has said why; nothing is written.
    if (!LoadModsForCommand(filePaths, mods)) return 1;
    const std::string folder = WithTrailingSeparator(gameFolder);
    if (mods.size() == 1) {
        const ModFile& mod = mods[0];
        return ReportOutcome(InstallCar(folder, mod.mod, mod.slot, mod.modPath, mod.creator));
    }
    return ReportOutcome(InstallCarConfigs(folder, mods));
}

}  // namespace

Command AddInstallCommand(CLI::App& app) {
    const auto paths = std::make_shared<std::vector<std::string>>();
    CLI::App* command = app.add_subcommand("install", "Write car configurations into their slots of the game's data");
    AddModsAndGameFolder(command, *paths,
                         "Configuration files or archives (.zip, .7z, .rar), then the game's install folder\n"
                         "(the one holding GLOBAL)");
    command->footer("With several files, every one is checked first and all are written at once: when any is\n"
                    "refused (another car in its slot, no such slot, two files for one slot, a file that\n"
                    "does not load), nothing is written and each refusal is named (exit status 1).\n"
                    "An archive's car files (.u2car and .u2cfg, in any folder) are read from it, never\n"
                    "unpacked, and installed like the loose files; each is named by the archive and its path in it.");
    return {command, [paths] {
                std::vector<std::string> mods = *paths;
                std::string folder = TakeGameFolder(mods);
                return NativeFolder(folder) && NativePaths(mods) ? RunInstall(mods, folder) : 1;
            }};
}
