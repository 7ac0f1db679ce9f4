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
#include "cli/file_bytes.h"
#include "cli/game_folder.h"
#include "cli/listed_slots.h"
#include "config/car_config_loader.h"
#include "config/config_file_format.h"
#include "install/car_installer.h"
#include "install/slot_table.h"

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

    const std::string dataPath = GlobalDataPath(WithTrailingSeparator(gameFolder));
    PlainData data;
    if (ReadGlobalData(dataPath, data) != 0) {
        ShowError("Unable to process the file: " + dataPath);
        return 1;
    }
    const int32_t listed = CountListedSlots(data);
    if (!all && slot >= listed) {
        ShowError("Slot " + slotText + " is past the slot table, which lists " + std::to_string(listed) +
                  " cars (rimsetter-cli list shows them): " + dataPath +
                  "\n\nTo export the bytes there anyway, add --all.");
        return 1;
    }
    CarConfig record;
    if (!ReadSlotRecord(data, slot, record)) {
        ShowError("The file has no slot " + slotText + ": " + dataPath);
        return 1;
    }
    const std::vector<uint8_t> file = format == ConfigFormat::u2cfg ? BuildU2cfgFile(record, slot, creatorText)
                                                                    : BuildU2carFile(record, slot, creatorText);
    if (!WriteFileWhole(outPath, file.data(), file.size())) {
        ShowError("Failed to write the file: " + outPath);
        return 1;
    }
    return 0;
}
