// The game's global data file, GLOBAL/GlobalB.lzc: where it and its backup lie, its
// content read whole (decoded when it is one JDLZ block) and its replacement by decoded
// bytes. The bottom of install/: everything else reads and writes the file through here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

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

// The decoding half of unpacking: code 0 with `plain` empty when the file does not
// begin with "JDLZ" (only its first bytes are read then), 0 with the decoded bytes
// when it does; 1 cannot be opened or read, 2 empty, 4 cannot be decoded (bad block,
// short file, size that cannot be held). Nothing is written.
int DecodeGlobalData(const std::string& dataPath, PlainData& plain);

// The content of the file at `path`, decoded when it is one JDLZ block, as stored
// otherwise, from one read of the file; `packed` (when given) tells which. Codes as
// DecodeGlobalData.
int ReadGlobalData(const std::string& path, PlainData& data, bool* packed = nullptr);

// Replaces the file with `plain` atomically; false when it cannot (a read-only file
// included), the system's cause left for LastSystemError.
bool SaveGlobalData(const std::string& dataPath, const PlainData& plain);
