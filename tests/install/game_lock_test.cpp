// Guards what the core promises around its writes on POSIX: while another process holds
// the game's lock, every changing operation waits, then refuses and changes nothing;
// the lock is free again once its holder is killed; a replaced file keeps its mode; and
// a failed write returns its cause for the message.
#include <gtest/gtest.h>

#include <errno.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "install/atomic_file.h"
#include "install/car_installer.h"
#include "install/car_uninstaller.h"
#include "install/game_lock.h"
#include "install/global_data.h"
#include "report/reported_operations.h"
#include "tests/install/game_folder.h"
#include "tests/support/message_recorder.h"

namespace fs = std::filesystem;

namespace {

// A child process that takes the game's lock and keeps it until it is killed.
class LockHolder {
public:
    explicit LockHolder(const std::string& dataPath) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            const GameLock lock(dataPath);
            const char taken = lock.Busy() ? 'n' : 'y';
            static_cast<void>(write(ready[1], &taken, 1));
            for (;;) pause();
        }
        close(ready[1]);
        char taken = 'n';
        held_ = pid_ > 0 && read(ready[0], &taken, 1) == 1 && taken == 'y';
        close(ready[0]);
    }
    ~LockHolder() { Kill(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool Held() const { return held_; }

    // The way a crash ends it: no destructor runs in the child.
    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

mode_t ModeOf(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(GameLock, EveryChangeWaitsThenRefusesWhileAnotherProcessHoldsIt) {
    GameFolder game;
    game.WriteData(PackedFixtureGlobalData());
    const CarConfig record = FixtureRecord(1, 1);
    const std::string busy = "ERROR: Another program is changing the game: " + game.DataPath();
    const struct {
        const char* what;
        std::function<bool()> change;  // true when it went ahead
    } operations[] = {
        {"install", [&] { return InstallCarConfig(game.folder(), record, 1); }},
        {"uninstall", [&] { return UninstallCarConfig(game.folder(), record, 1); }},
        {"restore", [&] { return RestoreGlobalData(game.folder()) != RestoreResult::failed; }},
        {"unpack", [&] { return Unpack(game.DataPath()).outcome.kind != OutcomeKind::busy; }},
    };
    WriteFileBytes(game.BackupPath(), PackedFixtureGlobalData());
    RecordedMessages().clear();
    LockHolder holder(game.DataPath());
    ASSERT_TRUE(holder.Held());
    for (const auto& operation : operations) {
        EXPECT_FALSE(operation.change()) << operation.what;
        const std::vector<std::string> messages = TakeMessageTexts();
        if (std::string(operation.what) != "unpack") {
            ASSERT_EQ(messages.size(), 1u) << operation.what;
            EXPECT_EQ(messages[0].substr(0, messages[0].find('\n')), busy) << operation.what;
            EXPECT_NE(messages[0].find("\n\n"), std::string::npos) << "a reason follows: " << operation.what;
        }
        EXPECT_TRUE(game.Data() == PackedFixtureGlobalData()) << operation.what;
        EXPECT_EQ(game.GlobalFiles(), (std::vector<std::string>{"GlobalB.lzc", "GlobalB.lzc.bak"})) << operation.what;
    }

    holder.Kill();
    EXPECT_TRUE(InstallCarConfig(game.folder(), record, 1)) << "the system frees the lock of a killed holder";
    EXPECT_TRUE(game.Data() == WithSlot(FixtureGlobalData(), 1, record));
}

// A message box may stay open as long as the player likes: every outcome is shown with
// the lock already free, so another window or script need not wait for the player.
TEST(GameLock, IsFreeWhileTheOutcomeIsShown) {
    GameFolder game;
    game.WriteData(PackedFixtureGlobalData());
    const CarConfig record = FixtureRecord(1, 1);
    std::vector<std::string> heldAt;
    RecordedMessages().clear();
    WhileShowingMessage() = [&] {
        const LockFileHandle probe = OpenLockFile(game.DataPath() + ".lock");
        const bool free = probe != noLockFile && TryLockFile(probe) == LockAttempt::taken;
        if (probe != noLockFile) CloseLockFile(probe);
        if (!free) heldAt.push_back(FirstLine(RecordedMessages().back().text));
    };
    EXPECT_TRUE(InstallCarConfig(game.folder(), record, 1));
    EXPECT_FALSE(InstallCarConfig(game.folder(), FixtureRecord(2, 1), 1)) << "another car";
    EXPECT_TRUE(UninstallCarConfig(game.folder(), record, 1));
    EXPECT_EQ(RestoreGlobalData(game.folder()), RestoreResult::restored);
    WhileShowingMessage() = nullptr;
    EXPECT_EQ(TakeMessageTexts().size(), 4u);
    EXPECT_TRUE(heldAt.empty()) << heldAt.front();
}

// Modes no new file gets by default: the replaced file and the backup keep them.
TEST(AtomicFile, ReplacedFileKeepsItsModeAndBackupTakesIt) {
    for (const mode_t mode : {mode_t{0640}, mode_t{0604}}) {
        GameFolder game;
        game.WriteData(PackedFixtureGlobalData());
        ASSERT_EQ(chmod(game.DataPath().c_str(), mode), 0);
        ASSERT_TRUE(InstallCarConfig(game.folder(), FixtureRecord(2, 1), 2));
        EXPECT_EQ(ModeOf(game.DataPath()), mode);
        EXPECT_EQ(ModeOf(game.BackupPath()), mode);
        ASSERT_TRUE(InstallCarConfig(game.folder(), FixtureRecord(2, 2), 2));
        EXPECT_EQ(ModeOf(game.DataPath()), mode) << "a slot write keeps it too";
        TakeMessageTexts();
    }
}

// The caller turns the cause into the reason it shows, so it must be the failing
// step's, not one of the cleanup after it.
TEST(AtomicFile, FailedWriteReturnsItsCause) {
    GameFolder game;
    game.WriteData(FixtureGlobalData());
    const uint8_t byte = 0;
    const struct {
        const char* what;
        std::function<SystemError()> write;
        int cause;
    } cases[] = {
        {"folder missing", [&] { return WriteFileAtomically(game.folder() + "missing/file", &byte, 1); }, ENOENT},
        {"source missing", [&] { return CopyFileAtomically(game.folder() + "missing", game.DataPath()); }, ENOENT},
        {"source is a folder", [&] { return CopyFileAtomically(game.folder() + "GLOBAL", game.DataPath()); }, EISDIR},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.write().code, static_cast<unsigned long>(c.cause)) << c.what;
        EXPECT_EQ(game.GlobalFiles(), std::vector<std::string>{"GlobalB.lzc"}) << c.what;
    }
}

}  // namespace
