// Where the car in each slot came from, told by its bytes: the backup's car, the record
// the history says Rimsetter last wrote there, or neither. The journal alone is never
// believed, so a journal that lags behind the file can lose a name but never claim a car
// that is not in the slot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/car_config.h"
#include "install/game_file.h"
#include "install/journal.h"

// none: no usable backup to compare with.
enum class SlotStanding { none, original, installed, other };

// "original", "installed", "other", or "" for none.
const char* SlotStandingText(SlotStanding standing);

struct SlotOrigin {
    SlotStanding standing = SlotStanding::none;
    // installed: the mod that put the car there, and when.
    std::string file;
    std::string creator;
    std::string time;
};

// `record`, read from `slot`, against `original` (the backup's record there; null
// without a usable backup, or when the backup has no such slot) and the journal.
SlotOrigin OriginOf(int32_t slot, const CarConfig& record, const CarConfig* original, const Journal& journal);

// The slots whose records differ between `from` and `to`, each as the change from one
// to the other, up to the end of the shorter file's slots that hold a car in either.
std::vector<SlotChange> ChangedSlots(const PlainData& from, const PlainData& to);

// The number of slots from slot 0 that hold a car (HoldsCar), in `data`.
int32_t ListedSlotCount(const PlainData& data);

// Bytes outside the slot table that differ between two files of one length, and the
// runs they form. The table is the slots that hold a car in either file.
struct OutsideChanges {
    uint64_t bytes = 0;
    uint64_t ranges = 0;
};
OutsideChanges CompareOutsideSlots(const PlainData& game, const PlainData& backup);

// The note that `list`, `status` and the Garage show when there are outside changes.
std::string OutsideChangesNote(const OutsideChanges& outside);
