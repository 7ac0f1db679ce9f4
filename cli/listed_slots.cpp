/*
 * Counts listed slots from slot 0, reading records with ReadSlotRecord until a read fails or
 * HoldsCar, which checks the model name and path with IsCarText, rejects one.
 */
#include "cli/listed_slots.h"

#include <cstring>

#include "cli/windows_1252.h"
#include "install/slot_table.h"

namespace {

// Non-empty printable text with its NUL inside the field.
bool IsCarText(const uint8_t* field, size_t room) {
    const void* nul = std::memchr(field, 0, room);
    // No NUL means the text runs past its field; a NUL first means the text is empty.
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

int32_t CountListedSlots(const PlainData& data) {
    int32_t count = 0;
    CarConfig record;
    while (count < INT32_MAX && ReadSlotRecord(data, count, record) && HoldsCar(record)) ++count;
    return count;
}
