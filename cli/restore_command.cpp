// restore: the game file as it was before the first install, from its backup. Refused
// when that would throw away what another program changed, unless --whole-file.
#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/console_messages.h"
#include "install/car_installer.h"
#include "platform/path_names.h"

Command AddRestoreCommand(CLI::App& app) {
    struct Options {
        std::string folder;
        bool wholeFile = false;
    };
    const auto options = std::make_shared<Options>();
    CLI::App* command = app.add_subcommand("restore", "Put back the GlobalB.lzc saved by the first install");
    AddPath(command, "GAME_FOLDER", options->folder, "The game's install folder");
    command->add_flag("--whole-file", options->wholeFile,
                      "Put the backup back even over changes another program made, or over a replaced game file");
    command->footer("Refused (exit status 1, nothing changed) when bytes outside the car slots or slots that\n"
                    "Rimsetter did not write differ from the backup, or when the game file was replaced since:\n"
                    "uninstall --all GAME_FOLDER puts back only the cars, --whole-file the whole backup.");
    // Status 2 means a usage error on this command line, so every failure is 1 here.
    return {command, [options] {
                if (!NativeFolder(options->folder)) return 1;
                return ReportOutcome(RestoreGame(WithTrailingSeparator(options->folder), options->wholeFile));
            }};
}
