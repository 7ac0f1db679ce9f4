// The game's global data file, GLOBAL/GlobalB.lzc: where it and its backup lie, its
// content read whole (decoded when it is one JDLZ block) and its replacement by decoded
// bytes. The bottom of install/: everything else reads and writes the file through here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/system_error.h"

// gameFolder + "GLOBAL" + separator + "GlobalB.lzc", the native separator added after a
// gameFolder that ends in none.
std::string GlobalDataPath(const std::string& gameFolder);
// GlobalDataPath + ".bak": the copy of the file as it was before its first change.
std::string GlobalDataBackupPath(const std::string& gameFolder);
// dataPath + ".bak".
std::string BackupPathOf(const std::string& dataPath);

struct PlainData {
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
};

// How a read of the game file went: what the file held, or why it could not be read.
enum class GameFileState {
    decoded,       // one JDLZ block, decoded
    stored,        // not packed, read as it is
    notPacked,     // not packed, and not read (only its first bytes)
    cannotRead,    // cannot be opened or read
    empty,
    cannotDecode,  // packed, but a bad block, a short file or a size that cannot be held
};

struct GameFileRead {
    GameFileState state = GameFileState::cannotRead;
    SystemError cause;  // cannotRead: the system's cause, from the call that failed

    bool Ok() const {
        return state == GameFileState::decoded || state == GameFileState::stored || state == GameFileState::notPacked;
    }
};

// The decoding half of unpacking: decoded with the decoded bytes in `plain`, or
// notPacked when the file does not begin with "JDLZ" (only its first bytes are read
// then, and `plain` stays empty), or why not. Nothing is written.
GameFileRead DecodeGlobalData(const std::string& dataPath, PlainData& plain);

// The content of the file at `path`, decoded when it is one JDLZ block (decoded), as
// stored otherwise (stored), from one read of the file; or why not.
GameFileRead ReadGlobalData(const std::string& path, PlainData& data);

// Replaces the file with `plain` atomically; the system's cause when it cannot (a
// read-only file included).
SystemError SaveGlobalData(const std::string& dataPath, const PlainData& plain);
