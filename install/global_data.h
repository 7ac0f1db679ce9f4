// Makes sure the game's global data file is stored uncompressed. A packed file (one
// JDLZ block) is decoded in memory and replaced in one atomic step by its decoded form,
// after the backup step; on any failure the file stays byte for byte as it was.
#pragma once

#include <string>

#include "install/game_file.h"
#include "install/outcome.h"

// UnpackGlobalData's codes by name (3 is not used).
enum class UnpackCode : int {
    done = 0,          // decoded now, or nothing to do (the file does not begin with "JDLZ")
    cannotOpen = 1,    // cannot be opened for reading
    empty = 2,
    cannotDecode = 4,  // bad block, short file, size that cannot be held
    // Decoded, but the file cannot be replaced (read-only, no access, folder not
    // writable, disk full, failed write, flush or rename, or no usable backup: the packed
    // file is first kept as dataPath + ".bak", as the installer keeps it, so that a
    // restore gives back the packed original), or another program is changing the game
    // and nothing was read.
    cannotReplace = 5,
};

// The unpacking code beside the outcome.
struct Unpacked {
    UnpackCode code = UnpackCode::done;
    Outcome outcome;  // done with no message, or why not ("ERROR: Unable to process the file: ...")
    bool written = false;  // the file was packed and is now stored unpacked
};
Unpacked Unpack(const std::string& dataPath);

// The code alone; shows no message.
int UnpackGlobalData(const std::string& dataPath);
