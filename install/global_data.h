// Makes sure the game's global data file is stored uncompressed. A packed file (one
// JDLZ block) is decoded in memory and replaced in one atomic step by its decoded form;
// on any failure the file stays byte for byte as it was.
#pragma once

#include <string>

// 0: decoded now, or nothing to do (the file does not begin with "JDLZ").
// 1: cannot be opened for reading. 2: empty. 4: cannot be decoded (bad block, short
// file, size that cannot be held). 5: decoded, but the file cannot be replaced
// (read-only, no access, folder not writable, disk full, failed write, flush or rename).
// Shows no message; the caller reports a nonzero code.
int UnpackGlobalData(const std::string& dataPath);
