// Guards the modder's commands of rimsetter-cli (list, export, set, uninstall) from the
// outside, on copies of the demo game: round trips through our own writers, the loader
// and the installer; the slot table's stop rule on packed, unpacked and cut files; and
// refusals and failed writes that must leave every file as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "codec/byte_order.h"
#include "config/config_file_format.h"
#include "tests/cli/cli_fixture.h"
#include "tools/demo_game.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Every DemoCarRecord call below uses this seed, so expected names and bytes come from the same
// generated cars as the demo game file.
constexpr uint32_t demoSeed = 1;  // the fixture's demo folder
// Exit status expected for bad usage; the refusal tables below write the same 2 directly, while
// failures found at run time, such as a missing game, give 1.
constexpr int usageStatus = 2;

// Byte offset of a slot's record in an unpacked game file: records sit back to back from
// slotTableOffset, so slot 2 begins at slotTableOffset + 2 * CarConfig::size. Callers pass
// non-negative slots only.
size_t SlotAt(int32_t slot) { return slotTableOffset + static_cast<size_t>(slot) * CarConfig::size; }

// Copies one whole record out of unpacked data; the slot must lie wholly inside data.
Bytes SlotBytes(const Bytes& data, int32_t slot) {
    return Bytes(data.begin() + static_cast<std::ptrdiff_t>(SlotAt(slot)),
                 data.begin() + static_cast<std::ptrdiff_t>(SlotAt(slot) + CarConfig::size));
}

// data is taken by value, so the caller's buffer stays as it was and the returned copy differs
// only in that slot; record must point at CarConfig::size readable bytes.
Bytes WithRecord(Bytes data, int32_t slot, const uint8_t* record) {
    std::memcpy(data.data() + SlotAt(slot), record, CarConfig::size);
    return data;
}

// Turns a record into Bytes so it can be compared with SlotBytes and file contents using ==.
Bytes RecordBytes(const CarConfig& record) { return Bytes(record.bytes, record.bytes + CarConfig::size); }

// A folder that holds something, as a dead run may leave under a temporary name.
void Block(const std::string& path) { fs::create_directories(fs::path(path) / "in-use"); }

// Only the write bits of owner, group and others are cleared and the read bits stay, so the tool
// can still read the file while the tests check that a file it may not write keeps its bytes.
void MakeReadOnly(const std::string& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

// The cells of a line of the text listing: columns are at least two spaces apart.
std::vector<std::string> Cells(const std::string& line) {
    // A run of two or more spaces ends a cell and single spaces stay inside one, so "3  Cafe Noir
    // KES" gives "3", "Cafe Noir" and "KES"; a blank column vanishes because its spaces run
    // together with the gaps around it.
    std::vector<std::string> cells;
    size_t at = line.find_first_not_of(' ');
    while (at != std::string::npos) {
        // On the last cell end is npos, and substr then takes the rest of the line.
        const size_t end = line.find("  ", at);
        cells.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        // From the start of a gap every space is skipped to the next cell; after the last cell at
        // becomes npos and the loop stops, so trailing spaces add no empty cell.
        at = end == std::string::npos ? end : line.find_first_not_of(' ', end);
    }
    return cells;
}

// Adds JSON and refusal helpers to Cli, whose Run, Game, DataFile and Path every test below uses.
class Modkit : public Cli {
protected:
    // The JSON listing, after checking that the command succeeded and said nothing else.
    nlohmann::json ListJson(const Args& extra = {}) {
        // Extra options go after --json, so calls such as ListJson({"--all"}) also test options
        // placed after the game folder.
        Args args = {"list", Game(), "--json"};
        args.insert(args.end(), extra.begin(), extra.end());
        const ChildResult result = Run(args);
        // EXPECT rather than ASSERT, as ASSERT cannot be used in a function that returns a value;
        // a failed run is reported and parsing still goes ahead.
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "");
        // parse throws on output that is not one whole JSON document, so stray text on standard
        // output cannot pass unnoticed.
        return nlohmann::json::parse(result.out);
    }

    // Unlike ListJson, standard error is not checked here; callers compare the parsed object field
    // by field or as a whole.
    nlohmann::json ShowJson(const std::string& file) {
        const ChildResult result = Run({"show", "--json", file});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return nlohmann::json::parse(result.out);
    }

    // Runs a command that must be refused with `status` and an "ERROR: " text, leave
    // `watched` (by default the game file) as it was and add no file to the folders.
    void ExpectRefused(const Args& args, int status, const std::string& what, std::string watched = "") {
        // An empty watched stands for the game file, which cannot be a default argument since
        // DataFile belongs to the fixture.
        if (watched.empty()) watched = DataFile();
        // Listings of the test folder and of the watched file's folder are taken before the run,
        // so any change in them shows when they are compared afterwards.
        const std::set<std::string> before = Names(Path(""));
        const std::set<std::string> folderBefore = Names(fs::path(watched).parent_path().string());
        // Read before the run and compared byte for byte with what is there after it.
        const Bytes data = ReadFileBytes(watched);
        const ChildResult result = Run(args);
        EXPECT_EQ(result.exitCode, status) << what << ": " << result.err;
        // rfind with start 0 can only match at position 0, so this checks that standard error
        // begins with "ERROR: ".
        EXPECT_EQ(result.err.rfind("ERROR: ", 0), 0u) << what << ": " << result.err;
        // A refusal writes nothing to standard output, neither a partial table nor a success line.
        EXPECT_EQ(result.out, "") << what;
        EXPECT_EQ(Names(Path("")), before) << what;
        EXPECT_EQ(Names(fs::path(watched).parent_path().string()), folderBefore) << what;
        EXPECT_TRUE(ReadFileBytes(watched) == data) << what;
    }
};

