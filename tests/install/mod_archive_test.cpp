// The reader's bounds, each with a small limit: entries looked at, cars taken, a car's
// size, and what is decoded on the way to the cars of a solid 7z or a compressed tar.
// Also how entry names are cleaned before they are shown.
#include <gtest/gtest.h>

#include "install/mod_archive.h"
#include "tests/support/archive_fixtures.h"

namespace {

// Each byte comes from its own index alone, so a given size always gives the same bytes and every
// run builds the same archives.
ArchiveBytes Filler(size_t size) {
    ArchiveBytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
    return bytes;
}

// When the text has no newline, find gives npos and substr takes the whole text.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(ModArchive, EachBoundRefusesWithItsOwnLine) {
    // 3000 bytes is over the carBytes limit of 2000 set below, so this car is refused on its own
    // size.
    const ArchiveBytes car(3000, 1);
    ArchiveLimits small;
    small.entries = 3;
    small.cars = 2;
    small.carBytes = 2000;
    // 1 << 20 is 1048576 bytes. The 2 << 20 (2097152) filler goes past it, while the 500000-byte
    // filler stays inside it.
    small.decodedBytes = 1 << 20;
    struct Case {
        const char* name;
        ArchiveBytes archive;
        const char* firstLine;  // empty: read, with the car's own refusal below
        const char* carRefusal;
    };
    const std::vector<Case> cases = {
        {"entries", WriteArchive(ArchiveKind::zipStored, {{"a", {}}, {"b", {}}, {"c", {}}, {"d.u2car", car}}),
         "ERROR: The archive has too many entries: entries", ""},
        {"cars", WriteArchive(ArchiveKind::zipStored, {{"a.u2car", {1}}, {"b.u2car", {2}}, {"c.u2cfg", {3}}}),
         "ERROR: The archive holds too many car files: cars", ""},
        {"car size", WriteArchive(ArchiveKind::zipDeflated, {{"big.u2car", car}}), "", "larger than any car file"},
        {"tar.gz", WriteArchive(ArchiveKind::tarGz, {{"TEXTURES.BIN", Filler(2 << 20)}, {"a.u2car", {1}}}),
         "ERROR: The archive is too large to search: tar.gz", ""},
        {"7z", WriteArchive(ArchiveKind::sevenZip, {{"TEXTURES.BIN", Filler(2 << 20)}, {"a.u2car", {1}}}),
         "ERROR: The archive is too large to search: 7z", ""},
        {"7z in bounds", WriteArchive(ArchiveKind::sevenZip, {{"TEXTURES.BIN", Filler(500000)}, {"a.u2car", {1, 2}}}),
         "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name is passed as the archive's name, which is why each expected first line
        // ends with it, as in ": tar.gz".
        const ArchiveScan scan = ScanModArchive(c.archive.data(), c.archive.size(), c.name, small);
        EXPECT_EQ(FirstLine(scan.message), c.firstLine) << scan.message;
        // A non-empty first line means the whole archive was refused, so there is no car to check.
        if (*c.firstLine) continue;
        ASSERT_EQ(scan.cars.size(), 1u);
        // An empty carRefusal is found at position 0 of any text, so this check only bites in the
        // car size case.
        EXPECT_NE(scan.cars[0].refusal.find(c.carRefusal), std::string::npos) << scan.cars[0].refusal;
        if (!*c.carRefusal) {
            // Only "7z in bounds" gets here: its car sits after the filler in the solid stream and
            // must come out whole.
            EXPECT_EQ(scan.cars[0].bytes, (ArchiveBytes{1, 2}));
        }
    }
}

TEST(ModArchive, EntryNamesAreShownCleaned) {
    // Backslashes become '/'. Leading "..", a root or a drive prefix is dropped, and "." and
    // doubled separators go away. Control bytes are removed, each byte above ASCII shows as one
    // '?', and a name with nothing left shows as "?".
    const std::pair<const char*, const char*> cases[] = {
        {"Cars/Kestrel/slot03.u2car", "Cars/Kestrel/slot03.u2car"},
        {"Cars\\Kestrel\\slot03.u2car", "Cars/Kestrel/slot03.u2car"},
        {"../../etc/slot03.u2car", "etc/slot03.u2car"},
        {"/abs//./x.u2cfg", "abs/x.u2cfg"},
        {"C:\\Windows\\x.u2cfg", "Windows/x.u2cfg"},
        {"a\x01\x1b[31mb.u2car", "a[31mb.u2car"},
        {"caf\xc3\xa9.u2car", "caf??.u2car"},
        {"..", "?"},
        {"", "?"},
    };
    for (const auto& c : cases) EXPECT_EQ(CleanEntryName(c.first), c.second) << c.first;
}

}  // namespace
