// unpack: the first half of the window's Install, GlobalB.lzc stored unpacked in place.
// Its exit status is the unpacking code itself, which scripts rely on.
#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/console_messages.h"
#include "install/global_data.h"
#include "report/show_outcome.h"

// The shared_ptr keeps the path CLI11 parses alive for the run lambda.
Command AddUnpackCommand(CLI::App& app) {
    const auto file = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand("unpack", "Unpack a packed GlobalB.lzc in place; the exit status is its code");
    AddPath(command, "GLOBAL_FILE", *file, "The global data file");
    command->footer("Exit status of unpack, unlike the other commands: 0 unpacked or nothing to do, 1 cannot\n"
                    "be opened, 2 empty, 4 cannot be decoded, 5 cannot be written; wrong arguments give 2 too.\n"
                    "The packed file is first kept as GLOBAL_FILE.bak (never overwritten), so that restore\n"
                    "gives it back; a .bak that is no whole game file is refused with 5.");
    return {command, [file] {
                // A false from NativePaths returns 1 without calling Unpack.
                if (!NativePaths({file.get()})) return 1;
                const Unpacked unpacked = Unpack(*file);
                // The outcome is shown for every code, and the done message below only for done.
                ShowOutcome(unpacked.outcome);
                // done covers both cases: written is true for a packed file now stored unpacked,
                // and false for one that was already unpacked and left as it is.
                if (unpacked.code == UnpackCode::done) {
                    ShowDone(unpacked.written ? "Game file stored unpacked: " + *file
                                              : "The game file is not packed, nothing written: " + *file);
                }
                // The enum's numeric values are the exit status itself, so renumbering UnpackCode
                // changes what scripts see.
                return static_cast<int>(unpacked.code);
            }};
}
