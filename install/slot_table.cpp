/*
 * Places slot records in the decoded file at a fixed offset and stride, reads them, and applies
 * the identity rule: a record may replace only one whose path matches, letter case aside.
 */
#include "install/slot_table.h"

#include <cstdint>
#include <cstring>

#include "config/equals_no_case.h"
#include "install/failure_reason.h"

uint64_t SlotPosition(int32_t slot) { return carSlotTableOffset + static_cast<uint64_t>(slot) * CarConfig::size; }

bool IsSameCar(const CarConfig& a, const CarConfig& b) { return EqualsNoCase(a.path(), b.path()); }

std::string InstallRefusal(const CarConfig* current, const CarConfig& record, int32_t slot) {
    // A null current always yields a refusal.
    return current && IsSameCar(*current, record) ? std::string() : OtherCarReason(slot, current, record);
}

bool ReadSlotRecord(const PlainData& data, int32_t slot, CarConfig& record) {
    // The 64-bit position keeps this bound from wrapping for large slot numbers.
    if (slot < 0 || SlotPosition(slot) + CarConfig::size > data.size) return false;
    std::memcpy(record.bytes, data.bytes.get() + SlotPosition(slot), CarConfig::size);
    return true;
}
