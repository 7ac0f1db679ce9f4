#include "install/slot_export.h"

#include <vector>

#include "config/config_file_format.h"
#include "config/show_message.h"
#include "install/car_installer.h"
#include "install/failure_reason.h"
#include "install/file_bytes.h"
#include "install/slot_table.h"

bool ExportSlot(const std::string& gameFolder, int32_t slot, ConfigFormat format, const std::string& creator,
                const std::string& outPath) {
    const std::string dataPath = GlobalDataPath(gameFolder);
    PlainData data;
    const int code = ReadGlobalData(dataPath, data);
    if (code != 0) {
        const std::string why = ReadFailureReason(dataPath, code, LastSystemError());
        ShowMessage(WithReason("ERROR: Unable to process the file: " + dataPath, why), "");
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
        const std::string why = CreateFailureReason(outPath, LastSystemError());
        ShowMessage(WithReason("ERROR: Failed to write the file: " + outPath, why), "");
        return false;
    }
    return true;
}
