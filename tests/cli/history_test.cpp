// Guards what the command line makes of the game's history on the demo game: status,
// the note about outside changes, a restore that refuses to throw away another
// program's work with its two ways out, and a replaced game file with new-backup.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/cli/cli_fixture.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Adds two helpers to the Cli fixture. Json runs a command, expects exit code 0 and parses stdout
// as JSON. Backup reads the file whose path is the data file's path plus ".bak".
class History : public Cli {
protected:
    // EXPECT rather than ASSERT keeps the test running after a failed exit code, but parse still
    // throws if stdout is not valid JSON.
    nlohmann::json Json(const std::vector<std::string>& args) {
        const ChildResult result = Run(args);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return nlohmann::json::parse(result.out);
    }
    Bytes Backup() { return ReadFileBytes(DataFile() + ".bak"); }
};

// One install, then an outside edit, then three steps: a refused restore, uninstall --all, and
// restore --whole-file, each checked against exact bytes.
TEST_F(History, ARestoreKeepsAnotherProgramsWorkUnlessAsked) {
    ASSERT_EQ(Run({"install", SampleFile("slot03.u2car"), Game()}).exitCode, 0);
    nlohmann::json status = Json({"status", Game(), "--json"});
    EXPECT_EQ(status.at("backup"), "usable");
    EXPECT_EQ(status.at("gameFile").at("packed"), false);
    ASSERT_EQ(status.at("installed").size(), 1u);
    EXPECT_EQ(status.at("installed")[0].at("slot"), 3);
    EXPECT_EQ(status.at("installed")[0].at("mod").at("file"), "slot03.u2car");
    // Right after the install no outside change is reported: zero bytes in zero ranges.
    EXPECT_EQ(status.at("outsideChanges"), nlohmann::json({{"bytes", 0}, {"ranges", 0}}));

    // Another program writes 10 bytes outside the slots.
    Bytes data = ReadFileBytes(DataFile());
    // XOR with 0xFF flips every bit, so each of bytes 1000 to 1009 surely differs from before.
    // They are contiguous, so they count as one range, and they lie far below the slot table at
    // 7101712.
    for (size_t at = 1000; at < 1010; ++at) data[at] ^= 0xFF;
    WriteFileBytes(DataFile(), data);
    // A plain list must also report the outside change on stderr and still exit 0.
    const ChildResult list = Run({"list", Game()});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_NE(list.err.find("changed 10 bytes of the game file outside the car slots, in 1 range"), std::string::npos)
        << list.err;
    status = Json({"status", Game(), "--json"});
    EXPECT_EQ(status.at("outsideChanges"), nlohmann::json({{"bytes", 10}, {"ranges", 1}}));

    // A restore without flags must fail with exit 1, quote the change, name both ways out, and
    // leave the edited bytes on disk.
    const ChildResult refused = Run({"restore", Game()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(FirstLineOf(refused.err), "ERROR: Restore would throw away changes: " + DataFile() + "\n");
    for (const char* named : {"10 bytes outside the car slots", "uninstall --all", "restore --whole-file"}) {
        EXPECT_NE(refused.err.find(named), std::string::npos) << named;
    }
    EXPECT_TRUE(ReadFileBytes(DataFile()) == data);

    // uninstall --all: the cars go back, the 10 bytes stay.
    ASSERT_EQ(Run({"uninstall", "--all", Game()}).exitCode, 0);
    Bytes expected = data;
    // The backup is decoded before use, because its raw bytes are not compared directly with the
    // unpacked game file here.
    const Bytes backup = DecodeWhole(Backup());
    // Slot 3 starts at 7101712 + 3 * 2192 = 7108288 and spans 2192 bytes. Only that range comes
    // back from the backup, so the flipped bytes at 1000 stay.
    const size_t slot3 = 7101712 + 3 * 2192;
    std::copy(backup.begin() + slot3, backup.begin() + slot3 + 2192, expected.begin() + slot3);
    EXPECT_TRUE(ReadFileBytes(DataFile()) == expected);
    status = Json({"status", Game(), "--json"});
    EXPECT_TRUE(status.at("installed").empty());
    EXPECT_EQ(status.at("outsideChanges").at("bytes"), 10);

    ASSERT_EQ(Run({"restore", "--whole-file", Game()}).exitCode, 0);
    // The whole-file restore leaves the game file identical to the backup's raw bytes, not its
    // decoded form.
    EXPECT_TRUE(ReadFileBytes(DataFile()) == Backup());
}

TEST_F(History, AReplacedGameFileIsNeverComparedWithTheOldBackup) {
    ASSERT_EQ(Run({"install", SampleFile("slot03.u2car"), Game()}).exitCode, 0);
    const Bytes oldBackup = Backup();
    Bytes patched = ReadFileBytes(DataFile());
    // Growing the file by 4096 bytes makes it a different game, so status reports "other game" and
    // no slot gets a state.
    patched.resize(patched.size() + 4096, 0x11);
    WriteFileBytes(DataFile(), patched);

    nlohmann::json status = Json({"status", Game(), "--json"});
    EXPECT_EQ(status.at("backup"), "other game");
    for (const nlohmann::json& slot : Json({"list", Game(), "--json"})) EXPECT_TRUE(slot.at("state").is_null());
    // Both restore and uninstall --all must refuse with exit 1, point to new-backup, and leave the
    // patched bytes untouched.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"restore", Game()}, {"uninstall", "--all", Game()}}) {
        const ChildResult result = Run(args);
        EXPECT_EQ(result.exitCode, 1) << args[0];
        EXPECT_NE(result.err.find("new-backup"), std::string::npos) << result.err;
        EXPECT_TRUE(ReadFileBytes(DataFile()) == patched);
    }

    const ChildResult made = Run({"new-backup", Game()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_TRUE(Backup() == patched);
    std::vector<std::string> kept;
    // Apart from the game file and its .bak, exactly one file must remain: the old backup, kept
    // under a name beginning "GlobalB.lzc.20".
    for (const std::string& name : Names(GlobalFolder())) {
        if (name != "GlobalB.lzc" && name != "GlobalB.lzc.bak") kept.push_back(name);
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].rfind("GlobalB.lzc.20", 0), 0u) << kept[0];
    EXPECT_TRUE(ReadFileBytes(GlobalFolder() + "/" + kept[0]) == oldBackup);
    status = Json({"status", Game(), "--json"});
    EXPECT_EQ(status.at("backup"), "usable");
    // The new backup equals the game file, so every slot now reads as original.
    for (const nlohmann::json& slot : Json({"list", Game(), "--json"})) EXPECT_EQ(slot.at("state"), "original");
}

// The cars come back from the kept copies after a restore, with the mod files gone;
// two mods of one file name are kept apart, and undo then steps back.
TEST_F(History, ReinstallPutsBackTheCarsFromTheKeptCopies) {
    fs::create_directories(Path("other"));
    // Writes a second mod, also named slot03.u2car but with a different car name, so two mods
    // share one file name.
    ASSERT_EQ(Run({"set", SampleFile("slot03.u2car"), "carName=Kestrel Other", "--output", Path("other/slot03.u2car")})
                  .exitCode,
              0);
    ASSERT_EQ(Run({"install", Path("other/slot03.u2car"), Game()}).exitCode, 0);
    ASSERT_EQ(Run({"install", SampleFile("slot03.u2car"), SampleFile("slot07.u2cfg"), Game()}).exitCode, 0);
    const Bytes installed = ReadFileBytes(DataFile());
    ASSERT_EQ(Run({"restore", Game()}).exitCode, 0);
    // Deleting every mod file shows that reinstall draws only on the copies kept under
    // Rimsetter/mods.
    fs::remove_all(Path("other"));
    fs::remove(SampleFile("slot03.u2car"));
    fs::remove(SampleFile("slot07.u2cfg"));

    const ChildResult reinstalled = Run({"reinstall", Game()});
    ASSERT_EQ(reinstalled.exitCode, 0) << reinstalled.err;
    EXPECT_TRUE(ReadFileBytes(DataFile()) == installed) << "the newest mod of slot 3 and that of slot 7";
    const nlohmann::json status = Json({"status", Game(), "--json"});
    ASSERT_EQ(status.at("installed").size(), 2u);
    EXPECT_EQ(status.at("installed")[0].at("mod").at("file"), "slot03.u2car");
    std::set<std::string> kept;
    for (const auto& entry : fs::recursive_directory_iterator(GlobalFolder() + "/Rimsetter/mods")) {
        if (entry.is_regular_file()) kept.insert(entry.path().filename().string());
    }
    // The copies have two distinct file names: slot03.u2car and slot07.u2cfg.
    EXPECT_EQ(kept.size(), 2u) << "one copy per file name here";
    size_t copies = 0;
    for (const auto& entry : fs::recursive_directory_iterator(GlobalFolder() + "/Rimsetter/mods")) {
        copies += entry.is_regular_file() ? 1 : 0;
    }
    // Three files exist for those two names, so the two slot03.u2car copies are stored apart.
    EXPECT_EQ(copies, 3u) << "two mods named slot03.u2car, kept apart";

    const ChildResult again = Run({"reinstall", Game()});
    EXPECT_EQ(again.exitCode, 0);
    // A second reinstall has nothing left to do. Its message may go to either stream, so both are
    // joined before the first line is checked.
    EXPECT_EQ(FirstLineOf(again.out + again.err).rfind("Nothing to reinstall", 0), 0u) << again.out << again.err;

    // Undo takes the reinstall back, then the restore.
    ASSERT_EQ(Run({"undo", Game()}).exitCode, 0);
    // The first undo takes back the reinstall and returns the file to its restored state, the
    // decoded backup.
    EXPECT_TRUE(ReadFileBytes(DataFile()) == DecodeWhole(Backup()));
    ASSERT_EQ(Run({"undo", Game()}).exitCode, 0);
    // The second undo takes back the restore and returns the bytes captured after both installs.
    EXPECT_TRUE(ReadFileBytes(DataFile()) == installed);
}

}  // namespace
