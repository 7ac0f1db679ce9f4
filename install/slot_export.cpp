#include "install/slot_export.h"

#include <vector>

#include "config/config_file_format.h"
#include "config/show_message.h"
#include "install/car_installer.h"
#include "install/file_bytes.h"
#include "install/slot_table.h"

bool ExportSlot(const std::string& gameFolder, int32_t slot, ConfigFormat format, const std::string& creator,
                const std::string& outPath) {
    const std::string dataPath = GlobalDataPath(gameFolder);
    PlainData data;
    if (ReadGlobalData(dataPath, data) != 0) {
        ShowMessage("ERROR: Unable to process the file: " + dataPath, "");
        return false;
    }
    CarConfig record;
    if (!ReadSlotRecord(data, slot, record)) {
        ShowMessage("ERROR: The file has no slot " + std::to_string(slot) + ": " + dataPath, "");
        return false;
    }
    const std::vector<uint8_t> file =
        format == ConfigFormat::u2cfg ? BuildU2cfgFile(record, slot, creator) : BuildU2carFile(record, slot, creator);
    if (!WriteFileWhole(outPath, file.data(), file.size())) {
        ShowMessage("ERROR: Failed to write the file: " + outPath, "");
        return false;
    }
    return true;
}
