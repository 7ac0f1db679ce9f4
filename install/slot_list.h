// The cars of the game's slot table as a player sees them: the table's length is
// stored nowhere, so the list stops at the first slot that does not hold a car's
// names, and each slot is compared with the backup when there is one. The rule under
// ReadGameState (install/game_state.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/car_config.h"
#include "install/game_file.h"

// What a slot holds next to the backup; unknown without a backup to compare with.
enum class SlotState { unknown, original, changed };

// "original", "changed", or "" when unknown.
const char* SlotStateText(SlotState state);

// What `record`, read from `slot`, is next to the backup's record there: original when
// they are byte for byte the same; unknown without a backup (null).
struct ComparedSlot {
    SlotState state = SlotState::unknown;
    std::string originalName;  // the backup's car name in this slot, when it has the slot
};
ComparedSlot CompareWithBackup(const PlainData* backup, int32_t slot, const CarConfig& record);

struct ListedSlot {
    int32_t slot = 0;
    CarConfig record;
    SlotState state = SlotState::unknown;
    std::string originalName;  // the backup's car in this slot, when compared with one
};

// The stop rule: a car's model name and path are non-empty printable texts, each
// ending in a NUL inside its field.
bool HoldsCar(const CarConfig& record);

// The slots of `data` from slot 0, up to the first that holds no car (with `all`, every
// whole slot), each compared with `backup` when one is given.
std::vector<ListedSlot> ListSlots(const PlainData& data, const PlainData* backup, bool all);
