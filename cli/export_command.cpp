// export: the record in one slot of the game file as a configuration file, written
// whole or not at all. Installing it back into the same game writes the same bytes.
// A slot past the table that list shows holds no car, only what follows the table in
// the file; it is exported only when asked for with --all.
#include <cstdint>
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

int RunExport(const std::string& gameFolder, const std::string& slotText, const std::string& outPath,
              const std::string& creator, bool all) {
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
    const size_t creatorRoom = format == ConfigFormat::u2cfg ? u2cfg::creatorRoom : u2car::creatorRoom;
    if (!ParseTextValue(creator, creatorRoom, creatorText, reason)) {
        ShowError("Invalid value for --creator (" + reason + "): " + creator);
        return usageError;
    }

    if (!all) {
        const GameState state = ReadGameState(gameFolder, false);
        if (state.read.kind != OutcomeKind::done) {
            ShowOutcome(state.read);
            return ExitStatus(state.read);
        }
        if (slot >= static_cast<int32_t>(state.slots.size())) {
            ShowError("Slot " + slotText + " is past the slot table, which lists " +
                      std::to_string(state.slots.size()) + " cars (rimsetter-cli list shows them): " +
                      GlobalDataPath(gameFolder) + "\n\nTo export the bytes there anyway, add --all.");
            return 1;
        }
    }
    const Outcome exported = ExportCar(gameFolder, slot, format, creatorText, outPath);
    ShowOutcome(exported);
    return ExitStatus(exported);
}
