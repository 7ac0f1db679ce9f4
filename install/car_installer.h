// Writes a car record into its slot of the game's global data file, after checking
// that the slot holds the same car. The first change to the file is preceded by a
// backup of it, "GlobalB.lzc.bak" beside it, which is never overwritten afterwards.
// Both operations here hold the game's lock (install/game_lock.h) throughout.
#pragma once

#include <cstdint>
#include <string>

#include "config/car_config.h"
#include "install/slot_table.h"

// gameFolder + "GLOBAL" + separator + "GlobalB.lzc". gameFolder must end in the native
// separator ("\" on Windows, "/" elsewhere); none is inserted.
std::string GlobalDataPath(const std::string& gameFolder);
// GlobalDataPath + ".bak": the copy of the file as it was before its first change.
std::string GlobalDataBackupPath(const std::string& gameFolder);

// True when the record has been written and "Installation successful" shown; false in
// every other case, each reported through ShowMessage (an empty gameFolder: silently).
bool InstallCarConfig(const std::string& gameFolder, const CarConfig& record, int32_t slot);

// Puts the backup back over GlobalB.lzc in one atomic step; the backup stays. Every
// outcome is reported through ShowMessage. The values are the command line's exit codes.
enum class RestoreResult : int {
    restored = 0,
    noBackup = 1,  // no GlobalB.lzc.bak, or an empty gameFolder
    failed = 2,    // the backup cannot be read or GlobalB.lzc cannot be replaced
};
RestoreResult RestoreGlobalData(const std::string& gameFolder);
