// Car mods straight from archives, through the real rimsetter-cli: every kind we can
// write is read like the loose files it holds, and every hostile or broken archive is
// refused with its reason while the game stays byte for byte as it was.
#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/path_names.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/archive_fixtures.h"

namespace {

const std::string mark = " \xE2\x80\xBA ";  // the separator in JSON, which is UTF-8 everywhere
// In messages and tables: as the program's code page has it (UTF-8 on Linux).
const std::string shownMark = ArchiveEntryMark();

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class CliArchive : public Cli {
protected:
    Bytes Sample3() const { return ReadFileBytes(SampleFile("slot03.u2car")); }
    Bytes Sample7() const { return ReadFileBytes(SampleFile("slot07.u2cfg")); }

    std::string Write(const std::string& name, const Bytes& bytes) const {
        const std::string path = Path(name);
        WriteFileBytes(path, bytes);
        return path;
    }

    Bytes Expected(const Bytes& before, const std::vector<std::string>& samples) const {
        Bytes expected = DecodeWhole(before);
        for (const std::string& sample : samples) {
            const Sample loaded = LoadSample(SampleFile(sample));
            std::copy(loaded.record->bytes, loaded.record->bytes + CarConfig::size,
                      expected.begin() + static_cast<std::ptrdiff_t>(slotTableOffset + loaded.slot * CarConfig::size));
        }
        return expected;
    }
};

// Each kind we can write, with the cars in folders and names in any case: diff sees
// the rows as for loose files, install writes exactly those slots, show reads one.
TEST_F(CliArchive, EveryKindInstallsLikeItsLooseFiles) {
    struct Case {
        const char* file;
        ArchiveKind kind;
    };
    const Case cases[] = {
        {"stored.zip", ArchiveKind::zipStored}, {"deflated.ZIP", ArchiveKind::zipDeflated},
        {"big.zip", ArchiveKind::zip64},        {"solid.7z", ArchiveKind::sevenZip},
        {"mod.tar.gz", ArchiveKind::tarGz},
    };
    const Bytes packed = ReadFileBytes(DataFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string archive = Write(c.file, WriteArchive(c.kind, {{"readme.txt", FromText("Kestrel mod")},
                                                                        {"Cars/Kestrel/SLOT03.U2CAR", Sample3()},
                                                                        {"Cars\\Other\\slot07.u2cfg", Sample7()},
                                                                        {"shots/front.png", Bytes(3000, 7)}}));
        const ChildResult diff = Run({"diff", "--json", archive, Game()});
        ASSERT_EQ(diff.exitCode, 0) << diff.err;
        const nlohmann::json rows = nlohmann::json::parse(diff.out);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0]["file"], archive + mark + "Cars/Kestrel/SLOT03.U2CAR");
        EXPECT_EQ(rows[0]["slot"], 3);
        EXPECT_EQ(rows[1]["file"], archive + mark + "Cars/Other/slot07.u2cfg");
        EXPECT_EQ(rows[1]["slot"], 7);

        const ChildResult table = Run({"diff", archive, Game()});
        EXPECT_EQ(table.exitCode, 0) << table.err;
        EXPECT_TRUE(Contains(table.out, std::string(c.file) + shownMark + "Cars/Kestrel/SLOT03.U2CAR")) << table.out;

        const ChildResult install = Run({"install", archive, Game()});
        ASSERT_EQ(install.exitCode, 0) << install.err;
        EXPECT_TRUE(Contains(install.out, "(" + std::string(c.file) + shownMark + "Cars/Other/slot07.u2cfg)"))
            << install.out;
        EXPECT_TRUE(ReadFileBytes(DataFile()) == Expected(packed, {"slot03.u2car", "slot07.u2cfg"}));
        ASSERT_EQ(Run({"restore", Game()}).exitCode, 0);
        ASSERT_TRUE(ReadFileBytes(DataFile()) == packed);
    }

    // A solid 7z whose car comes after other data, which is decoded on the way to it.
    Bytes filler(3 << 20);
    for (size_t i = 0; i < filler.size(); ++i) filler[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
    const std::string late = Write("late.7z", WriteArchive(ArchiveKind::sevenZip, {{"TEXTURES.BIN", filler},
                                                                                   {"slot03.u2car", Sample3()}}));
    const ChildResult lateDiff = Run({"diff", late, Game()});
    EXPECT_EQ(lateDiff.exitCode, 0) << lateDiff.out << lateDiff.err;

    // One car in the archive: show and a batch with a loose file take it too.
    const std::string one = Write("one.zip", WriteArchive(ArchiveKind::zipDeflated, {{"slot07.u2cfg", Sample7()}}));
    const ChildResult shown = Run({"show", one});
    const ChildResult loose = Run({"show", SampleFile("slot07.u2cfg")});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(shown.out, loose.out);
    const ChildResult batch = Run({"install", one, SampleFile("slot03.u2car"), Game()});
    ASSERT_EQ(batch.exitCode, 0) << batch.err;
    EXPECT_TRUE(ReadFileBytes(DataFile()) == Expected(packed, {"slot03.u2car", "slot07.u2cfg"}));
}

