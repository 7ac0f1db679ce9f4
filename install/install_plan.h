// What installing a set of mods into a game would do, decided once: one row per mod
// with its slot, the car there now, what would change, and whether it may go in or
// the one reason why not. The preview, `diff` and every install take their rows from
// here; a change is the ready rows written through the one backup step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "config/car_config.h"
#include "install/game_file.h"
#include "install/slot_list.h"

// A mod as read from its file, loose or inside an archive: the record and its header's
// slot and creator, or why the file gave none.
struct ModFile {
    std::string modPath;    // the file given
    size_t given = 0;       // its place among the paths given
    std::string entry;      // the car's name inside that archive; empty for a loose file
    std::string label;      // as rows and messages name the mod (ModLabel)
    std::string shownPath;  // the same with the whole path (ModShownPath)
    bool loaded = false;
    int32_t slot = 0;
    std::string creator;
    CarConfig mod;
    std::string failure;  // not loaded: the loader's reason
};

// Reads every mod of the paths given, an archive as its car files in its order, without
// showing anything.
std::vector<ModFile> ReadModFiles(const std::vector<std::string>& modPaths);

struct PlanRow : ModFile {
    bool slotInFile = false;  // current holds what the slot holds now
    CarConfig current;
    SlotState currentState = SlotState::unknown;
    // The properties that differ, as the property rows name them ("wheels", "car name");
    // set whenever the slot holds the mod's car, empty when the records are equal.
    std::vector<std::string> changes;
    bool ready = false;
    // Refused only because another mod of the set is ready for the same slot: the
    // player may pick it over the other.
    bool sharesSlot = false;
    // Why it may not go in, in its own words; empty when ready.
    std::string reason;
};

// One row per mod, in the order given. A mod goes in when its file was read, its slot
// lies in `game` and holds the same car by the installer's identity test, and no other
// such mod names that slot. `backup` (null when there is no usable one) tells only
// whether each slot is original.
std::vector<PlanRow> PlanInstall(const PlainData& game, const PlainData* backup, const std::vector<ModFile>& mods);

// Why a mod is refused when `otherLabel`, another mod of the set, names its slot too.
std::string SharedSlotRefusal(int32_t slot, const std::string& otherLabel);

// The differing properties of two records, in the order the preview names them.
std::vector<std::string> ChangedProperties(const CarConfig& from, const CarConfig& to);
