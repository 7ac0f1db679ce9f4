// Makes sure the game's global data file is stored uncompressed. A packed file (one
// JDLZ block) is decoded in memory and replaced in one atomic step by its decoded form;
// on any failure the file stays byte for byte as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// 0: decoded now, or nothing to do (the file does not begin with "JDLZ").
// 1: cannot be opened for reading. 2: empty. 4: cannot be decoded (bad block, short
// file, size that cannot be held). 5: decoded, but the file cannot be replaced
// (read-only, no access, folder not writable, disk full, failed write, flush or rename,
// or no usable backup: the packed file is first kept as dataPath + ".bak", as the
// installer keeps it, so that a restore gives back the packed original), or another
// program is changing the game and nothing was read (LockWasHeld() tells).
// Shows no message; the caller reports a nonzero code, with `reason` (when given) as
// the why and what to do.
int UnpackGlobalData(const std::string& dataPath, std::string* reason = nullptr);

// The decoding half of UnpackGlobalData, for callers that change the decoded bytes
// before the one write: code 0 with `plain` empty when the file is not packed, codes
// 1, 2 and 4 as above. Nothing is written.
struct PlainData {
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
};
int DecodeGlobalData(const std::string& dataPath, PlainData& plain);

// Replaces the file with `plain` atomically; false (code 5) when it cannot.
bool SaveGlobalData(const std::string& dataPath, const PlainData& plain);
