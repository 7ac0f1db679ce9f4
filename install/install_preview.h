// The install plan as a player reads it, before anything is written: the game and its
// backup read once, every mod file read, and six cells per row. Shared by
// `rimsetter-cli diff` and the garage's "Install mods" window. Nothing here writes a
// file.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "install/install_plan.h"
#include "install/outcome.h"

// Reads the game of `gameFolder` (ending in the native separator), its backup and the
// mods, and plans them in the order given: done with no message, or failed when the
// game cannot be read.
Outcome PreviewInstall(const std::string& gameFolder, const std::vector<std::string>& modPaths,
                       std::vector<PlanRow>& rows);

// The six columns of a preview row, titled by previewColumnTitles. `picked`: the player
// picked this row for a slot that another mod names too, so it reads as ready.
constexpr size_t previewColumnCount = 6;
extern const std::array<const char*, previewColumnCount> previewColumnTitles;
std::array<std::string, previewColumnCount> PreviewCells(const PlanRow& row, bool picked = false);
