// libarchive reads the formats; this file decides what of an archive is looked at and
// what it costs. Only the formats and filters that mods come in are switched on, so no
// external program is ever started for a filter, and an archive is closed on every path.
#include "install/mod_archive.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

#include <archive.h>
#include <archive_entry.h>

#include "config/equals_no_case.h"
#include "platform/file_system.h"
#include "platform/unique_file.h"

namespace {

bool EndsWithNoCase(const std::string& text, const char* suffix) {
    const std::string tail(suffix);
    return text.size() >= tail.size() && EqualsNoCase(text.substr(text.size() - tail.size()), tail);
}

const char* const archiveSuffixes[] = {".zip", ".7z", ".rar", ".tar", ".tgz", ".tar.gz", ".txz", ".tar.xz"};

bool IsCarName(const std::string& name) { return EndsWithNoCase(name, ".u2car") || EndsWithNoCase(name, ".u2cfg"); }

struct ArchiveCloser {
    void operator()(archive* reader) const { archive_read_free(reader); }
};
using Reader = std::unique_ptr<archive, ArchiveCloser>;

Reader NewReader() {
    Reader reader(archive_read_new());
    if (!reader) return reader;
    archive* a = reader.get();
    archive_read_support_format_zip(a);
    archive_read_support_format_7zip(a);
    archive_read_support_format_rar(a);
    archive_read_support_format_rar5(a);
    archive_read_support_format_tar(a);
    archive_read_support_filter_gzip(a);
    archive_read_support_filter_xz(a);
    archive_read_support_filter_lzma(a);
    return reader;
}

std::string LibraryWords(archive* a) {
    const char* words = archive_error_string(a);
    return words && *words ? words : "The archive library gave no reason.";
}

std::string Refusal(const std::string& firstLine, const std::string& name, const std::string& reason) {
    return "ERROR: " + firstLine + ": " + name + "\n\n" + reason;
}

const char* const splitReason =
    "It is one part of an archive split into volumes, which Rimsetter does not join.\n"
    "Unpack all its parts with the program that made them, then install the .u2car or .u2cfg file.";
const char* const passwordReason =
    "Rimsetter asks for no password. Unpack it with its password, then install the .u2car or .u2cfg file.";

// A RAR5 header's variable-length number: seven bits a byte, low bits first.
bool ReadVint(const uint8_t* data, size_t size, size_t& at, uint64_t& value) {
    value = 0;
    for (unsigned shift = 0; at < size && shift < 64; shift += 7) {
        const uint8_t byte = data[at++];
        value |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return true;
    }
    return false;
}

// Volumes are told by their first bytes: a split zip's marker, or the volume flag of a
// RAR 4 or RAR 5 main header. libarchive would read the first volume as if cut short.
bool IsVolume(const uint8_t* head, size_t size) {
    static const uint8_t splitZip[] = {'P', 'K', 7, 8};
    static const uint8_t rar4[] = {'R', 'a', 'r', '!', 0x1A, 7, 0};
    static const uint8_t rar5[] = {'R', 'a', 'r', '!', 0x1A, 7, 1, 0};
    auto startsWith = [&](const uint8_t* magic, size_t length) {
        return size >= length && std::equal(magic, magic + length, head);
    };
    if (startsWith(splitZip, sizeof splitZip)) return true;
    if (startsWith(rar4, sizeof rar4)) {
        // CRC (2), type (1, 0x73 for the main header), flags (2, bit 0: volume).
        return size >= 12 && head[9] == 0x73 && (head[10] & 1) != 0;
    }
    if (!startsWith(rar5, sizeof rar5)) return false;
    // CRC32 (4), then header size, type (1: main), flags, the optional extra and data
    // sizes, and the archive flags (bit 0: volume), each a variable-length number.
    size_t at = sizeof rar5 + 4;
    uint64_t headerSize, type, flags, skipped, archiveFlags;
    if (!ReadVint(head, size, at, headerSize) || !ReadVint(head, size, at, type) || type != 1 ||
        !ReadVint(head, size, at, flags)) {
        return false;
    }
    if ((flags & 1) != 0 && !ReadVint(head, size, at, skipped)) return false;
    if ((flags & 2) != 0 && !ReadVint(head, size, at, skipped)) return false;
    return ReadVint(head, size, at, archiveFlags) && (archiveFlags & 1) != 0;
}

// Reads the current entry, stopping as soon as it is larger than `cap`: the cap holds
// while it is decompressed, whatever the header said. False when the archive fails.
bool ReadCapped(archive* a, size_t cap, std::vector<uint8_t>& bytes, bool& tooLarge) {
    tooLarge = false;
    uint8_t chunk[65536];
    for (;;) {
        const la_ssize_t got = archive_read_data(a, chunk, sizeof chunk);
        if (got < 0) return false;
        if (got == 0) return true;
        const size_t length = static_cast<size_t>(got);
        if (length > cap - bytes.size()) {
            tooLarge = true;
            bytes.clear();
            return true;
        }
        bytes.insert(bytes.end(), chunk, chunk + length);
    }
}

// The few entries named when an archive holds no car: enough to recognise the mod by.
constexpr size_t namedEntries = 4;

std::string NoCarReason(const std::vector<std::string>& names, size_t files) {
    if (names.empty()) return "It holds no file at all.";
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) list += (i == 0 ? "" : ", ") + names[i];
    if (files > names.size()) list += " and " + std::to_string(files - names.size()) + " more";
    return list + ": this archive has game files that Rimsetter does not copy; follow its readme";
}

