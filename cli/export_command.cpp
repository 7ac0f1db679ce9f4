// export: the record in one slot of the game file as a configuration file, written
// whole or not at all. Installing it back into the same game writes the same bytes.
#include <cstdint>
#include <string>

#include "cli/commands.h"
#include "cli/console_messages.h"
#include "cli/field_values.h"
#include "cli/game_folder.h"
#include "config/car_config_loader.h"
#include "config/config_file_format.h"
#include "install/slot_export.h"

int RunExport(const std::string& gameFolder, const std::string& slotText, const std::string& outPath,
              const std::string& creator) {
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

    return ExportSlot(WithTrailingSeparator(gameFolder), slot, format, creatorText, outPath) ? 0 : 1;
}
