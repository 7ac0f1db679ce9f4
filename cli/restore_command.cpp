// restore: the game file as it was before the first install, from its backup.
#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/console_messages.h"
#include "install/car_installer.h"
#include "platform/path_names.h"

Command AddRestoreCommand(CLI::App& app) {
    const auto folder = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand("restore", "Put back the GlobalB.lzc saved by the first install");
    AddPath(command, "GAME_FOLDER", *folder, "The game's install folder");
    // Status 2 means a usage error on this command line, so every failure is 1 here.
    return {command, [folder] {
                return NativeFolder(*folder) ? ReportOutcome(RestoreGame(WithTrailingSeparator(*folder))) : 1;
            }};
}
