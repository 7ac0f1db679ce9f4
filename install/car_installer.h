// Writes a car record into its slot of the game's global data file, after checking
// that the slot holds the same car, and puts the backup back. Both hold the game's
// lock (install/game_lock.h) throughout and change the file through the backup step
// (install/backup.h), so the first change is preceded by "GlobalB.lzc.bak".
#pragma once

#include <cstdint>
#include <string>

#include "config/car_config.h"
#include "install/game_file.h"
#include "install/outcome.h"

// Refused with no message for an empty gameFolder. `modPath` and `creator` name the mod
// in the game's history, when known.
Outcome InstallCar(const std::string& gameFolder, const CarConfig& record, int32_t slot,
                   const std::string& modPath = std::string(), const std::string& creator = std::string());

// Puts the backup back over GlobalB.lzc in one atomic step; the backup stays. Refused
// when there is no backup (or gameFolder is empty), and, unless `wholeFile`, when that
// would throw away what another program changed (bytes outside the slots, slots it
// wrote) or the backup is of another game file; failed when the backup cannot be used
// or GlobalB.lzc cannot be replaced.
Outcome RestoreGame(const std::string& gameFolder, bool wholeFile = false);
