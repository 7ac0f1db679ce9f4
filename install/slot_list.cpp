#include "install/slot_list.h"

#include <cstring>

#include "config/printable_text.h"
#include "config/show_message.h"
#include "install/game_file.h"
#include "install/outcome.h"
#include "install/failure_reason.h"
#include "install/slot_table.h"

namespace {

bool IsCarText(const uint8_t* field, size_t room) {
    const void* nul = std::memchr(field, 0, room);
    if (!nul || nul == field) return false;
    for (const uint8_t* at = field; at != nul; ++at) {
        if (!IsPrintableWindows1252(*at)) return false;
    }
    return true;
}

bool Load(const std::string& path, PlainData& data) {
    const int code = ReadGlobalData(path, data);
    if (code == 0) return true;
    const std::string why = ReadFailureReason(path, code, LastSystemError());
    ShowMessage(WithReason("ERROR: Unable to process the file: " + path, why), "");
    return false;
}

}  // namespace

bool HoldsCar(const CarConfig& record) {
    return IsCarText(record.bytes + carField::modelName, carField::modelNameRoom) &&
           IsCarText(record.bytes + carField::path, carField::pathRoom);
}

std::vector<ListedSlot> ListSlots(const PlainData& data, const PlainData* backup, bool all) {
    std::vector<ListedSlot> slots;
    ListedSlot row;
    for (; row.slot < INT32_MAX && ReadSlotRecord(data, row.slot, row.record); ++row.slot) {
        if (!all && !HoldsCar(row.record)) break;
        if (backup) {
            CarConfig original;
            const bool same = ReadSlotRecord(*backup, row.slot, original) &&
                              std::memcmp(original.bytes, row.record.bytes, CarConfig::size) == 0;
            row.state = same ? SlotState::original : SlotState::changed;
        }
        slots.push_back(row);
    }
    return slots;
}

bool ReadSlotList(const std::string& gameFolder, bool all, bool compareWithBackup, std::vector<ListedSlot>& slots) {
    PlainData data;
    if (!Load(GlobalDataPath(gameFolder), data)) return false;
    PlainData backup;
    if (compareWithBackup && !Load(GlobalDataBackupPath(gameFolder), backup)) return false;
    slots = ListSlots(data, compareWithBackup ? &backup : nullptr, all);
    return true;
}
