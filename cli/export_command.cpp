// export: the record in one slot of the game file as a configuration file, written
// whole or not at all. Installing it back into the same game writes the same bytes.
// A slot past the table that list shows holds no car, only what follows the table in
// the file; it is exported only when asked for with --all.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/console_messages.h"
#include "cli/field_values.h"
#include "config/car_config_loader.h"
#include "config/config_file_format.h"
#include "install/game_file.h"
#include "install/game_state.h"
#include "install/slot_export.h"
#include "report/show_outcome.h"

namespace {

// The arguments are checked in order (extension, then slot, then creator), and each failure
// returns usageError. All three come before the game folder is read, so a mistyped argument never
// reaches the game file.
int RunExport(const std::string& gameFolder, const std::string& slotText, const std::string& outPath,
              const std::string& creator, bool all, Durability durability) {
    const ConfigFormat format = FormatOfPath(outPath);
    if (format == ConfigFormat::none) {
        ShowError("OUT_FILE must end in .u2cfg or .u2car: " + outPath);
        return usageError;
    }
    std::string reason;
    int32_t slot = 0;
    if (!ParseSlotValue(slotText, slot, reason)) {
        ShowError("Invalid SLOT (" + reason + "): " + slotText);
        return usageError;
    }
    std::string creatorText;
    // room counts the NUL that ends the field, so ParseTextValue allows room - 1 characters. That
    // gives the 191 and 31 that the footer states.
    const size_t creatorRoom = format == ConfigFormat::u2cfg ? u2cfg::creatorRoom : u2car::creatorRoom;
    if (!ParseTextValue(creator, creatorRoom, creatorText, reason)) {
        ShowError("Invalid value for --creator (" + reason + "): " + creator);
        return usageError;
    }

    // Without --all, the game is read only to find the table's length. The false asks
    // ReadGameState for the table and not every whole slot to the end of the file.
    if (!all) {
        const GameState state = ReadGameState(gameFolder, false);
        if (state.read.kind != OutcomeKind::done) {
            return ReportOutcome(state.read);
        }
        // The comparison uses >=, so a table of 40 cars refuses slot 40 and above. With --all this
        // bound is skipped, and ExportCar alone decides whether the slot is whole.
        if (slot >= static_cast<int32_t>(state.slots.size())) {
            ShowError("Slot " + slotText + " is past the slot table, which lists " +
                      std::to_string(state.slots.size()) + " cars (rimsetter-cli list shows them): " +
                      GlobalDataPath(gameFolder) + "\n\nTo export the bytes there anyway, add --all.");
            return 1;
        }
    }
    // durability comes from --sync through DurabilityOf.
    const Outcome exported = ExportCar(gameFolder, slot, format, creatorText, outPath, durability);
    // The success line is printed only for a done outcome. ReportOutcome then turns the outcome
    // into the exit status in every case.
    if (exported.kind == OutcomeKind::done) ShowDone("Slot " + std::to_string(slot) + " exported: " + outPath);
    return ReportOutcome(exported);
}

}  // namespace

Command AddExportCommand(CLI::App& app) {
    struct Options {
        std::string folder;
        std::string slot;
        std::string out;
        std::string creator;
        bool all = false;
        bool sync = false;
    };
    // Shared with the callback, which runs after this function returns and reads the values CLI11
    // stored here.
    const auto options = std::make_shared<Options>();
    CLI::App* command = app.add_subcommand("export", "Write the car in one slot of the game as a configuration file");
    AddPath(command, "GAME_FOLDER", options->folder, "The game's install folder");
    // Taken as text and parsed in RunExport, so that a refused value is reported with its reason
    // and usageError.
    command->add_option("SLOT", options->slot, "Slot number, 0 or more")->required();
    AddPath(command, "OUT_FILE", options->out, "A .u2cfg or .u2car file, written whole or not at all");
    command->add_option("--creator", options->creator, "Creator text for the file's header (UTF-8)");
    command->add_flag("--all", options->all, "Take any whole slot up to the end of the file, as list --all shows");
    AddSync(command, options->sync);
    command->footer("The format follows OUT_FILE's extension. GlobalB.lzc is read packed or not and never\n"
                    "written. The creator text is stored in Windows-1252: at most 191 characters in a\n"
                    ".u2cfg file, 31 in a .u2car file. A slot past the table that list shows is refused\n"
                    "(exit status 1) unless --all is given.");
    return {command, [options] {
                // The output path is handed over by address, beside the folder; when either is
                // refused the status is 1.
                if (!NativeFolder(options->folder) || !NativePaths({&options->out})) return 1;
                return RunExport(options->folder, options->slot, options->out, options->creator, options->all,
                                 DurabilityOf(options->sync));
            }};
}
