// Archives made at test time by libarchive's own writers, and the few hostile ones that
// no writer makes (a zip bomb, split volumes) built by hand. RAR is missing: nothing on
// these machines writes it, so its reading rests on libarchive's own tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using ArchiveBytes = std::vector<uint8_t>;

enum class ArchiveKind { zipStored, zipDeflated, zip64, zipPassword, sevenZip, tarGz };

struct ArchiveMember {
    std::string name;
    ArchiveBytes bytes;
};

// Every member as a file of the archive, in order. A 7z is LZMA2 and solid: all its
// files in one compressed stream.
ArchiveBytes WriteArchive(ArchiveKind kind, const std::vector<ArchiveMember>& members);

// A zip whose one deflated entry `name` inflates to `inflatedSize` zero bytes (at most
// 4 GB - 1) from a stream of a few megabytes; its header tells the true size.
ArchiveBytes ZipBomb(const std::string& name, uint64_t inflatedSize);
