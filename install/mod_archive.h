// The car files inside a .zip, .7z, .rar or tar archive, read into memory and never
// unpacked: an entry's name is text to show, and no path on disk is built from it.
// Hostile archives cost little: the entries looked at, the cars taken, the bytes read of
// each and those decoded on the way to them are bounded, and a car's cap holds while it
// is decompressed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// True when the file name's extension names an archive we read, in any letter case.
bool IsModArchivePath(const std::string& path);

struct ArchiveLimits {
    size_t entries = 250000;        // entries looked at
    size_t cars = 100;              // car files taken
    size_t carBytes = 1024 * 1024;  // no car file is larger
    uint64_t decodedBytes = uint64_t(512) << 20;  // other entries decoded on the way to the cars
};

// One entry that looks like a car file (or an archive inside the archive).
struct ArchivedCar {
    std::string entry;           // the entry's name, cleaned for showing
    std::vector<uint8_t> bytes;  // the whole file, when `refusal` is empty
    std::string refusal;         // why it is not read as a car, and what to do
};

struct ArchiveScan {
    std::vector<ArchivedCar> cars;
    // The whole archive refused: the fixed first line ending in the archive's path, a
    // blank line, the reason and what to do. Empty when the archive was read.
    std::string message;
};

ArchiveScan ScanModArchive(const std::string& path, const ArchiveLimits& limits = ArchiveLimits());
// The same on an archive already in memory; `name` stands for its path.
ArchiveScan ScanModArchive(const uint8_t* data, size_t size, const std::string& name,
                           const ArchiveLimits& limits = ArchiveLimits());

// An entry's name as it may be shown: '/' between folders; no control characters, no
// drive, no leading separator and no "." or ".." folder; other than printable ASCII as '?'.
std::string CleanEntryName(const std::string& name);
