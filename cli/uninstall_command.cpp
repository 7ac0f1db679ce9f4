// uninstall: one installed car back out, by its mod file or by its slot; the other
// cars stay. The core words every outcome; this shows it and turns it into the exit
// status.
#include <cstdint>
#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/console_messages.h"
#include "cli/field_values.h"
#include "cli/load_for_command.h"
#include "install/car_uninstaller.h"
#include "platform/path_names.h"

namespace {

int RunUninstall(const std::string& filePath, const std::string& gameFolder) {
    std::string creatorText;
    int32_t slot = 0;
    const std::unique_ptr<CarConfig> record = LoadForCommand(filePath, creatorText, slot);
    if (!record) return 1;
    return ReportOutcome(UninstallCar(WithTrailingSeparator(gameFolder), slot, record.get()));
}

// The same without the mod file, for a player who no longer has it.
int RunUninstallSlot(const std::string& slotText, const std::string& gameFolder) {
    std::string reason;
    int32_t slot = 0;
    if (!ParseSlotValue(slotText, slot, reason)) {
        ShowError("Invalid SLOT (" + reason + "): " + slotText);
        return usageError;
    }
    return ReportOutcome(UninstallCar(WithTrailingSeparator(gameFolder), slot, nullptr));
}

}  // namespace

Command AddUninstallCommand(CLI::App& app) {
    struct Options {
        std::string file;
        std::string folder;
        std::string slot;
        CLI::Option* slotOption = nullptr;
        bool BySlot() const { return slotOption->count() > 0; }
    };
    const auto options = std::make_shared<Options>();
    CLI::App* command = app.add_subcommand("uninstall", "Take this configuration's car back out of the game");
    // FILE GAME_FOLDER, or --slot N GAME_FOLDER: with --slot the one path lands in `file`.
    command->add_option("FILE", options->file, "The configuration file that was installed (not with --slot)")
        ->check(NonEmpty());
    command->add_option("GAME_FOLDER", options->folder, "The game's install folder")->check(NonEmpty());
    options->slotOption =
        command->add_option("--slot", options->slot, "Put back this slot, whatever car it holds, instead of FILE's");
    command->footer("The slot gets back the bytes that GlobalB.lzc.bak holds there; every other byte, and so\n"
                    "every other installed car, stays. Refused (exit status 1, nothing changed) without a\n"
                    "backup that is a whole copy of the game file, or when the slot does not hold this\n"
                    "configuration's car (the same path, letter case aside, as install checks).\n"
                    "uninstall --slot N GAME_FOLDER takes no FILE and puts back slot N whatever it holds.");
    // Wrong arguments still fail the parse, so they get the usage and status 2.
    command->callback([options] {
        const bool bySlot = options->BySlot();
        if (bySlot && !options->folder.empty()) throw CLI::ArgumentMismatch("With --slot give only GAME_FOLDER");
        if (options->file.empty() || (!bySlot && options->folder.empty())) {
            throw CLI::RequiredError(bySlot ? "GAME_FOLDER" : "FILE and GAME_FOLDER");
        }
        if (bySlot) options->folder = options->file;
    });
    return {command, [options] {
                if (options->BySlot()) {
                    return NativeFolder(options->folder) ? RunUninstallSlot(options->slot, options->folder) : 1;
                }
                if (!NativeFolder(options->folder) || !NativePaths({&options->file})) return 1;
                return RunUninstall(options->file, options->folder);
            }};
}
