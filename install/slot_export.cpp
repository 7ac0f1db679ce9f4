/*
 * Reads the global data file, copies one slot's record, builds a u2cfg or u2car file from it and
 * writes that file whole. Each step that fails returns its own outcome, so nothing is written when
 * the game file is unreadable or the slot lies outside it.
 */
#include "install/slot_export.h"

#include <vector>

#include "config/config_file_format.h"
#include "install/failure_reason.h"
#include "install/atomic_file.h"
#include "install/game_file.h"
#include "install/slot_table.h"

Outcome ExportCar(const std::string& gameFolder, int32_t slot, ConfigFormat format, const std::string& creator,
                  const std::string& outPath, Durability durability) {
    const std::string dataPath = GlobalDataPath(gameFolder);
    PlainData data;
    const GameFileRead read = ReadGlobalData(dataPath, data);
    if (!read.Ok()) return GameFileUnreadable(dataPath, read);
    CarConfig record;
    if (!ReadSlotRecord(data, slot, record)) {
        // With an empty reason the message is the first line alone.
        return Refused("ERROR: The file has no slot " + std::to_string(slot) + ": " + dataPath, "");
    }
    const std::vector<uint8_t> file =
        format == ConfigFormat::u2cfg ? BuildU2cfgFile(record, slot, creator) : BuildU2carFile(record, slot, creator);
    if (const SystemError cause = WriteFileWhole(outPath, file.data(), file.size(), durability); cause.Failed()) {
        return Failed("ERROR: Failed to write the file: " + outPath, CreateFailureReason(outPath, cause), cause);
    }
    return Done(std::string());
}
