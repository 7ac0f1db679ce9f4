// The car slot table of the unpacked global data file: where each slot lies and which
// car a slot holds. Shared by the installer, the uninstaller and the listing.
#pragma once

#include <cstdint>
#include <string>

#include "config/car_config.h"
#include "install/game_file.h"

// Slot k starts at carSlotTableOffset + k * 2192. The table's length is stored nowhere.
constexpr uint64_t carSlotTableOffset = 7101712;

// In 64 bits, so that no slot number wraps to a position before or inside the table.
uint64_t SlotPosition(int32_t slot);

// The installer's identity test: the same car when the paths match, letter case aside.
bool IsSameCar(const CarConfig& a, const CarConfig& b);

// Why `record` may not go into `slot`, which holds `current` (null: the slot lies
// outside the file); empty when it may: the same car by the identity test. Every way of
// installing asks this one rule.
std::string InstallRefusal(const CarConfig* current, const CarConfig& record, int32_t slot);

// The record in `slot` of `data`; false when the slot does not lie whole inside it
// (negative slots included).
bool ReadSlotRecord(const PlainData& data, int32_t slot, CarConfig& record);