// How far a pass goes: a listing reads no entry's data; a reading pass reads the cars
// and stops after the entry `lastCar`.
struct Pass {
    bool readData = true;
    size_t lastCar = SIZE_MAX;
    // Decode the other entries on the way instead of passing over them: libarchive
    // 3.6.2 fails to read a solid 7z entry after others it was told to skip.
    bool decodeOthers = false;
};

// Decodes the current entry into nothing, counting its bytes against `budget`. False
// when the archive fails; `overBudget` when the budget ran out first.
bool Drain(archive* a, uint64_t& budget, bool& overBudget) {
    uint8_t chunk[65536];
    for (;;) {
        const la_ssize_t got = archive_read_data(a, chunk, sizeof chunk);
        if (got <= 0) return got == 0;
        if (static_cast<uint64_t>(got) > budget) {
            overBudget = true;
            return true;
        }
        budget -= static_cast<uint64_t>(got);
    }
}

// The entry's number of the last car seen is kept in `lastCar`.
ArchiveScan Scan(archive* a, const std::string& name, const ArchiveLimits& limits, const Pass& pass,
                 size_t& lastCar) {
    ArchiveScan scan;
    auto refuse = [&](const std::string& firstLine, const std::string& reason) {
        scan.cars.clear();
        scan.message = Refusal(firstLine, name, reason);
        return scan;
    };
    auto damaged = [&] {
        if (archive_read_has_encrypted_entries(a) > 0) return refuse("The archive is protected by a password", passwordReason);
        return refuse("The archive is damaged or cut short", LibraryWords(a));
    };

    std::vector<std::string> names;
    size_t files = 0;
    size_t entries = 0;
    size_t bytesRead = 0;
    uint64_t budget = limits.decodedBytes;
    archive_entry* entry = nullptr;
    while (entries <= pass.lastCar) {
        const int status = archive_read_next_header(a, &entry);
        if (status == ARCHIVE_EOF) break;
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
            if (entries == 0 && archive_format(a) == 0) return refuse("Not an archive that can be read", LibraryWords(a));
            return damaged();
        }
        if (++entries > limits.entries) {
            return refuse("The archive has too many entries",
                          "Rimsetter looks at no more than " + std::to_string(limits.entries) +
                              " entries of an archive.\nUnpack it, then install the .u2car or .u2cfg file.");
        }
        if (archive_entry_filetype(entry) != AE_IFREG) continue;
        const char* rawName = archive_entry_pathname(entry);
        const std::string shown = CleanEntryName(rawName ? rawName : "");
        ++files;
        const bool nested = IsModArchivePath(shown);
        // In a compressed tar, passing over an entry decodes it too; so it is decoded
        // here, where the bytes are counted.
        const bool decodeOnTheWay = pass.decodeOthers || archive_filter_count(a) > 1;
        bool overBudget = false;
        auto passOver = [&] { return !decodeOnTheWay || Drain(a, budget, overBudget); };
        const std::string tooMuch =
            "Rimsetter decodes no more than " + std::to_string(limits.decodedBytes >> 20) +
            " MB of an archive on the way to its car files.\nUnpack it, then install the .u2car or .u2cfg file.";
        if (!IsCarName(shown) && !nested) {
            if (names.size() < namedEntries) names.push_back(shown);
            if (!passOver()) return damaged();
            if (overBudget) return refuse("The archive is too large to search", tooMuch);
            continue;
        }
        if (scan.cars.size() == limits.cars) {
            return refuse("The archive holds too many car files",
                          "Rimsetter reads no more than " + std::to_string(limits.cars) +
                              " car files from one archive.\nUnpack it, then install the cars a few at a time.");
        }
        lastCar = entries - 1;
        ArchivedCar car;
        car.entry = shown;
        if (nested) {
            car.refusal = "It is an archive inside the archive, which Rimsetter does not open.\n"
                          "Unpack it, then install the .u2car or .u2cfg file it holds.";
        } else if (archive_entry_is_data_encrypted(entry)) {
            car.refusal = std::string("It is protected by a password.\n") + passwordReason;
        } else if (pass.readData) {
            bool tooLarge = false;
            const size_t cap = std::min(limits.carBytes, limits.carBytes * limits.cars - bytesRead);
            if (!ReadCapped(a, cap, car.bytes, tooLarge)) return damaged();
            bytesRead += car.bytes.size();
            if (tooLarge) {
                car.refusal = "It is larger than any car file (above " + std::to_string(limits.carBytes / 1024) +
                              " KB), so it is not read as one.";
            }
        }
        // What is left of an entry not read as a car is passed over like any other.
        if (!car.refusal.empty() && !passOver()) return damaged();
        if (overBudget) return refuse("The archive is too large to search", tooMuch);
        scan.cars.push_back(std::move(car));
    }
    if (scan.cars.empty()) return refuse("The archive holds no .u2car or .u2cfg file", NoCarReason(names, files));
    return scan;
}

}  // namespace

