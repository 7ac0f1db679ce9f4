// undo: takes back the last change that the history recorded, one step per run.
#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/console_messages.h"
#include "install/undo.h"
#include "platform/path_names.h"

// The folder sits behind a shared_ptr so that the string CLI11 fills during parsing outlives this
// function and is the one the run lambda reads.
Command AddUndoCommand(CLI::App& app) {
    const auto folder = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand("undo", "Take back the last change Rimsetter made to the game");
    AddPath(command, "GAME_FOLDER", *folder, "The game's install folder");
    command->footer("Each run steps back one change, down to the first install. Refused (exit status 1,\n"
                    "nothing changed) when another program changed one of its slots since.");
    // A false from NativeFolder ends the run with status 1 before UndoLastChange is reached.
    return {command, [folder] {
                return NativeFolder(*folder) ? ReportOutcome(UndoLastChange(WithTrailingSeparator(*folder))) : 1;
            }};
}
