// new-backup: the game file as it is now becomes the original, after a patch or a
// reinstall replaced it; the old backup is kept, renamed with the date.
#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/console_messages.h"
#include "install/backup.h"
#include "platform/path_names.h"

Command AddNewBackupCommand(CLI::App& app) {
    const auto folder = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand("new-backup", "Take GlobalB.lzc as it is now as the original");
    AddPath(command, "GAME_FOLDER", *folder, "The game's install folder");
    command->footer("The old GlobalB.lzc.bak stays in GLOBAL, renamed with the date and time, byte for byte.");
    return {command, [folder] {
                return NativeFolder(*folder) ? ReportOutcome(MakeNewBackup(WithTrailingSeparator(*folder))) : 1;
            }};
}