bool IsModArchivePath(const std::string& path) {
    for (const char* suffix : archiveSuffixes) {
        if (EndsWithNoCase(path, suffix)) return true;
    }
    return false;
}

std::string CleanEntryName(const std::string& name) {
    std::string cleaned;
    std::string part;
    auto endPart = [&] {
        if (!part.empty() && part != "." && part != "..") cleaned += (cleaned.empty() ? "" : "/") + part;
        part.clear();
    };
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '/' || c == '\\') {
            endPart();
        } else if (c == ':' && cleaned.empty() && part.size() == 1) {
            part.clear();  // a drive: "C:"
        } else if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F) {
            part += c;
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            part += '?';
        }
    }
    endPart();
    return cleaned.empty() ? "?" : cleaned;
}

namespace {

// The magic of a 7z archive, whose solid streams are decoded again for every entry read.
bool IsSevenZip(const uint8_t* head, size_t size) {
    static const uint8_t magic[] = {'7', 'z', 0xBC, 0xAF, 0x27, 0x1C};
    return size >= sizeof magic && std::equal(magic, magic + sizeof magic, head);
}

// `open` gives a new reader opened on the archive. A solid 7z is decoded from its start
// up to each entry that is read; so it is first listed, which decodes nothing, and then
// read only as far as its last car.
template <typename Open>
ArchiveScan ScanWith(const uint8_t* head, size_t headSize, const std::string& name, const ArchiveLimits& limits,
                     Open open) {
    if (IsVolume(head, headSize)) return {{}, Refusal("The archive is split into volumes", name, splitReason)};
    Pass pass;
    size_t lastCar = 0;
    for (int round = IsSevenZip(head, headSize) ? 0 : 1; round < 2; ++round) {
        const Reader reader = NewReader();
        if (!reader) return {{}, Refusal("Failed to read the archive", name, "Out of memory.")};
        if (open(reader.get()) != ARCHIVE_OK) {
            return {{}, Refusal("Not an archive that can be read", name, LibraryWords(reader.get()))};
        }
        pass.readData = round == 1;
        pass.decodeOthers = round == 1 && IsSevenZip(head, headSize);
        ArchiveScan scan = Scan(reader.get(), name, limits, pass, lastCar);
        if (pass.readData || !scan.message.empty()) return scan;
        pass.lastCar = lastCar;
    }
    return {};
}

}  // namespace

ArchiveScan ScanModArchive(const uint8_t* data, size_t size, const std::string& name, const ArchiveLimits& limits) {
    return ScanWith(data, size, name, limits,
                    [&](archive* a) { return archive_read_open_memory(a, data, size); });
}

ArchiveScan ScanModArchive(const std::string& path, const ArchiveLimits& limits) {
    uint8_t head[32] = {};
    size_t headSize = 0;
    {
        const OpenedFile opened = OpenForReading(path);
        if (!opened.file) {
            const std::string words = SystemErrorText(opened.error);
            return {{}, Refusal("Failed to open the file", path, words.empty() ? "It cannot be read." : words + ".")};
        }
        if (ReadFromFile(opened.file.get(), head, sizeof head, headSize).Failed()) headSize = 0;
    }
    // Opened by libarchive itself, so that a zip is read through its central directory
    // and entries that are not cars are passed over without being decompressed.
    return ScanWith(head, headSize, path, limits,
                    [&](archive* a) { return archive_read_open_filename(a, path.c_str(), 65536); });
}
