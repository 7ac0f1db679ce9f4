// reinstall: the cars the history says were installed, put back from the kept copies
// of their mod files after a restore, an update or another program took them out.
#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/console_messages.h"
#include "install/reinstall.h"
#include "platform/path_names.h"

Command AddReinstallCommand(CLI::App& app) {
    const auto folder = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand("reinstall", "Put back the installed cars from the kept mod files");
    AddPath(command, "GAME_FOLDER", *folder, "The game's install folder");
    command->footer("Every mod file installed is kept in GLOBAL/Rimsetter/mods. The cars go in as install puts\n"
                    "several: each slot must hold the same car, and when one is refused none is written.");
    return {command, [folder] {
                return NativeFolder(*folder) ? ReportOutcome(ReinstallCars(WithTrailingSeparator(*folder))) : 1;
            }};
}