// Archives that are refused as a whole: the fixed first line names the archive, the
// reason follows, and install writes nothing.
TEST_F(CliArchive, RefusedArchivesSayWhyAndWriteNothing) {
    const Bytes zip = WriteArchive(ArchiveKind::zipDeflated, {{"slot03.u2car", Sample3()}, {"notes.txt", Bytes(900, 'n')}});
    const Bytes sevenZip = WriteArchive(ArchiveKind::sevenZip, {{"slot03.u2car", Sample3()}, {"big.bin", Bytes(200000, 1)}});
    Bytes rar5Volume = {'R', 'a', 'r', '!', 0x1A, 7, 1, 0, 0, 0, 0, 0, 5, 1, 0, 1, 0};  // main header, volume flag
    struct Case {
        const char* file;
        Bytes bytes;
        const char* firstLine;
        const char* reasonPart;
    };
    const std::vector<Case> cases = {
        {"textures.zip",
         WriteArchive(ArchiveKind::zipDeflated,
                      {{"CARS/KESTREL/TEXTURES.BIN", Bytes(100, 1)}, {"readme.txt", FromText("copy by hand")}}),
         "ERROR: The archive holds no .u2car or .u2cfg file: ",
         "CARS/KESTREL/TEXTURES.BIN, readme.txt: this archive has game files that Rimsetter does not copy; follow its "
         "readme"},
        {"empty.7z", WriteArchive(ArchiveKind::sevenZip, {}), "ERROR: The archive holds no .u2car or .u2cfg file: ",
         "It holds no file at all."},
        {"junk.zip", FromText("this is a text file with a zip's name"), "ERROR: Not an archive that can be read: ",
         "Unrecognized archive format"},
        {"nothing.rar", Bytes(), "ERROR: Not an archive that can be read: ", ""},
        {"cut.zip", Bytes(zip.begin(), zip.begin() + static_cast<std::ptrdiff_t>(zip.size() / 2)),
         "ERROR: The archive is damaged or cut short: ", ""},
        {"cut.7z", Bytes(sevenZip.begin(), sevenZip.end() - 40), "ERROR: The archive is damaged or cut short: ", ""},
        {"locked.zip", WriteArchive(ArchiveKind::zipPassword, {{"slot03.u2car", Sample3()}}),
         "ERROR: Not read as a car: ", "protected by a password"},
        {"split.zip", [&] {
             Bytes split = zip;
             const uint8_t marker[] = {'P', 'K', 7, 8};  // the first volume's marker
             split.insert(split.begin(), marker, marker + sizeof marker);
             return split;
         }(),
         "ERROR: The archive is split into volumes: ", "Unpack all its parts"},
        {"mod.part1.rar", rar5Volume, "ERROR: The archive is split into volumes: ", "Unpack all its parts"},
    };
    const Bytes packed = ReadFileBytes(DataFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string archive = Write(c.file, c.bytes);
        const ChildResult install = Run({"install", archive, Game()});
        EXPECT_EQ(install.exitCode, 1);
        EXPECT_EQ(install.out, "");
        const std::string err = WithoutCr(install.err);
        EXPECT_TRUE(Contains(err, c.firstLine)) << err;
        EXPECT_TRUE(Contains(err, c.reasonPart)) << err;
        // A reason follows the first line after a blank line.
        EXPECT_TRUE(Contains(err, "\n\n")) << err;
        EXPECT_TRUE(ReadFileBytes(DataFile()) == packed);

        const ChildResult diff = Run({"diff", "--json", archive, Game()});
        EXPECT_EQ(diff.exitCode, 1);
        const nlohmann::json rows = nlohmann::json::parse(diff.out);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_FALSE(rows[0]["ready"]);
    }
}

