// Guards InstallCarConfig and the backup: the slot's position, the identity check, the
// exact first line of every outcome's message, that nothing but the slot changes, and that the
// backup holds the file as it was before its first change, made once and restorable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "codec/jdlz_encoder.h"
#include "install/atomic_file.h"
#include "install/car_installer.h"
#include "install/slot_table.h"
#include "platform/file_system.h"
#include "report/reported_operations.h"
#include "tests/install/game_folder.h"
#include "tests/support/message_recorder.h"

namespace fs = std::filesystem;

namespace {

using Messages = std::vector<std::string>;

// The exact first line of each message; what follows it goes to `reasons` when given.
Messages TakeMessages(Messages* reasons = nullptr) {
    // Each recorded text is split: its first line goes to the result and the remainder, if wanted,
    // goes to `reasons`. Taking the messages also empties the recorder, so each call sees only the
    // messages since the last take.
    Messages lines;
    for (const std::string& text : TakeMessageTexts()) {
        lines.push_back(FirstLine(text));
        if (reasons) reasons->push_back(ReasonOf(text));
    }
    return lines;
}

// Calls the installer, then replaces `messages` with exactly what that one call reported.
bool InstallInto(const GameFolder& game, const CarConfig& record, int32_t slot, Messages& messages,
                 Messages* reasons = nullptr) {
    const bool installed = InstallCarConfig(game.folder(), record, slot);
    messages = TakeMessages(reasons);
    return installed;
}

// Folders that hold something, under every name this process's writer tries for its
// temporary file, make that write fail; they stay. Their names, for the listing.
std::vector<std::string> Block(const std::string& target) {
    // A non-empty folder under each of the temporaryNameAttempts names for this process makes
    // every attempt fail. The folders stay, so the caller adds their names to the expected
    // listing.
    std::vector<std::string> names;
    for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
        const fs::path folder = TemporaryFileName(target, ProcessId(), attempt);
        fs::create_directories(folder / "in-use");
        names.push_back(folder.filename().string());
    }
    return names;
}

class Installer : public ::testing::Test {
protected:
    // Clears messages left over from earlier tests, so the first take sees only this test's
    // messages.
    void SetUp() override { RecordedMessages().clear(); }

    bool Install(const CarConfig& record, int32_t slot) {
        reasons.clear();
        return InstallInto(game, record, slot, messages, &reasons);
    }

    RestoreResult Restore() {
        const RestoreResult result = RestoreGlobalData(game.folder());
        reasons.clear();
        messages = TakeMessages(&reasons);
        return result;
    }

    // plain is the unpacked fixture and packed is its packed form.
    const Bytes& plain = FixtureGlobalData();
    const Bytes& packed = PackedFixtureGlobalData();
    GameFolder game;
    Messages messages;
    Messages reasons;
    const Messages success = {"Installation successful"};
    // The exact first line given when the slot holds another car, or when the slot lies outside
    // the file.
    const Messages mismatch = {"ERROR: Mod installation failed, error code: 0"};
};

TEST_F(Installer, DataPathIsBelowTheGameFolder) {
    // The folder path ends in a separator; that same character is expected between GLOBAL and the
    // file name.
    const std::string separator(1, game.folder().back());
    EXPECT_EQ(GlobalDataPath(game.folder()), game.folder() + "GLOBAL" + separator + "GlobalB.lzc");
    EXPECT_EQ(GlobalDataBackupPath(game.folder()), game.folder() + "GLOBAL" + separator + "GlobalB.lzc.bak");
}

TEST_F(Installer, WritesOnlyTheSlotAtItsPosition) {
    const struct {
        int32_t slot;
        size_t position;
    } cases[] = {{0, 7101712}, {3, 7108288}};
    // The two positions differ by 6576, which is 3 × 2192, so slot 3 lies at 7101712 + 3 × 2192 =
    // 7108288.
    for (const auto& c : cases) {
        game.WriteData(plain);
        const CarConfig record = FixtureRecord(c.slot, 1);
        ASSERT_TRUE(Install(record, c.slot)) << c.slot;
        EXPECT_EQ(messages, success);
        // One recorded message with an empty remainder after its first line.
        EXPECT_EQ(reasons, Messages{""}) << "a success says no more";
        const Bytes after = game.Data();
        ASSERT_EQ(after.size(), plain.size());
        EXPECT_EQ(0, std::memcmp(after.data() + c.position, record.bytes, CarConfig::size)) << c.slot;
        // The expected file is the fixture with only the record's bytes copied in at the slot's
        // position.
        Bytes expected = plain;
        std::memcpy(expected.data() + c.position, record.bytes, CarConfig::size);
        EXPECT_TRUE(after == expected) << "every other byte is unchanged, slot " << c.slot;
    }
}