TEST_F(Modkit, ListReadsTheTablePackedOrNotAndNeverWrites) {
    // Kept to prove at the end that listing a packed file neither rewrites nor unpacks it.
    const Bytes packed = ReadFileBytes(DataFile());
    const ChildResult text = Run({"list", Game()});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.err, "");
    const std::vector<std::string> lines = Lines(text.out);
    // One header line plus one row per demo slot; more rows would mean the stop rule read past the
    // table.
    ASSERT_EQ(lines.size(), 1 + demoSlotCount);
    EXPECT_EQ(Cells(lines[0]), (std::vector<std::string>{"slot", "car name", "model name", "path", "state"}));
    const nlohmann::json json = ListJson();
    ASSERT_EQ(json.size(), demoSlotCount);
    for (size_t slot = 0; slot < demoSlotCount; ++slot) {
        const CarConfig car = DemoCarRecord(demoSeed, slot);
        // Four cells are expected: without a backup the state column is blank, and Cells drops
        // blank columns.
        const std::vector<std::string> row = {std::to_string(slot), car.carName(), car.modelName(), car.path()};
        EXPECT_EQ(Cells(lines[slot + 1]), row);
        // In JSON the slot is compared as a number, not as the text cell of the table.
        EXPECT_EQ(json[slot].at("slot"), slot);
        EXPECT_EQ(json[slot].at("carName"), car.carName());
        EXPECT_EQ(json[slot].at("modelName"), car.modelName());
        EXPECT_EQ(json[slot].at("path"), car.path());
        EXPECT_TRUE(json[slot].at("changed").is_null()) << "no backup to compare with";
    }
    EXPECT_TRUE(ReadFileBytes(DataFile()) == packed);
    // Listing leaves no backup or temporary file: the folder holds only the game file.
    EXPECT_EQ(Names(GlobalFolder()), std::set<std::string>{"GlobalB.lzc"});

    // The unpacked file lists the same; --all goes on to the last whole slot.
    const Bytes plain = DecodeWhole(packed);
    // The unpacked bytes replace the packed file, so the next runs read the same table without
    // decoding it.
    WriteFileBytes(DataFile(), plain);
    EXPECT_EQ(Run({"list", Game()}).out, text.out);
    EXPECT_EQ(ListJson(), json);
    const nlohmann::json all = ListJson({"--all"});
    // --all lists every whole slot to the end of the file; integer division drops a part slot, so
    // 40.5 slots' worth of bytes would list 40.
    ASSERT_EQ(all.size(), (plain.size() - slotTableOffset) / CarConfig::size);
    // --all only adds rows: its first demoSlotCount entries must equal the default listing.
    for (size_t slot = 0; slot < demoSlotCount; ++slot) EXPECT_EQ(all[slot], json[slot]);
    // --all is also accepted before the game folder.
    EXPECT_EQ(Run({"list", "--all", Game()}).exitCode, 0);
}

TEST_F(Modkit, ListStopsAtTheFirstSlotWithoutACarOrAtTheEnd) {
    const Bytes plain = DecodeWhole(ReadFileBytes(DataFile()));
    // Returns a copy of the unpacked file with text written into one field of one slot; text
    // carries its own NUL where a case needs one, and plain stays untouched for the next case.
    const auto withText = [&](int32_t slot, size_t field, const Bytes& text) {
        Bytes data = plain;
        std::copy(text.begin(), text.end(), data.begin() + static_cast<std::ptrdiff_t>(SlotAt(slot) + field));
        return data;
    };
    // Whole slots from the table's start to the file's end: how far --all should reach when
    // nothing cuts the file.
    const size_t wholeSlots = (plain.size() - slotTableOffset) / CarConfig::size;
    // Each case gives the file to write and the row counts expected from list and from list --all.
    // A file cut inside slot 10 lists slots 0 to 9 either way, one cut 100 bytes into slot 0 lists
    // nothing, and a bad text in slot N stops the default listing at N rows while --all still runs
    // to the last whole slot.
    const struct {
        const char* what;
        Bytes data;
        size_t listed;
        size_t listedAll;
    } cases[] = {
        {"cut inside slot 10", Bytes(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(SlotAt(10) + 1000)),
         10, 10},
        {"cut before the table", Bytes(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(SlotAt(0) + 100)),
         0, 0},
        {"control character in model name 5", withText(5, carField::modelName, {'A', 0x01, 'B', 0}), 5, wholeSlots},
        {"unused code page byte in path 7", withText(7, carField::path, {'C', 0x81, 0}), 7, wholeSlots},
        {"path 6 without its NUL", withText(6, carField::path, Bytes(carField::pathRoom, 'P')), 6, wholeSlots},
        {"empty model name 2", withText(2, carField::modelName, {0}), 2, wholeSlots},
    };
    for (const auto& c : cases) {
        WriteFileBytes(DataFile(), c.data);
        EXPECT_EQ(ListJson().size(), c.listed) << c.what;
        EXPECT_EQ(ListJson({"--all"}).size(), c.listedAll) << c.what;
        // Even a file whose table ends early or is cut off must keep the exact bytes written for
        // it.
        EXPECT_TRUE(ReadFileBytes(DataFile()) == c.data) << c.what;
    }

    // Printable texts of the code page do not stop it, and come out as UTF-8.
    WriteFileBytes(DataFile(), withText(4, carField::carName, FromText("Caf\xE9 \x80\x99")));
    // The car name of slot 4 now holds code page bytes above 0x7F, and the listing must still
    // reach every demo slot.
    const nlohmann::json json = ListJson();
    ASSERT_EQ(json.size(), demoSlotCount);
    // The JSON holds the UTF-8 form of those bytes, not the stored bytes.
    EXPECT_EQ(json[4].at("carName"), "Caf\xC3\xA9 \xE2\x82\xAC\xE2\x84\xA2");
}

