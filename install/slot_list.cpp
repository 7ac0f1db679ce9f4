/*
 * Decides which slot records hold a car and lists slots from 0, comparing each with the backup.
 * ListSlots reads records until one lies outside the file or, without all, until one fails
 * HoldsCar, and takes each row's state and original name from CompareWithBackup.
 */
#include "install/slot_list.h"

#include <cstring>

#include "config/printable_text.h"
#include "install/slot_table.h"

namespace {

bool IsCarText(const uint8_t* field, size_t room) {
    const void* nul = std::memchr(field, 0, room);
    // A field with no NUL inside its room, or an empty text, is not car text.
    if (!nul || nul == field) return false;
    for (const uint8_t* at = field; at != nul; ++at) {
        if (!IsPrintableWindows1252(*at)) return false;
    }
    return true;
}

}  // namespace

bool HoldsCar(const CarConfig& record) {
    return IsCarText(record.bytes + carField::modelName, carField::modelNameRoom) &&
           IsCarText(record.bytes + carField::path, carField::pathRoom);
}

ComparedSlot CompareWithBackup(const PlainData* backup, int32_t slot, const CarConfig& record) {
    ComparedSlot compared;
    if (!backup) return compared;
    CarConfig original;
    const bool inBackup = ReadSlotRecord(*backup, slot, original);
    // A slot the backup lacks counts as changed, with no original name.
    const bool same = inBackup && std::memcmp(original.bytes, record.bytes, CarConfig::size) == 0;
    compared.state = same ? SlotState::original : SlotState::changed;
    if (inBackup) compared.originalName = original.carName();
    return compared;
}

std::vector<ListedSlot> ListSlots(const PlainData& data, const PlainData* backup, bool all) {
    std::vector<ListedSlot> slots;
    // One row is reused; each push copies it, and its fields are overwritten on the next pass.
    ListedSlot row;
    for (; row.slot < INT32_MAX && ReadSlotRecord(data, row.slot, row.record); ++row.slot) {
        if (!all && !HoldsCar(row.record)) break;
        const ComparedSlot compared = CompareWithBackup(backup, row.slot, row.record);
        row.state = compared.state;
        row.originalName = compared.originalName;
        slots.push_back(row);
    }
    return slots;
}

const char* SlotStateText(SlotState state) {
    static const char* const texts[] = {"", "original", "changed"};  // in the order of SlotState
    return texts[static_cast<int>(state)];
}