TEST_F(Installer, PathsMatchIgnoringLetterCase) {
    game.WriteData(plain);
    CarConfig record = FixtureRecord(2, 1);
    // Replaces the ten characters of the fixture path with the same letters in other cases,
    // leaving whatever follows them in the field untouched.
    std::memcpy(record.bytes + carField::path, "cars\\Car_2", 10);
    ASSERT_TRUE(Install(record, 2));
    EXPECT_EQ(messages, success);
    EXPECT_TRUE(game.Data() == WithSlot(plain, 2, record));
}

// Another car, a path one byte longer or different, slots outside the table: the slot
// "holds another car", nothing is written and no backup is needed.
TEST_F(Installer, SlotHoldingAnotherCarIsNotWritten) {
    CarConfig longer = FixtureRecord(1, 1);
    // Eleven characters: the fixture path plus one more byte, so a prefix match alone would
    // wrongly accept it.
    std::memcpy(longer.bytes + carField::path, "CARS\\CAR_1X", 11);
    const struct {
        const char* what;
        CarConfig record;
        int32_t slot;
    } cases[] = {
        {"another car", FixtureRecord(2, 1), 1},
        {"a longer path", longer, 1},
        {"slot -1", FixtureRecord(0, 1), -1},
        {"slot past the end", FixtureRecord(0, 1), fixtureSlotCount},
        // 2^28 * 2192 wraps to slot 0's position in 32 bits.
        {"slot 2^28", FixtureRecord(0, 1), 1 << 28},
        {"largest slot", FixtureRecord(0, 1), INT32_MAX},
    };
    // Car 0 also lies just before the table, where slot -1 would wrap to.
    const Bytes file = WithSlot(plain, -1, FixtureRecord(0, 0));
    game.WriteData(file);
    for (const auto& c : cases) {
        EXPECT_FALSE(Install(c.record, c.slot)) << c.what;
        EXPECT_EQ(messages, mismatch) << c.what;
        // After every refused case the file is still byte for byte the one written at the start,
        // with no backup beside it.
        EXPECT_TRUE(game.Data() == file) << c.what;
    }
    EXPECT_EQ(game.GlobalFiles(), std::vector<std::string>{"GlobalB.lzc"});
}

// The table's length is recorded nowhere: a slot that ends exactly at the end of the
// file is there, one byte short it holds another car. Packed or not.
TEST_F(Installer, LastSlotEndingAtTheEndOfTheFile) {
    const int32_t last = fixtureSlotCount - 1;
    // End of the last slot. The test file is cut to exactly this size, or to one byte less.
    const size_t end = carSlotTableOffset + (last + 1) * CarConfig::size;
    const CarConfig record = FixtureRecord(last, 1);
    for (const size_t size : {end, end - 1}) {
        // The test file is a prefix of the fixture, so nothing past the table exists in it.
        const Bytes file(plain.begin(), plain.begin() + static_cast<long>(size));
        for (const bool pack : {false, true}) {
            GameFolder fresh;
            fresh.WriteData(pack ? EncodeJdlz(file.data(), file.size()) : file);
            const bool whole = size == end;
            // Only the whole slot is installed; the short file is refused, whether packed or not.
            EXPECT_EQ(InstallInto(fresh, record, last, messages), whole) << size << (pack ? " packed" : "");
            EXPECT_EQ(messages, whole ? success : mismatch) << size << (pack ? " packed" : "");
            EXPECT_TRUE(fresh.Data() == (whole ? WithSlot(file, last, record) : file)) << size << (pack ? " packed" : "");
        }
    }
}