TEST_F(Modkit, ListMarksTheSlotsThatDifferFromTheBackup) {
    // install leaves a backup next to the game file, which gives list something to compare each
    // slot with.
    ASSERT_EQ(Run({"install", SampleFile("slot03.u2car"), Game()}).exitCode, 0);
    const nlohmann::json json = ListJson();
    ASSERT_EQ(json.size(), demoSlotCount);
    const std::vector<std::string> lines = Lines(Run({"list", Game()}).out);
    ASSERT_EQ(lines.size(), 1 + demoSlotCount);
    // The mark has a column of its own, titled once there is a backup to compare with.
    EXPECT_EQ(Cells(lines[0]), (std::vector<std::string>{"slot", "car name", "model name", "path", "changed", "state"}));
    for (size_t slot = 0; slot < demoSlotCount; ++slot) {
        // Only the installed slot differs from the backup; every other slot compares equal and is
        // marked false rather than null.
        EXPECT_EQ(json[slot].at("changed"), slot == 3) << slot;
        EXPECT_EQ(json[slot].at("state"), slot == 3 ? "installed" : "original") << slot;
        const std::vector<std::string> cells = Cells(lines[slot + 1]);
        // An unmarked row has a blank changed column, which Cells drops, so only slot 3 has more
        // than five cells with "changed" in the fifth.
        EXPECT_EQ(cells.size() > 5 && cells[4] == "changed", slot == 3) << lines[slot + 1];
        // The text state names the mod file, while the JSON state is just "installed" and the file
        // goes under mod.
        EXPECT_EQ(cells.back(), slot == 3 ? "installed: slot03.u2car" : "original") << lines[slot + 1];
    }
    EXPECT_EQ(json[3].at("mod").at("file"), "slot03.u2car");
    EXPECT_EQ(json[3].at("carName"), LoadSample(SampleFile("slot03.u2car")).record->carName());

    // A backup that cannot be used: the cars all the same, none marked, and why on
    // standard error, as the garage shows them.
    std::vector<uint8_t> noise(1000);
    // A linear congruential sequence, taking the top byte of each 32-bit state, fills the noise;
    // the fixed start value makes every run write the same bytes.
    uint32_t state = 12345;
    for (uint8_t& byte : noise) byte = static_cast<uint8_t>((state = state * 1103515245u + 12345u) >> 24);
    // Each unusable backup is paired with the reason the tool must give for it, which is looked
    // for inside standard error.
    const std::pair<const char*, std::vector<uint8_t>> unusable[] = {
        {"packed, but its content cannot be decoded", FromText("JDLZ, but nothing that decodes")},
        {"too short", noise},
    };
    for (const auto& [why, bytes] : unusable) {
        // Every case overwrites the same backup name, so the cases do not depend on one another.
        WriteFileBytes(Path("demo/game/GLOBAL/GlobalB.lzc.bak"), bytes);
        const ChildResult broken = Run({"list", Game()});
        EXPECT_EQ(broken.exitCode, 0) << why;
        // list still succeeds; the first line of standard error says why no comparison was made
        // and names the backup path.
        EXPECT_EQ(FirstLineOf(broken.err),
                  "Not compared with the backup, which cannot be used: " + DataFile() + ".bak\n") << why;
        EXPECT_NE(broken.err.find(std::string("\"GlobalB.lzc.bak\" is ") + why), std::string::npos) << broken.err;
        const std::vector<std::string> listed = Lines(broken.out);
        ASSERT_EQ(listed.size(), 1 + demoSlotCount) << why;
        // No row may end in "changed" while the backup cannot be read.
        for (size_t slot = 0; slot < demoSlotCount; ++slot) EXPECT_NE(Cells(listed[slot + 1]).back(), "changed") << why;
        const ChildResult asJson = Run({"list", Game(), "--json"});
        EXPECT_EQ(asJson.exitCode, 0) << why;
        // In JSON, changed falls back to null, as when there is no backup at all.
        EXPECT_EQ(nlohmann::json::parse(asJson.out)[3].at("changed"), nullptr) << why;
    }
    // A folder that is not a game is a failure of the command, exit 1, not bad usage.
    const ChildResult missing = Run({"list", Path("nowhere")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err.rfind("ERROR: Unable to process the file: ", 0), 0u);
}

TEST_F(Modkit, ExportGivesBackTheSlotsRecordInBothFormats) {
    // Unpacking first lets plain be read straight from the game file and makes the install round
    // trip below comparable with it byte for byte.
    ASSERT_EQ(Run({"unpack", DataFile()}).exitCode, 0);
    const Bytes plain = ReadFileBytes(DataFile());
    const nlohmann::json listed = ListJson();
    // Slots 0 and 39 are the first and last of the 40 listed cars; ".U2Car" checks that the
    // extension is matched regardless of letter case.
    const std::pair<const char*, int32_t> cases[] = {{".u2cfg", 0}, {".u2car", 39}, {".U2Car", 3}};
    for (const auto& [extension, slot] : cases) {
        const std::string out = Path("car" + std::to_string(slot) + extension);
        SCOPED_TRACE(out);
        // The creator is given in UTF-8 on the command line and must be stored in the code page.
        const ChildResult result =
            Run({"export", Game(), std::to_string(slot), out, "--creator", "Garage \xC3\x9Cnter \xE2\x82\xAC"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(WithoutCr(result.out), "Slot " + std::to_string(slot) + " exported: " + out + "\n");
        EXPECT_EQ(result.err, "");

        // Loaded back: the slot's bytes, its number, the creator in the code page.
        const Sample sample = LoadSample(out);
        ASSERT_TRUE(sample.record);
        // The exported record must be the slot's exact bytes, not a record rebuilt from its
        // fields.
        EXPECT_TRUE(RecordBytes(*sample.record) == SlotBytes(plain, slot));
        EXPECT_EQ(sample.slot, slot);
        // The header holds the creator's code page bytes, so LoadSample reports those rather than
        // the UTF-8 given.
        EXPECT_EQ(sample.creator, "Garage \xDCnter \x80");

        // show names the car as list does.
        const nlohmann::json shown = ShowJson(out);
        for (const char* key : {"carName", "modelName", "path"}) EXPECT_EQ(shown.at(key), listed[slot].at(key));

        // Installed back into the same game, it changes no byte.
        const ChildResult installed = Run({"install", out, Game()});
        EXPECT_EQ(installed.exitCode, 0) << installed.err;
        EXPECT_TRUE(ReadFileBytes(DataFile()) == plain);
    }
    // Without --creator the header's creator text is empty.
    ASSERT_EQ(Run({"export", Game(), "5", Path("plain.u2cfg")}).exitCode, 0);
    EXPECT_EQ(LoadSample(Path("plain.u2cfg")).creator, "");
}

TEST_F(Modkit, ExportRefusesAndWritesNothing) {
    const std::string car = Path("car.u2car");
    // Number of whole slots in the demo file; used as an index it is the first slot past the end,
    // which plain export and export --all must both refuse.
    const std::string wholeSlots = std::to_string((demoGlobalDataSize - slotTableOffset) / CarConfig::size);
    // Status 2 marks what is wrong in the arguments alone, such as 2147483648 (one past the
    // largest 32-bit signed value) or a 32-character creator (one more than the 31 accepted);
    // status 1 marks what shows only on reading the game or writing OUT_FILE.
    const struct {
        const char* what;
        Args args;
        int status;
    } cases[] = {
        {"unknown extension", {"export", Game(), "3", Path("car.txt")}, 2},
        {"negative slot", {"export", Game(), "-1", car}, 2},
        {"slot not a number", {"export", Game(), "three", car}, 2},
        {"slot too large", {"export", Game(), "2147483648", car}, 2},
        {"creator too long for .u2car", {"export", Game(), "3", car, "--creator", std::string(32, 'c')}, 2},
        {"creator outside the code page", {"export", Game(), "3", car, "--creator", "\xE6\x97\xA5"}, 2},
        {"slot past the table", {"export", Game(), std::to_string(demoSlotCount), car}, 1},
        {"slot past the end of the file", {"export", Game(), wholeSlots, car}, 1},
        {"slot past the end of the file, with --all", {"export", Game(), wholeSlots, car, "--all"}, 1},
        {"no game there", {"export", Path("nowhere"), "3", car}, 1},
        {"folder of OUT_FILE missing", {"export", Game(), "3", Path("missing/car.u2car")}, 1},
    };
    // Each case must leave the game file, the test folder and the game folder exactly as they
    // were.
    for (const auto& c : cases) ExpectRefused(c.args, c.status, c.what);

    // An OUT_FILE that exists read-only keeps its bytes.
    WriteFileBytes(car, FromText("keep me"));
    MakeReadOnly(car);
    // ExpectRefused watches the game file by default, so the read-only OUT_FILE's own bytes are
    // checked on the next line.
    ExpectRefused({"export", Game(), "3", car}, 1, "read-only OUT_FILE");
    EXPECT_TRUE(ReadFileBytes(car) == FromText("keep me"));
}

// The table's length is stored nowhere: export takes list's stop rule, and past it
// exports what lies there only when told to.
TEST_F(Modkit, ExportPastTheTableNeedsAll) {
    const Bytes plain = DecodeWhole(ReadFileBytes(DataFile()));
    const std::string car = Path("past.u2car");
    // Slot 40 is the first slot past the 40 listed cars.
    const ChildResult refused = Run({"export", Game(), "40", car});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(Lines(refused.err).at(0), "ERROR: Slot 40 is past the slot table, which lists 40 cars (rimsetter-cli "
                                        "list shows them): " + DataFile());
    // The refusal creates no OUT_FILE at all.
    EXPECT_FALSE(fs::exists(car));

    // Slot 39, the last listed, still exports without --all.
    ASSERT_EQ(Run({"export", Game(), "39", Path("last.u2car")}).exitCode, 0);
    const ChildResult all = Run({"export", Game(), "40", car, "--all"});
    ASSERT_EQ(all.exitCode, 0) << all.err;
    // With --all, slot 40's raw bytes are exported as they lie past the listed table.
    EXPECT_TRUE(RecordBytes(*LoadSample(car).record) == SlotBytes(plain, 40));

    // A slot without a car ends the table early, as it ends the list.
    Bytes data = plain;
    // A NUL as the first byte makes slot 5's model name empty, a stop condition of the list test,
    // so the table now holds slots 0 to 4 only.
    data[SlotAt(5) + carField::modelName] = 0;
    WriteFileBytes(DataFile(), data);
    // Slot 5 is now past the table, and the message counts 5 cars.
    const ChildResult shorter = Run({"export", Game(), "5", car});
    EXPECT_EQ(shorter.exitCode, 1);
    EXPECT_NE(shorter.err.find("which lists 5 cars"), std::string::npos) << shorter.err;
    EXPECT_EQ(Run({"export", Game(), "4", car}).exitCode, 0);
    // --all still reaches past the shortened table, to slot 6.
    EXPECT_EQ(Run({"export", Game(), "6", car, "--all"}).exitCode, 0);
}

// set with the values show --json gives changes nothing, down to the file's bytes.
TEST_F(Modkit, SetWithTheShownValuesKeepsTheFile) {
    for (const char* name : {"slot03.u2car", "slot07.u2cfg"}) {
        SCOPED_TRACE(name);
        const std::string file = SampleFile(name);
        const Bytes before = ReadFileBytes(file);
        const nlohmann::json shown = ShowJson(file);
        // dump gives the slot as JSON number text, a form set accepts for numbers.
        Args args = {"set", file, "slot=" + shown.at("slot").dump()};
        for (const char* key : {"creator", "carName", "modelName", "path"}) {
            // Texts are taken with get, not dump, so no JSON quotes or escapes reach the command
            // line.
            args.push_back(std::string(key) + "=" + shown.at(key).get<std::string>());
        }
        for (const auto& [wheel, values] : shown.at("wheels").items()) {
            // Each wheel value becomes wheel.field=number, with dump giving the number's JSON
            // text.
            for (const auto& [field, value] : values.items()) args.push_back(wheel + "." + field + "=" + value.dump());
        }
        // Two command words, the slot, four texts and sixteen wheel values; another count would
        // mean show added or dropped a field.
        ASSERT_EQ(args.size(), 2u + 5 + 16);
        const ChildResult result = Run(args);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(WithoutCr(result.out), "Configuration file written: " + file + "\n");
        EXPECT_EQ(result.err, "");
        // With every field given, neither the shown values nor the file's bytes may change.
        EXPECT_EQ(ShowJson(file), shown);
        EXPECT_TRUE(ReadFileBytes(file) == before);
        // The count of entries in the samples folder must stay 4 after the rewrite.
        EXPECT_EQ(Names(Path("demo/samples")).size(), 4u) << "no temporary file left";
    }
}

TEST_F(Modkit, SetChangesOnlyTheNamedBytes) {
    // A ".u2cfg" file with bytes that the loader ignores: odd header fields, a creator
    // text with leftovers after its NUL, and bytes past the record.
    const CarConfig original = DemoCarRecord(demoSeed, 7);
    Bytes u2cfgFile = BuildU2cfgFile(original, 7, "Old creator");
    // Header bytes 4 to 7 and 16 to 19 get arbitrary values that set must copy through unchanged.
    WriteLe32(&u2cfgFile[4], 0xAAAAAAAA);
    // The header length field now says 300, yet the expected file below keeps the record at
    // u2cfg::headerSize, so the loader must not rely on this field.
    WriteLe32(&u2cfgFile[u2cfg::headerLengthOffset], 300);
    WriteLe32(&u2cfgFile[16], 0xBBBBBBBB);
    // Text after the creator's NUL, 40 bytes into its room, must survive, as the new creator is
    // shorter than that.
    std::memcpy(&u2cfgFile[u2cfg::creatorOffset + 40], "leftover", 8);
    // Five bytes past the record must stay as well.
    u2cfgFile.insert(u2cfgFile.end(), {1, 2, 3, 4, 5});
    WriteFileBytes(Path("car.u2cfg"), u2cfgFile);
    // The .u2car copy has no odd bytes; it runs the same assignments in the other format.
    WriteFileBytes(Path("car.u2car"), BuildU2carFile(original, 7, "Old creator"));

    // Numbers come in several accepted spellings, a leading plus, a trailing dot and an exponent,
    // and texts in UTF-8.
    const Args assignments = {
        "carName=Caf\xC3\xA9 Noir \xE2\x84\xA2", "modelName=NOIR", "path=CARS\\NOIR", "creator=Atelier \xC3\x98",
        "slot=12", "frontLeft.x=1.5", "frontRight.y=-0.25", "rearLeft.z=1e-05", "rearRight.diameter=+0.35",
        "rearRight.x=-2."};
    // Starting from the original means every field not named in the assignments must come out
    // unchanged.
    CarConfig expected = original;
    // Text fields hold code page bytes, so the expected car name is written in that form, not in
    // the UTF-8 given to set.
    WriteFixedText(expected.bytes + carField::carName, carField::carNameRoom, "Caf\xE9 Noir \x99");
    WriteFixedText(expected.bytes + carField::modelName, carField::modelNameRoom, "NOIR");
    WriteFixedText(expected.bytes + carField::path, carField::pathRoom, "CARS\\NOIR");
    WriteLeFloat(expected.bytes + carField::frontLeftWheel + carField::wheelX, 1.5f);
    WriteLeFloat(expected.bytes + carField::frontRightWheel + carField::wheelY, -0.25f);
    WriteLeFloat(expected.bytes + carField::rearLeftWheel + carField::wheelZ, 1e-05f);
    // "+0.35" is stored as plain 0.35f, as the sign does not change the float.
    WriteLeFloat(expected.bytes + carField::rearRightWheel + carField::wheelDiameter, 0.35f);
    WriteLeFloat(expected.bytes + carField::rearRightWheel + carField::wheelX, -2.0f);

    for (const char* name : {"car.u2cfg", "car.u2car"}) {
        SCOPED_TRACE(name);
        const std::string file = Path(name);
        const Bytes before = ReadFileBytes(file);
        Args args = {"set", file};
        args.insert(args.end(), assignments.begin(), assignments.end());
        const ChildResult result = Run(args);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const Sample sample = LoadSample(file);
        ASSERT_TRUE(sample.record);
        EXPECT_TRUE(RecordBytes(*sample.record) == RecordBytes(expected));
        // slot=12 is stored in the header, not in the record.
        EXPECT_EQ(sample.slot, 12);
        EXPECT_EQ(sample.creator, "Atelier \xD8");
        const nlohmann::json shown = ShowJson(file);
        EXPECT_EQ(shown.at("carName"), "Caf\xC3\xA9 Noir \xE2\x84\xA2");
        // The shown diameter must equal the double 0.35, so show prints the float in a form that
        // parses back to 0.35.
        EXPECT_EQ(shown.at("wheels").at("rearRight").at("diameter"), 0.35);

        // --output writes the same bytes elsewhere and leaves FILE alone.
        const std::string copy = Path(std::string("copy") + fs::path(name).extension().string());
        // A fresh source with the original bytes, so the --output run starts where the in-place
        // run started.
        WriteFileBytes(Path("source") + fs::path(name).extension().string(), before);
        args[1] = Path("source") + fs::path(name).extension().string();
        // --output placed after the assignments shows that options may follow them.
        args.insert(args.end(), {"--output", copy});
        const ChildResult written = Run(args);
        ASSERT_EQ(written.exitCode, 0) << written.err;
        EXPECT_EQ(WithoutCr(written.out), "Configuration file written: " + copy + "\n");
        // The --output file must equal what the in-place run wrote into FILE.
        EXPECT_TRUE(ReadFileBytes(copy) == ReadFileBytes(file));
        // The source named as FILE keeps its original bytes.
        EXPECT_TRUE(ReadFileBytes(args[1]) == before);
    }

    // In the ".u2cfg" file, only the slot, the creator text and its NUL, and the record
    // changed; the rest of the header and the bytes past the record are as they were.
    Bytes expectedFile = u2cfgFile;
    // Slot 12 as a 4-byte little-endian value.
    const uint8_t slot12[4] = {12, 0, 0, 0};
    std::copy(slot12, slot12 + 4, expectedFile.begin() + u2cfg::slotOffset);
    WriteFixedText(expectedFile.data() + u2cfg::creatorOffset, u2cfg::creatorRoom, "Atelier \xD8");
    // The record follows the header at headerSize even though the length field says 300.
    std::copy(expected.bytes, expected.bytes + CarConfig::size, expectedFile.begin() + u2cfg::headerSize);
    EXPECT_TRUE(ReadFileBytes(Path("car.u2cfg")) == expectedFile);

    // The longest texts that fit are taken.
    const ChildResult longest = Run({"set", Path("car.u2car"), "modelName=" + std::string(63, 'M'),
                                     "creator=" + std::string(31, 'c'), "path=" + std::string(127, 'P')});
    // 63, 31 and 127 characters are one below the 64, 32 and 128 that
    // SetRefusesBadKeysValuesAndTextsAndWritesNothing refuses, so each text is as long as set
    // accepts.
    EXPECT_EQ(longest.exitCode, 0) << longest.err;
    EXPECT_EQ(LoadSample(Path("car.u2car")).record->modelName(), std::string(63, 'M'));
}

// Every printable character of the code page, as show --json writes it in UTF-8, is
// stored by set as its byte again.
TEST_F(Modkit, SetStoresEveryPrintableCharacterOfTheCodePage) {
    // Five bytes this test leaves out of the character set, together with 0x7F.
    const std::string unused = "\x81\x8D\x8F\x90\x9D";
    std::string codePage;
    // Bytes 0x20 to 0xFF are 224 values; dropping 0x7F and the five above leaves 218.
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        if (byte != 0x7F && unused.find(static_cast<char>(byte)) == std::string::npos) codePage += static_cast<char>(byte);
    }
    ASSERT_EQ(codePage.size(), 218u);
    // 218 splits as 95 + 63 + 60: 95 is the longest car name accepted (96 is refused), 63 the
    // longest model name, and the path takes the other 60.
    const std::pair<const char*, std::string> texts[] = {
        {"carName", codePage.substr(0, 95)}, {"modelName", codePage.substr(95, 63)}, {"path", codePage.substr(158)}};
    CarConfig record = DemoCarRecord(demoSeed, 7);
    // The bytes go straight into the record, so show alone turns them into UTF-8.
    WriteFixedText(record.bytes + carField::carName, carField::carNameRoom, texts[0].second);
    WriteFixedText(record.bytes + carField::modelName, carField::modelNameRoom, texts[1].second);
    WriteFixedText(record.bytes + carField::path, carField::pathRoom, texts[2].second);
    WriteFileBytes(Path("all.u2cfg"), BuildU2cfgFile(record, 7, ""));
    const nlohmann::json shown = ShowJson(Path("all.u2cfg"));

    // A different file is the target, so the bytes can reach it only through the UTF-8 texts from
    // show.
    Args args = {"set", SampleFile("slot07.u2cfg")};
    for (const auto& [key, text] : texts) args.push_back(std::string(key) + "=" + shown.at(key).get<std::string>());
    const ChildResult result = Run(args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const Sample sample = LoadSample(SampleFile("slot07.u2cfg"));
    ASSERT_TRUE(sample.record);
    // Each text must come back as the same code page bytes it started as.
    EXPECT_EQ(sample.record->carName(), texts[0].second);
    EXPECT_EQ(sample.record->modelName(), texts[1].second);
    EXPECT_EQ(sample.record->path(), texts[2].second);
}

TEST_F(Modkit, SetRefusesBadKeysValuesAndTextsAndWritesNothing) {
    const std::string file = SampleFile("slot03.u2car");
    const Bytes before = ReadFileBytes(file);
    struct Case {
        const char* what;
        Args assignments;
    };
    // Each case is bad usage, status 2, and must leave file untouched; "bad second assignment"
    // shows that a valid first assignment is not written either when a later one is refused.
    std::vector<Case> cases = {
        {"unknown key", {"carname=X"}},
        {"JSON path instead of key", {"wheels.frontLeft.x=1"}},
        {"wheel without value name", {"frontLeft=1"}},
        {"no equals sign", {"carName"}},
        {"key given twice", {"carName=A", "carName=B"}},
        {"bad second assignment", {"carName=Fine", "rearLeft.y=abc"}},
        {"infinity", {"frontLeft.x=inf"}},
        {"not a number", {"frontLeft.x=nan"}},
        {"decimal comma", {"frontLeft.x=1,5"}},
        {"hexadecimal", {"frontLeft.x=0x10"}},
        {"empty number", {"frontLeft.x="}},
        {"too large for a float", {"frontLeft.diameter=1e39"}},
        {"space before a number", {"frontLeft.x= 1"}},
        {"negative slot", {"slot=-1"}},
        {"slot past 32 bits", {"slot=2147483648"}},
        {"slot with a fraction", {"slot=3.0"}},
        {"no Windows-1252 form", {"carName=\xE6\x97\xA5\xE6\x9C\xAC"}},
        {"control character", {"carName=Tab\there"}},
        {"empty model name", {"modelName="}},
        {"empty path", {"path="}},
        {"model name too long", {"modelName=" + std::string(64, 'M')}},
        {"path too long", {"path=" + std::string(128, 'P')}},
        {"car name too long", {"carName=" + std::string(96, 'N')}},
        {"creator too long for .u2car", {"creator=" + std::string(32, 'c')}},
    };
#ifndef _WIN32
    // A Windows command line is UTF-16: it cannot carry malformed UTF-8 at all.
    cases.push_back({"not UTF-8", {"carName=Caf\xE9"}});
#endif
    for (const Case& c : cases) {
        Args args = {"set", file};
        args.insert(args.end(), c.assignments.begin(), c.assignments.end());
        ExpectRefused(args, 2, c.what, file);
    }
    // --output naming a .u2cfg for a .u2car source is refused as usage.
    ExpectRefused({"set", file, "carName=X", "--output", Path("out.u2cfg")}, 2, "--output in the other format", file);

    // A file that cannot be read, or replaced, is a failure of the command.
    ExpectRefused({"set", SampleFile("broken.u2car"), "carName=X"}, 1, "broken file", file);
    MakeReadOnly(file);
    // Writing into a read-only file fails with status 1.
    ExpectRefused({"set", file, "carName=X"}, 1, "read-only file", file);
    // Compared again with the bytes read at the start, after every case above.
    EXPECT_TRUE(ReadFileBytes(file) == before);
}

// An unknown key is answered with the key most likely meant, when one is close.
TEST_F(Modkit, SetNamesTheClosestKey) {
    const std::string file = SampleFile("slot03.u2car");
    // Every unknown-key message ends with this pointer to the list of keys, with or without a
    // hint.
    const std::string help = "rimsetter-cli set --help lists every key.";
    // Hints cover letter case, a dropped letter, two swapped letters and one wrong letter; names
    // far from every key, such as a JSON path, get only the pointer.
    const std::pair<const char*, const char*> cases[] = {
        {"frontleft.diameter", "frontLeft.diameter"},  // letter case
        {"FRONTRIGHT.Y", "frontRight.y"},
        {"rearRight.diamter", "rearRight.diameter"},  // a letter left out
        {"carNmae", "carName"},                        // two letters swapped
        {"creater", "creator"},
        {"colour", nullptr},  // nothing close
        {"wheels.frontLeft.x", nullptr},
    };
    for (const auto& [name, meant] : cases) {
        const ChildResult result = Run({"set", file, std::string(name) + "=1"});
        EXPECT_EQ(result.exitCode, 2) << name;
        // When there is a hint, it comes before the pointer on the same line.
        const std::string hint = meant ? "Did you mean " + std::string(meant) + "? " + help : help;
        // Standard error is compared whole: the error line, a blank line, then the hint line.
        EXPECT_EQ(WithoutCr(result.err), "ERROR: Unknown key: " + std::string(name) + "\n\n" + hint + "\n") << name;
    }
}

TEST_F(Modkit, UninstallTakesOneCarOutAndLeavesTheOther) {
    // The game file unpacked and with no mod installed; the expected files below are built from
    // it.
    const Bytes original = DecodeWhole(ReadFileBytes(DataFile()));
    const Sample slot3 = LoadSample(SampleFile("slot03.u2car"));
    const Sample slot7 = LoadSample(SampleFile("slot07.u2cfg"));
    ASSERT_EQ(Run({"install", SampleFile("slot03.u2car"), Game()}).exitCode, 0);
    ASSERT_EQ(Run({"install", SampleFile("slot07.u2cfg"), Game()}).exitCode, 0);

    ChildResult result = Run({"uninstall", SampleFile("slot03.u2car"), Game()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(WithoutCr(result.out), "Uninstallation successful\n");
    EXPECT_EQ(result.err, "");
    // Slot 3 goes back to its original bytes while slot 7 keeps the installed record; the whole
    // file is compared with unpacked bytes.
    EXPECT_TRUE(ReadFileBytes(DataFile()) == WithRecord(original, 7, slot7.record->bytes));
    const nlohmann::json json = ListJson();
    // Only slot 7 still differs from the backup.
    for (size_t slot = 0; slot < demoSlotCount; ++slot) EXPECT_EQ(json[slot].at("changed"), slot == 7) << slot;

    // Once more: the original car is already there, and nothing is written.
    result = Run({"uninstall", SampleFile("slot03.u2car"), Game()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // An uninstall that finds the original already in place succeeds with status 0 and says so.
    EXPECT_EQ(WithoutCr(result.out), "Nothing to uninstall: slot 3 already holds the original car\n");
    EXPECT_TRUE(ReadFileBytes(DataFile()) == WithRecord(original, 7, slot7.record->bytes));

    // The backup is read unpacked as well as packed.
    WriteFileBytes(DataFile() + ".bak", original);
    // This install must keep the existing backup, or slot 7 would have no original to go back to
    // below.
    ASSERT_EQ(Run({"install", SampleFile("slot03.u2car"), Game()}).exitCode, 0);
    ASSERT_EQ(Run({"uninstall", SampleFile("slot07.u2cfg"), Game()}).exitCode, 0);
    EXPECT_TRUE(ReadFileBytes(DataFile()) == WithRecord(original, 3, slot3.record->bytes));
    // Neither install nor uninstall leaves a temporary file beside the game file and its backup.
    EXPECT_EQ(Names(GlobalFolder()), (std::set<std::string>{"GlobalB.lzc", "GlobalB.lzc.bak"}));
}

TEST_F(Modkit, UninstallRefusalsAndFailedWritesChangeNothing) {
    // Without a backup there is nothing to restore from, so uninstall is refused before any write.
    ExpectRefused({"uninstall", SampleFile("slot03.u2car"), Game()}, 1, "no backup");

    ASSERT_EQ(Run({"install", SampleFile("slot03.u2car"), Game()}).exitCode, 0);
    // The backup as install wrote it, put back after the short-backup case.
    const Bytes backup = ReadFileBytes(DataFile() + ".bak");
    // other_car.u2car names slot 5, where its car is not.
    const ChildResult other = Run({"uninstall", SampleFile("other_car.u2car"), Game()});
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_EQ(FirstLineOf(other.err), "ERROR: The car of this configuration is not in slot 5: " + DataFile() + "\n");
    // Another mod of the car in the slot stays in: taking it out is asked by slot.
    const Sample tuned = LoadSample(SampleFile("slot03.u2car"));
    // The installed mod's record under another car name: a second mod of the car in slot 3.
    CarConfig drift = *tuned.record;
    ASSERT_TRUE(WriteFixedText(drift.bytes + carField::carName, carField::carNameRoom, "Drift 3"));
    WriteFileBytes(Path("drift3.u2car"), BuildU2carFile(drift, 3, "Tuner"));
    // The file with the first mod in slot 3, which the refused uninstall must not touch.
    const Bytes withTuned = ReadFileBytes(DataFile());
    const ChildResult another = Run({"uninstall", Path("drift3.u2car"), Game()});
    EXPECT_EQ(another.exitCode, 1);
    EXPECT_EQ(FirstLineOf(another.err), "ERROR: slot 3 holds another mod of this car: " + DataFile() + "\n");
    // The message names the mod now in the slot and the --slot form that would take it out.
    EXPECT_NE(WithoutCr(another.err).find("Slot 3 holds \"" + tuned.record->carName() + "\""), std::string::npos)
        << another.err;
    EXPECT_NE(WithoutCr(another.err).find("rimsetter-cli uninstall --slot 3 GAME_FOLDER"), std::string::npos)
        << another.err;
    EXPECT_EQ(another.out, "");
    EXPECT_TRUE(ReadFileBytes(DataFile()) == withTuned);
    // A configuration that cannot be loaded is refused with status 1.
    ExpectRefused({"uninstall", SampleFile("broken.u2car"), Game()}, 1, "broken configuration");

    // A backup, unpacked, that ends before the slot.
    const Bytes installed = ReadFileBytes(DataFile());
    const Bytes unpackedBackup = DecodeWhole(backup);
    // The unpacked backup is cut where slot 3 begins, so the record to restore lies wholly past
    // its end.
    WriteFileBytes(DataFile() + ".bak",
                   Bytes(unpackedBackup.begin(), unpackedBackup.begin() + static_cast<std::ptrdiff_t>(SlotAt(3))));
    ExpectRefused({"uninstall", SampleFile("slot03.u2car"), Game()}, 1, "short backup");
    // The full backup is put back for the cases that follow.
    WriteFileBytes(DataFile() + ".bak", backup);

    // Leftovers of dead runs under the old fixed names do not block: a read-only file is
    // removed, a folder that holds something stays.
    Block(DataFile() + ".tmp");
    WriteFileBytes(DataFile() + ".bak.tmp", backup);
    // A read-only leftover under the backup's temporary name, which uninstall must still remove.
    MakeReadOnly(DataFile() + ".bak.tmp");
    const ChildResult afterLeftovers = Run({"uninstall", SampleFile("slot03.u2car"), Game()});
    EXPECT_EQ(afterLeftovers.exitCode, 0) << afterLeftovers.err;
    // The .bak.tmp file is gone while the non-empty .tmp folder is still there.
    EXPECT_EQ(Names(GlobalFolder()), (std::set<std::string>{"GlobalB.lzc", "GlobalB.lzc.bak", "GlobalB.lzc.tmp"}));
    // The folder goes and the mod is reinstalled, bringing the game file back to the installed
    // bytes.
    fs::remove_all(DataFile() + ".tmp");
    ASSERT_EQ(Run({"install", SampleFile("slot03.u2car"), Game()}).exitCode, 0);

    // The game file cannot be replaced: it is read-only.
    MakeReadOnly(DataFile());
    // The failed uninstall exits with status 1 and changes nothing.
    ExpectRefused({"uninstall", SampleFile("slot03.u2car"), Game()}, 1, "read-only game file");
    EXPECT_TRUE(ReadFileBytes(DataFile()) == installed);
    EXPECT_TRUE(ReadFileBytes(DataFile() + ".bak") == backup);
    // No temporary file is left in the game folder after the failed write.
    EXPECT_EQ(Names(GlobalFolder()), (std::set<std::string>{"GlobalB.lzc", "GlobalB.lzc.bak"}));
}

// Without the mod file: the slot is named instead, and no car test applies.
TEST_F(Modkit, UninstallBySlotPutsBackThatSlotOnly) {
    // Even by slot, uninstall needs a backup and is refused without one.
    ExpectRefused({"uninstall", "--slot", "3", Game()}, 1, "no backup");
    const Bytes original = DecodeWhole(ReadFileBytes(DataFile()));
    const Sample slot7 = LoadSample(SampleFile("slot07.u2cfg"));
    ASSERT_EQ(Run({"install", SampleFile("slot03.u2car"), Game()}).exitCode, 0);
    ASSERT_EQ(Run({"install", SampleFile("slot07.u2cfg"), Game()}).exitCode, 0);
    // Both mods installed: the bytes that the refused cases below must leave as they are.
    const Bytes installed = ReadFileBytes(DataFile());

    // Naming both a slot and a mod file, a slot that is not a number or is negative, leaving out
    // the game folder, or giving neither slot nor file is bad usage, status 2; the largest 32-bit
    // slot parses, but the file has no such slot, status 1.
    const std::vector<std::pair<Args, int>> refusals = {
        {{"uninstall", "--slot", "3", SampleFile("slot03.u2car"), Game()}, 2},
        {{"uninstall", "--slot", "three", Game()}, 2},
        {{"uninstall", "--slot", "-1", Game()}, 2},
        {{"uninstall", "--slot", "3"}, 2},
        {{"uninstall", Game()}, 2},
        {{"uninstall", "--slot", "2147483647", Game()}, 1},
    };
    // The last argument labels each case in failure messages.
    for (const auto& [args, status] : refusals) ExpectRefused(args, status, args[args.size() - 1]);
    // A slot past the file is named in the error.
    const ChildResult past = Run({"uninstall", "--slot", "9999", Game()});
    EXPECT_EQ(WithoutCr(past.err), "ERROR: The file has no slot 9999: " + DataFile() + "\n");

    const ChildResult result = Run({"uninstall", "--slot", "3", Game()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(WithoutCr(result.out), "Uninstallation successful\n");
    // Only slot 3 goes back; slot 7 keeps its mod, though the slot was given without any car test.
    EXPECT_TRUE(ReadFileBytes(DataFile()) == WithRecord(original, 7, slot7.record->bytes));
    const ChildResult again = Run({"uninstall", "--slot", "3", Game()});
    EXPECT_EQ(WithoutCr(again.out), "Nothing to uninstall: slot 3 already holds the original car\n");
    // The file no longer holds both mods.
    EXPECT_NE(installed, ReadFileBytes(DataFile()));
    EXPECT_EQ(Names(GlobalFolder()), (std::set<std::string>{"GlobalB.lzc", "GlobalB.lzc.bak"}));
}

// diff previews what install would do; whatever it finds, it writes nothing.
TEST_F(Modkit, DiffPrintsOneRowPerModAndWritesNothing) {
    // Kept to check at the end that diff neither rewrites nor unpacks the game file.
    const Bytes packed = ReadFileBytes(DataFile());
    // Two mods that fit, one whose car is not in its slot and one file that cannot be loaded.
    const Args mods = {SampleFile("slot03.u2car"), SampleFile("slot07.u2cfg"), SampleFile("other_car.u2car"),
                       SampleFile("broken.u2car")};
    Args args = {"diff"};
    args.insert(args.end(), mods.begin(), mods.end());
    args.push_back(Game());
    const ChildResult text = Run(args);
    // Exit 1 once any mod would be refused, although the whole table is printed.
    EXPECT_EQ(text.exitCode, 1) << "one mod or more is refused";
    // Refusal reasons go into the table, not to standard error.
    EXPECT_EQ(text.err, "");
    const std::vector<std::string> lines = Lines(text.out);
    // A header line and one row per mod.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(Cells(lines[0]), (std::vector<std::string>{"File", "Slot", "Now in the slot", "Mod", "Created by",
                                                         "What changes", "Result"}));
    const CarConfig kestrel = DemoCarRecord(demoSeed, 3);
    const Sample tuned = LoadSample(SampleFile("slot03.u2car"));
    // A ready row shows the file, the slot, the car now in it, the mod's car, its creator and the
    // parts that change.
    EXPECT_EQ(Cells(lines[1]), (std::vector<std::string>{"slot03.u2car", "3", kestrel.carName(),
                                                         tuned.record->carName(), tuned.creator,
                                                         "wheels, car name, model name", "ready"}));
    EXPECT_EQ(Cells(lines[2]).back(), "ready");
    // The other car's row need only have a reason starting with what slot 5 holds.
    EXPECT_EQ(Cells(lines[3]).back().rfind("refused: Slot 5 holds ", 0), 0u) << lines[3];
    // The broken file's row has two cells: its blank columns run together and Cells drops them.
    EXPECT_EQ(Cells(lines[4]), (std::vector<std::string>{"broken.u2car", "refused: Can't process file: " +
                                                                              SampleFile("broken.u2car") +
                                                                              " Probably corrupted."}));

    args.push_back("--json");
    const ChildResult json = Run(args);
    EXPECT_EQ(json.exitCode, 1);
    const nlohmann::json rows = nlohmann::json::parse(json.out);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].at("file"), mods[0]);
    EXPECT_EQ(rows[0].at("slot"), 3);
    EXPECT_EQ(rows[0].at("nowInSlot").at("carName"), kestrel.carName());
    // Without a backup the slot's state is null.
    EXPECT_TRUE(rows[0].at("nowInSlot").at("state").is_null()) << "no backup to compare with";
    EXPECT_EQ(rows[0].at("mod").at("creator"), tuned.creator);
    EXPECT_EQ(rows[0].at("changes"), (nlohmann::json{"wheels", "car name", "model name"}));
    EXPECT_EQ(rows[0].at("ready"), true);
    EXPECT_TRUE(rows[0].at("reason").is_null());
    EXPECT_EQ(rows[2].at("ready"), false);
    EXPECT_TRUE(rows[2].at("changes").is_null());
    // The other car's refusal reason spans more than one line in JSON.
    EXPECT_EQ(rows[2].at("reason").get<std::string>().find('\n') != std::string::npos, true);
    // A file that cannot be loaded has no slot and no mod.
    EXPECT_TRUE(rows[3].at("slot").is_null());
    EXPECT_TRUE(rows[3].at("mod").is_null());
    // Nothing was written: the file is still packed, and no backup or temporary file appeared.
    EXPECT_TRUE(ReadFileBytes(DataFile()) == packed);
    EXPECT_EQ(Names(GlobalFolder()), std::set<std::string>{"GlobalB.lzc"});

    // Once installed, the same mod changes nothing and its slot shows as changed.
    ASSERT_EQ(Run({"install", mods[0], Game()}).exitCode, 0);
    const ChildResult again = Run({"diff", mods[0], Game()});
    EXPECT_EQ(again.exitCode, 0);
    const std::vector<std::string> after = Lines(again.out);
    ASSERT_EQ(after.size(), 2u);
    // After install the slot shows the mod's car marked as changed, and the changes column says
    // nothing is left to do, while the row stays ready.
    EXPECT_EQ(Cells(after[1]), (std::vector<std::string>{"slot03.u2car", "3", tuned.record->carName() + " (changed)",
                                                         tuned.record->carName(), tuned.creator,
                                                         "nothing: already installed", "ready"}));

    // A folder that is not a game ends diff with an error and no table.
    const ChildResult missing = Run({"diff", mods[0], Path("nowhere")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err.rfind("ERROR: Unable to process the file: ", 0), 0u);
    EXPECT_EQ(missing.out, "");
    // With no MOD before the game folder, diff is bad usage.
    EXPECT_EQ(Run({"diff", Game()}).exitCode, usageStatus);
}

TEST_F(Modkit, HelpDocumentsTheCommands) {
    const ChildResult list = Run({"list", "--help"});
    EXPECT_EQ(list.exitCode, 0);
    // Only the presence of each text in the help is checked, not the wording around it.
    for (const char* text : {"--json", "--all", "7101712", "changed", "NUL"}) {
        EXPECT_NE(list.out.find(text), std::string::npos) << text;
    }
    const ChildResult set = Run({"set", "--help"});
    EXPECT_EQ(set.exitCode, 0);
    for (const char* text : {"--output", "creator", "frontLeft.diameter", "rearRight", "Windows-1252"}) {
        EXPECT_NE(set.out.find(text), std::string::npos) << text;
    }
    const ChildResult diff = Run({"diff", "--help"});
    EXPECT_EQ(diff.exitCode, 0);
    for (const char* text : {"MOD...", "--json", "ready", "never written"}) {
        EXPECT_NE(diff.out.find(text), std::string::npos) << text;
    }
    // For export and uninstall the help need only succeed; export's must also mention --all.
    for (const char* command : {"export", "uninstall"}) EXPECT_EQ(Run({command, "--help"}).exitCode, 0) << command;
    EXPECT_NE(Run({"export", "--help"}).out.find("--all"), std::string::npos);
    // unpack's own exit codes are told apart from the others' wherever both are printed.
    EXPECT_NE(Run({"--help"}).out.find("unpack has codes of its own, where 2 means an empty file"), std::string::npos);
    EXPECT_NE(Run({"unpack", "--help"}).out.find("unlike the other commands"), std::string::npos);
}

}  // namespace