// Entries that look like cars but are not read as one get their own refused row beside
// the cars that are read; names are shown cleaned, whatever the archive says.
TEST_F(CliArchive, HostileEntriesAreShownCleanedAndRefusedOneByOne) {
    Bytes inner = WriteArchive(ArchiveKind::zipStored, {{"slot07.u2cfg", Sample7()}});
    Bytes huge(1024 * 1024 + 1, 0);
    const Bytes packed = ReadFileBytes(DataFile());
    const std::string archive = Write(
        "hostile.zip", WriteArchive(ArchiveKind::zipDeflated, {{"../../../escape/slot03.u2car", Sample3()},
                                                               {"C:\\Windows\\x\x01y.u2cfg", huge},
                                                               {"/abs/./inner.ZIP", inner}}));
    const ChildResult diff = Run({"diff", "--json", archive, Game()});
    EXPECT_EQ(diff.exitCode, 1);
    const nlohmann::json rows = nlohmann::json::parse(diff.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["file"], archive + mark + "escape/slot03.u2car");
    EXPECT_TRUE(rows[0]["ready"]);
    EXPECT_EQ(rows[1]["file"], archive + mark + "Windows/xy.u2cfg");
    EXPECT_TRUE(Contains(rows[1]["reason"], "larger than any car file")) << rows[1]["reason"];
    EXPECT_EQ(rows[2]["file"], archive + mark + "abs/inner.ZIP");
    EXPECT_TRUE(Contains(rows[2]["reason"], "an archive inside the archive")) << rows[2]["reason"];

    // All or none: the one good car does not go in alone.
    const ChildResult install = Run({"install", archive, Game()});
    EXPECT_EQ(install.exitCode, 1);
    EXPECT_TRUE(ReadFileBytes(DataFile()) == packed);
    // Nothing was unpacked beside the archive or anywhere above it.
    EXPECT_EQ(Names(Path("")), (std::set<std::string>{"demo", "hostile.zip"}));
    EXPECT_FALSE(std::filesystem::exists(work_.Root().parent_path() / "escape"));
    EXPECT_FALSE(std::filesystem::exists("escape"));
}

// An entry named like a car that inflates to 2 GB is cut off at the car's cap; the
// same bomb under another name is passed over without being inflated.
TEST_F(CliArchive, ZipBombIsRefusedAtTheCap) {
    const uint64_t twoGigabytes = uint64_t(2048) << 20;
    const std::string asCar = Write("bomb.zip", ZipBomb("slot03.u2car", twoGigabytes));
    const ChildResult car = Run({"diff", "--json", asCar, Game()});
    EXPECT_EQ(car.exitCode, 1);
    const nlohmann::json rows = nlohmann::json::parse(car.out);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(Contains(rows[0]["reason"], "larger than any car file")) << rows[0]["reason"];

    const std::string asData = Write("data.zip", ZipBomb("TRACKS/STREAML5RA.BUN", twoGigabytes));
    const ChildResult data = Run({"install", asData, Game()});
    EXPECT_EQ(data.exitCode, 1);
    EXPECT_TRUE(Contains(WithoutCr(data.err), "ERROR: The archive holds no .u2car or .u2cfg file: ")) << data.err;
}

// A command that takes one car says which cars an archive of several holds.
TEST_F(CliArchive, OneCarCommandsNameTheCarsOfALargerArchive) {
    const std::string archive =
        Write("pack.7z", WriteArchive(ArchiveKind::sevenZip, {{"a/slot03.u2car", Sample3()}, {"b/slot07.u2cfg", Sample7()}}));
    const ChildResult show = Run({"show", archive});
    EXPECT_EQ(show.exitCode, 1);
    EXPECT_EQ(FirstLineOf(show.err), "ERROR: The archive holds more than one car: " + archive + "\n");
    EXPECT_TRUE(Contains(WithoutCr(show.err), "\na/slot03.u2car\nb/slot07.u2cfg\n")) << show.err;
}

}  // namespace