// A path that fills its 128 bytes with no NUL ends there: the car name after it is not
// part of the comparison.
TEST_F(Installer, IdentityCheckStopsAtTheEndOfTheField) {
    const auto withPath = [](size_t length, const char* carName) {
        CarConfig record = FixtureRecord(1, 1);
        // The path field is cleared first, then filled with `length` bytes of 'P'. At full length
        // no NUL is left in the field.
        std::memset(record.bytes + carField::path, 0, carField::pathRoom);
        std::memset(record.bytes + carField::path, 'P', length);
        std::memset(record.bytes + carField::carName, 0, carField::carNameRoom);
        std::memcpy(record.bytes + carField::carName, carName, std::strlen(carName));
        return record;
    };
    // The slot is given a full-length path with car name OLD. Installing NEW with the same path
    // succeeds, so the car name is not compared.
    game.WriteData(WithSlot(plain, 1, withPath(carField::pathRoom, "OLD")));
    EXPECT_TRUE(Install(withPath(carField::pathRoom, "NEW"), 1));
    EXPECT_EQ(messages, success);
    // A path one byte shorter no longer matches the full-length one and is refused.
    EXPECT_FALSE(Install(withPath(carField::pathRoom - 1, "NEW"), 1));
    EXPECT_EQ(messages, mismatch);
}

TEST_F(Installer, PackedFileIsUnpackedAndWrittenInOneCallAfterABackup) {
    game.WriteData(packed);
    const CarConfig record = FixtureRecord(3, 1);
    ASSERT_TRUE(Install(record, 3));
    EXPECT_EQ(messages, success);
    EXPECT_TRUE(game.Data() == WithSlot(plain, 3, record));
    // The backup holds the packed original, not the unpacked form that was then written.
    EXPECT_TRUE(ReadFileBytes(game.BackupPath()) == packed);
    EXPECT_EQ(game.GlobalFiles(), (std::vector<std::string>{"GlobalB.lzc", "GlobalB.lzc.bak"}));
}

TEST_F(Installer, PackedFileStaysUnpackedWhenTheSlotHoldsAnotherCar) {
    game.WriteData(packed);
    EXPECT_FALSE(Install(FixtureRecord(4, 1), 3));
    EXPECT_EQ(messages, mismatch);
    // Even though the slot is refused, the file on disk is now unpacked and a packed backup has
    // been made.
    EXPECT_TRUE(game.Data() == plain);
    EXPECT_TRUE(ReadFileBytes(game.BackupPath()) == packed);
}

TEST_F(Installer, TwiceInARowKeepsTheFirstBackup) {
    game.WriteData(plain);
    const CarConfig first = FixtureRecord(1, 1);
    const CarConfig second = FixtureRecord(1, 2);
    // Installing the same record twice succeeds both times with the same content.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Install(first, 1));
        EXPECT_EQ(messages, success);
        EXPECT_TRUE(game.Data() == WithSlot(plain, 1, first));
    }
    ASSERT_TRUE(Install(second, 1));
    EXPECT_TRUE(game.Data() == WithSlot(plain, 1, second));
    // After three installs the backup is still the plain file as it was before the first one.
    EXPECT_TRUE(ReadFileBytes(game.BackupPath()) == plain) << "the backup is the file before its first change";
}

TEST_F(Installer, ExistingBackupIsNeverOverwritten) {
    game.WriteData(packed);
    const Bytes older = WithSlot(plain, 1, FixtureRecord(1, 7));
    // A backup already present, with contents unlike the current file, must survive the install.
    WriteFileBytes(game.BackupPath(), older);
    ASSERT_TRUE(Install(FixtureRecord(0, 1), 0));
    EXPECT_EQ(ReadFileBytes(game.BackupPath()), older);
}

