// What installing a set of mod files would do, before anything is written: for each
// file, the slot it is for, the car that slot holds now, what would change, and whether
// the installer would take it. Shared by `rimsetter-cli diff` and the garage's
// "Install mods" window. Nothing here writes a file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "config/car_config.h"
#include "install/game_file.h"
#include "install/outcome.h"
#include "install/slot_list.h"

struct ModPreview {
    std::string modPath;    // the file given
    size_t given = 0;       // its place among the paths given
    std::string entry;      // the car's name inside that archive; empty for a loose file
    std::string label;      // as rows and messages name the mod (ModLabel)
    std::string shownPath;  // the same with the whole path (ModShownPath)
    bool loaded = false;  // the file gave a record; slot, creator and mod are set
    int32_t slot = 0;
    std::string creator;
    CarConfig mod;
    bool slotInFile = false;  // current holds what the slot holds now
    CarConfig current;
    SlotState currentState = SlotState::unknown;
    // The properties that differ, as the property rows name them ("wheels", "car name"),
    // empty when the records are equal or cannot be compared.
    std::vector<std::string> changes;
    bool ready = false;
    // Why the install would refuse the mod, in its own words; empty when ready.
    std::string reason;
};

// Reads the game of `gameFolder` (ending in the native separator) and its backup once,
// and previews every mod in the order given, an archive as one row per car file in it: done with no message, or failed when the
// game cannot be read.
Outcome PreviewInstall(const std::string& gameFolder, const std::vector<std::string>& modPaths,
                       std::vector<ModPreview>& rows);

// The same on data already read: `backup` null when there is no usable backup.
std::vector<ModPreview> PreviewMods(const PlainData& game, const PlainData* backup,
                                    const std::vector<std::string>& modPaths);

// The differing properties of two records, in the order the preview names them.
std::vector<std::string> ChangedProperties(const CarConfig& from, const CarConfig& to);

// The six columns of a preview row, titled by previewColumnTitles.
constexpr size_t previewColumnCount = 6;
extern const std::array<const char*, previewColumnCount> previewColumnTitles;
std::array<std::string, previewColumnCount> PreviewCells(const ModPreview& row);
