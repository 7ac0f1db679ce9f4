// Guards the backup's trust and the reasons in the messages: restore, uninstall and
// install use GlobalB.lzc.bak only when it is a whole game file and otherwise refuse,
// changing nothing; every failure keeps its first line and says why after a blank line;
// unpack keeps the packed original; a restored file is writable. On Windows: the
// reasons from the real Windows error path and the note about the VirtualStore copy.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "codec/jdlz_encoder.h"
#include "install/backup.h"
#include "install/car_installer.h"
#include "install/slot_table.h"
#include "install/car_uninstaller.h"
#include "install/game_state.h"
#include "install/global_data.h"
#include "report/reported_operations.h"
#include "tests/install/game_folder.h"
#include "tests/support/message_recorder.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

// What the window's "Restore original game" button waits for.
bool UsableBackup(const std::string& gameFolder) {
    return !gameFolder.empty() && ReadGameState(gameFolder, false).backup == BackupState::usable;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The one message shown since the last call.
std::string TakeMessage() {
    const std::vector<std::string> texts = TakeMessageTexts();
    return texts.size() == 1 ? texts[0] : "(" + std::to_string(texts.size()) + " messages)";
}

Bytes RandomBytes(size_t length) {
    Bytes bytes(length);
    uint32_t state = 2463534242u;
    for (uint8_t& b : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        b = static_cast<uint8_t>(state);
    }
    return bytes;
}

Bytes Cut(const Bytes& bytes, size_t length) { return Bytes(bytes.begin(), bytes.begin() + static_cast<long>(length)); }

class Backups : public ::testing::Test {
protected:
    void SetUp() override { RecordedMessages().clear(); }

    const Bytes& plain = FixtureGlobalData();
    const Bytes& packed = PackedFixtureGlobalData();
    const CarConfig installedCar = FixtureRecord(2, 1);
};

// A .bak that is no whole game file: restore, uninstall and install all refuse, say why,
// and leave the game file and the .bak as they were; the button that offers a restore
// stays off.
TEST_F(Backups, BackupThatIsNoWholeGameFileIsNeverTrusted) {
    Bytes damaged = packed;
    damaged[4] = 1;
    const Bytes cutPlain = Cut(plain, carSlotTableOffset - 10);
    const struct {
        const char* what;
        bool folder;  // a folder stands in its place
        Bytes content;
        const char* why;
    } backups[] = {
        {"a folder", true, {}, "is a folder"},
        {"0 bytes", false, {}, "is empty"},
        {"1000 random bytes", false, RandomBytes(1000), "too short"},
        {"cut before the slot table", false, cutPlain, "too short"},
        {"packed, cut before the slot table", false, EncodeJdlz(cutPlain.data(), cutPlain.size()), "too short"},
        {"packed, damaged", false, damaged, "cannot be decoded"},
    };
    const Bytes game = WithSlot(plain, 2, installedCar);
    const std::function<std::string(GameFolder&)> operations[] = {
        [](GameFolder& g) {
            EXPECT_EQ(RestoreGlobalData(g.folder()), RestoreResult::failed);
            return "ERROR: Unable to process the file: " + g.BackupPath();
        },
        [this](GameFolder& g) {
            EXPECT_FALSE(UninstallCarConfig(g.folder(), installedCar, 2));
            return "ERROR: Unable to process the file: " + g.BackupPath();
        },
        [](GameFolder& g) {
            EXPECT_FALSE(InstallCarConfig(g.folder(), FixtureRecord(3, 1), 3));
            return "ERROR: Failed to back up the file: " + g.DataPath();
        },
    };
    for (const auto& b : backups) {
        for (size_t op = 0; op < 3; ++op) {
            SCOPED_TRACE(std::string(b.what) + ", operation " + std::to_string(op));
            GameFolder fresh;
            fresh.WriteData(game);
            if (b.folder) {
                fs::create_directories(fresh.BackupPath());
            } else {
                WriteFileBytes(fresh.BackupPath(), b.content);
            }
            EXPECT_FALSE(UsableBackup(fresh.folder()));
            const std::string firstLine = operations[op](fresh);
            const std::string message = TakeMessage();
            EXPECT_EQ(FirstLine(message), firstLine);
            EXPECT_TRUE(Contains(ReasonOf(message), b.why)) << message;
            EXPECT_TRUE(fresh.Data() == game);
            if (b.folder) {
                EXPECT_TRUE(fs::is_directory(fresh.BackupPath()));
            } else {
                EXPECT_TRUE(ReadFileBytes(fresh.BackupPath()) == b.content);
            }
            EXPECT_EQ(fresh.GlobalFiles(), (std::vector<std::string>{"GlobalB.lzc", "GlobalB.lzc.bak"}));
        }
    }

    // A whole one, packed or not, longer or shorter than the game file now: of another
    // game file, kept and not compared with. Restore, uninstall and install refuse,
    // saying so; the whole file still goes back when asked.
    const Bytes longer = [&] {
        Bytes bytes = game;
        bytes.resize(bytes.size() + 500, 0x5A);
        return bytes;
    }();
    const struct {
        const Bytes* backup;
        Bytes now;
    } replaced[] = {{&packed, Cut(game, game.size() - 500)}, {&plain, Cut(game, game.size() - 500)}, {&plain, longer}};
    for (const auto& r : replaced) {
        GameFolder fresh;
        fresh.WriteData(r.now);
        WriteFileBytes(fresh.BackupPath(), *r.backup);
        EXPECT_EQ(ReadGameState(fresh.folder(), false).backup, BackupState::otherGame);
        const std::function<bool()> refused[] = {
            [&] { return RestoreGlobalData(fresh.folder()) == RestoreResult::noBackup; },
            [&] { return !UninstallSlot(fresh.folder(), 2); },
            [&] { return !InstallCarConfig(fresh.folder(), FixtureRecord(3, 1), 3); },
        };
        for (const auto& operation : refused) {
            EXPECT_TRUE(operation());
            EXPECT_TRUE(Contains(TakeMessage(), "The game file was replaced since the backup was made"));
        }
        EXPECT_TRUE(fresh.Data() == r.now);
        EXPECT_EQ(RestoreGame(fresh.folder(), true).kind, OutcomeKind::done);
        EXPECT_TRUE(fresh.Data() == *r.backup);
    }
    GameFolder none;
    none.WriteData(game);
    EXPECT_FALSE(UsableBackup(none.folder()));
    EXPECT_FALSE(UsableBackup(""));
}

// The game file missing and a read-only backup: the restored game file can be changed
// again.
// The backup is named by its whole file name, with a folder or without one (a command
// run inside GLOBAL once lost the first letter: "lobalB.lzc.bak").
TEST(BackupReasons, NameTheWholeFileName) {
    Backup empty;
    empty.state = BackupState::empty;
    for (const std::string& path : {std::string("GlobalB.lzc.bak"), GameFolder().BackupPath()}) {
        const std::string reason = BackupReason(path, empty, 0);
        EXPECT_EQ(reason.rfind("The backup \"GlobalB.lzc.bak\" is empty", 0), 0u) << reason;
    }
}

TEST_F(Backups, RestoreFromAReadOnlyBackupGivesAWritableGameFile) {
    GameFolder game;
    WriteFileBytes(game.BackupPath(), packed);
    MakeReadOnly(game.BackupPath());
    EXPECT_EQ(RestoreGlobalData(game.folder()), RestoreResult::restored);
    EXPECT_EQ(FirstLine(TakeMessage()), "Original file restored: " + game.DataPath());
    EXPECT_TRUE(game.Data() == packed);
    const fs::perms permissions = fs::status(game.DataPath()).permissions();
    EXPECT_NE(permissions & fs::perms::owner_write, fs::perms::none);
    EXPECT_TRUE(InstallCarConfig(game.folder(), installedCar, 2));
    EXPECT_EQ(TakeMessage(), "Installation successful");
}

TEST_F(Backups, UnpackKeepsThePackedOriginalForRestore) {
    GameFolder game;
    game.WriteData(packed);
    const Unpacked unpacked = Unpack(game.DataPath());
    EXPECT_EQ(unpacked.code, UnpackCode::done);
    EXPECT_EQ(unpacked.outcome.message, "");
    EXPECT_TRUE(game.Data() == plain);
    ASSERT_TRUE(InstallCarConfig(game.folder(), installedCar, 2));
    EXPECT_TRUE(ReadFileBytes(game.BackupPath()) == packed) << "the install keeps the backup unpack made";
    EXPECT_EQ(RestoreGlobalData(game.folder()), RestoreResult::restored);
    EXPECT_TRUE(game.Data() == packed);

    // No usable backup, no unpacking: the packed file stays as it was.
    GameFolder blocked;
    blocked.WriteData(packed);
    fs::create_directories(blocked.BackupPath());
    const Unpacked refused = Unpack(blocked.DataPath());
    EXPECT_EQ(refused.code, UnpackCode::cannotReplace);
    EXPECT_TRUE(Contains(refused.outcome.message, "is a folder")) << refused.outcome.message;
    EXPECT_TRUE(blocked.Data() == packed);
}

// The slot, the car in it (name and path) and the car the mod is for.
TEST_F(Backups, RefusedSlotNamesBothCars) {
    GameFolder game;
    game.WriteData(plain);
    CarConfig mod = FixtureRecord(4, 1);
    std::memcpy(mod.bytes + carField::carName, "Kestrel", 8);
    const struct {
        int32_t slot;
        std::vector<std::string> parts;
    } cases[] = {
        {1, {"Slot 1 holds \"Fixture\" (path CARS\\CAR_1)", "\"Kestrel\" (path CARS\\CAR_4)"}},
        {fixtureSlotCount, {"ends before slot 5", "\"Kestrel\" (path CARS\\CAR_4)"}},
        {-1, {"slot -1, which does not exist", "\"Kestrel\" (path CARS\\CAR_4)"}},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(InstallCarConfig(game.folder(), mod, c.slot));
        const std::string message = TakeMessage();
        EXPECT_EQ(FirstLine(message), "ERROR: Mod installation failed, error code: 0");
        for (const std::string& part : c.parts) EXPECT_TRUE(Contains(ReasonOf(message), part)) << message;
    }

    WriteFileBytes(game.BackupPath(), plain);
    EXPECT_FALSE(UninstallCarConfig(game.folder(), mod, 1));
    const std::string message = TakeMessage();
    EXPECT_EQ(FirstLine(message), "ERROR: The car of this configuration is not in slot 1: " + game.DataPath());
    EXPECT_TRUE(Contains(ReasonOf(message), "Slot 1 holds \"Fixture\" (path CARS\\CAR_1)")) << message;
    EXPECT_TRUE(Contains(ReasonOf(message), "\"Kestrel\" (path CARS\\CAR_4)")) << message;
}

// What the player did wrong or what went wrong with the game file, each with its own
// reason after the unchanged first line; nothing changes.
TEST_F(Backups, EachFailureSaysWhy) {
    Bytes damaged = packed;
    damaged[4] = 1;
    enum Setup { noGlobalFolder, missing, content, folder, tooLong };
    const struct {
        const char* what;
        Setup setup;
        Bytes content;
        bool readOnly;
        const char* firstLine;
        const char* why;
    } cases[] = {
        {"the wrong folder picked", noGlobalFolder, {}, false, "ERROR: Unable to process the file: ",
         "no \"GLOBAL\" folder"},
        {"GlobalB.lzc missing", missing, {}, false, "ERROR: Unable to process the file: ", "is not in its folder"},
        {"empty", content, {}, false, "ERROR: Unable to process the file: ", "is empty"},
        {"damaged", content, damaged, false, "ERROR: Unable to process the file: ", "cannot be decoded"},
        {"a folder in its place", folder, {}, false, "ERROR: Unable to process the file: ", "is a folder"},
        {"read-only, unpacked", content, plain, true, "ERROR: Failed to open the file: ", "is read-only"},
        {"read-only, packed", content, packed, true, "ERROR: Unable to process the file: ", "is read-only"},
        {"a path too long", tooLong, {}, false, "ERROR: Unable to process the file: ", "path of the file is too long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameFolder game;
        // A folder name longer than any system takes, where the game folder should be.
        const std::string gameFolder =
            c.setup == tooLong ? game.folder() + std::string(300, 'n') + game.folder().back() : game.folder();
        if (c.setup == noGlobalFolder) fs::remove_all(fs::path(game.DataPath()).parent_path());
        if (c.setup == folder) fs::create_directories(game.DataPath());
        if (c.setup == content) game.WriteData(c.content);
        if (c.readOnly) MakeReadOnly(game.DataPath());
        EXPECT_FALSE(InstallCarConfig(gameFolder, installedCar, 2));
        const std::string message = TakeMessage();
        EXPECT_EQ(FirstLine(message), c.firstLine + GlobalDataPath(gameFolder));
        EXPECT_TRUE(Contains(ReasonOf(message), c.why)) << message;
        if (c.setup == content) {
            EXPECT_TRUE(game.Data() == c.content);
        }
        EXPECT_FALSE(fs::exists(game.BackupPath()));
    }
}

#ifdef _WIN32
// The game holds its file open without sharing it: Windows' own error reaches the
// message, with the advice to close the game.
TEST_F(Backups, FileHeldOpenByTheGameSaysCloseTheGame) {
    for (const Bytes* content : {&plain, &packed}) {
        GameFolder game;
        game.WriteData(*content);
        const HANDLE held = CreateFileA(game.DataPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        EXPECT_FALSE(InstallCarConfig(game.folder(), installedCar, 2));
        CloseHandle(held);
        const std::string message = TakeMessage();
        EXPECT_EQ(FirstLine(message), "ERROR: Unable to process the file: " + game.DataPath());
        EXPECT_TRUE(Contains(ReasonOf(message), "Close the game")) << message;
        EXPECT_TRUE(game.Data() == *content);
        EXPECT_EQ(game.GlobalFiles(), std::vector<std::string>{"GlobalB.lzc"});
    }
}

// A per-user copy in %LOCALAPPDATA%\VirtualStore: every change says where it is.
TEST_F(Backups, VirtualStoreCopyIsNamedAfterEveryChange) {
    GameFolder game;
    game.WriteData(plain);
    char localAppData[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA("LOCALAPPDATA", localAppData, sizeof localAppData);
    ASSERT_GT(length, 0u);
    char full[MAX_PATH] = {};
    ASSERT_GT(GetFullPathNameA(game.DataPath().c_str(), sizeof full, full, nullptr), 2u);
    const std::string copy = std::string(localAppData) + "\\VirtualStore" + (full + 2);
    fs::create_directories(fs::path(copy).parent_path());
    WriteFileBytes(copy, plain);

    EXPECT_TRUE(InstallCarConfig(game.folder(), installedCar, 2));
    std::string message = TakeMessage();
    EXPECT_EQ(FirstLine(message), "Installation successful");
    EXPECT_TRUE(Contains(ReasonOf(message), copy)) << message;
    EXPECT_TRUE(Contains(ReasonOf(message), "Remove or rename that copy")) << message;

    EXPECT_TRUE(UninstallCarConfig(game.folder(), installedCar, 2));
    message = TakeMessage();
    EXPECT_EQ(FirstLine(message), "Uninstallation successful");
    EXPECT_TRUE(Contains(ReasonOf(message), copy)) << message;

    EXPECT_EQ(RestoreGlobalData(game.folder()), RestoreResult::restored);
    message = TakeMessage();
    EXPECT_EQ(FirstLine(message), "Original file restored: " + game.DataPath());
    EXPECT_TRUE(Contains(ReasonOf(message), copy)) << message;

    fs::remove(copy);
    EXPECT_TRUE(InstallCarConfig(game.folder(), installedCar, 2));
    EXPECT_EQ(TakeMessage(), "Installation successful") << "no copy, no note";
}
#endif

}  // namespace