TEST_F(Installer, RestoreGivesBackTheOriginalBytes) {
    game.WriteData(packed);
    // With no backup yet, the restore reports noBackup and names the backup path.
    EXPECT_EQ(Restore(), RestoreResult::noBackup);
    EXPECT_EQ(messages, Messages{"ERROR: No backup to restore: " + game.BackupPath()});

    // Two installs in different slots; the restore still returns the single packed original.
    ASSERT_TRUE(Install(FixtureRecord(2, 1), 2));
    ASSERT_TRUE(Install(FixtureRecord(4, 1), 4));
    EXPECT_EQ(Restore(), RestoreResult::restored);
    EXPECT_EQ(messages, Messages{"Original file restored: " + game.DataPath()});
    EXPECT_TRUE(game.Data() == packed);
    EXPECT_TRUE(ReadFileBytes(game.BackupPath()) == packed) << "the backup stays";
    EXPECT_EQ(game.GlobalFiles(), (std::vector<std::string>{"GlobalB.lzc", "GlobalB.lzc.bak"}));

    // A read-only data file and a different backup: the failed restore leaves the packed data in
    // place.
    MakeReadOnly(game.DataPath());
    WriteFileBytes(game.BackupPath(), plain);
    EXPECT_EQ(Restore(), RestoreResult::failed);
    EXPECT_EQ(messages, Messages{"ERROR: Failed to restore the file: " + game.DataPath()});
    EXPECT_TRUE(game.Data() == packed);
}

// Every failure shows one message and leaves the file as it was, with no backup and no
// temporary file beside it: a backup is made only once a change is certain.
TEST_F(Installer, FailuresAreReportedAndChangeNothing) {
    // An empty folder string is refused without any message.
    EXPECT_FALSE(InstallCarConfig("", FixtureRecord(0, 1), 0));
    EXPECT_TRUE(TakeMessages().empty()) << "an empty game folder is refused silently";

    // No data file has been written yet, so this reports that the file cannot be processed.
    EXPECT_FALSE(Install(FixtureRecord(0, 1), 0));
    EXPECT_EQ(messages, Messages{"ERROR: Unable to process the file: " + game.DataPath()});

    // Byte 4 set to 1 gives a packed file that the decoder refuses.
    Bytes badVersion = packed;
    badVersion[4] = 1;
    // Selects which target, if any, has every temporary name blocked: the backup's or the data
    // file's.
    enum Blocked { nothing, backupTemporary, dataTemporary };
    const struct {
        const char* what;
        const Bytes* content;  // null: a folder stands where the file should be
        bool readOnly;
        Blocked blocked;
        const char* message;
    } cases[] = {
        {"read-only, unpacked", &plain, true, nothing, "ERROR: Failed to open the file: "},
        {"read-only, packed", &packed, true, nothing, "ERROR: Unable to process the file: "},
        {"packed, cannot be decoded", &badVersion, false, nothing, "ERROR: Unable to process the file: "},
        {"a folder, not a file", nullptr, false, nothing, "ERROR: Unable to process the file: "},
        {"backup impossible, packed", &packed, false, backupTemporary, "ERROR: Failed to back up the file: "},
        {"backup impossible, unpacked", &plain, false, backupTemporary, "ERROR: Failed to back up the file: "},
        {"slot write impossible", &plain, false, dataTemporary, "ERROR: Failed to write the file: "},
        {"unpacked write impossible", &packed, false, dataTemporary, "ERROR: Unable to process the file: "},
    };
    for (const auto& c : cases) {
        GameFolder fresh;
        if (c.content) {
            fresh.WriteData(*c.content);
        } else {
            fs::create_directories(fresh.DataPath());
        }
        // A read-only unpacked file fails at opening, while a read-only packed file is reported as
        // unprocessable; the table expects each message exactly.
        if (c.readOnly) MakeReadOnly(fresh.DataPath());
        std::vector<std::string> files = {"GlobalB.lzc"};
        if (c.blocked != nothing) {
            const std::vector<std::string> blocked =
                Block(c.blocked == backupTemporary ? fresh.BackupPath() : fresh.DataPath());
            files.insert(files.end(), blocked.begin(), blocked.end());
            // Sorted, because the listing is compared in sorted order with the blocked folders
            // mixed in.
            std::sort(files.begin(), files.end());
        }
        EXPECT_FALSE(InstallInto(fresh, FixtureRecord(0, 1), 0, messages)) << c.what;
        EXPECT_EQ(messages, Messages{c.message + fresh.DataPath()}) << c.what;
        // A null content means a folder stands where the file should be; there are no file bytes
        // to compare.
        if (c.content) {
            EXPECT_TRUE(fresh.Data() == *c.content) << c.what;
        }
        EXPECT_EQ(fresh.GlobalFiles(), files) << c.what;
    }
}

}  // namespace
