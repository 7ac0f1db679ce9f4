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

// What one change did in a child process of its own: whether it went ahead, and the
// messages it showed.
struct ChildChange {
    bool reported = false;
    bool wentAhead = false;
    std::vector<std::string> messages;
};

// A started child: its process and the pipe that brings back its ChildChange, a '1'
// or '0' and then each message ending in a NUL.
struct ChildRun {
    pid_t pid = -1;
    int channel = -1;
};

ChildRun StartChildChange(const std::function<bool()>& change) {
    int channel[2];
    if (pipe(channel) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(channel[0]);
        RecordedMessages().clear();
        std::string report(1, change() ? '1' : '0');
        for (const std::string& text : TakeMessageTexts()) report += text + '\0';
        for (size_t sent = 0; sent < report.size();) {
            const ssize_t n = write(channel[1], report.data() + sent, report.size() - sent);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(channel[1]);
    return {pid, channel[0]};
}

ChildChange FinishChildChange(const ChildRun& run) {
    std::string report;
    char buffer[512];
    ssize_t n;
    while (run.channel >= 0 && (n = read(run.channel, buffer, sizeof buffer)) > 0) {
        report.append(buffer, static_cast<size_t>(n));
    }
    if (run.channel >= 0) close(run.channel);
    if (run.pid > 0) waitpid(run.pid, nullptr, 0);
    ChildChange result;
    if (report.empty()) return result;
    result.reported = true;
    result.wentAhead = report[0] == '1';
    for (size_t at = 1; at < report.size();) {
        const size_t end = report.find('\0', at);
        result.messages.push_back(report.substr(at, end - at));
        at = end == std::string::npos ? report.size() : end + 1;
    }
    return result;
}

// The changes wait out the lock's bound side by side, each in a process of its own, as
// programs started together would.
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
    LockHolder holder(game.DataPath());
    ASSERT_TRUE(holder.Held());
    std::vector<ChildRun> runs;
    for (const auto& operation : operations) runs.push_back(StartChildChange(operation.change));
    for (size_t i = 0; i < runs.size(); ++i) {
        const char* what = operations[i].what;
        const ChildChange result = FinishChildChange(runs[i]);
        EXPECT_TRUE(result.reported) << what;
        EXPECT_FALSE(result.wentAhead) << what;
        if (std::string(what) != "unpack") {
            EXPECT_EQ(result.messages.size(), 1u) << what;
            if (result.messages.empty()) continue;
            EXPECT_EQ(result.messages[0].substr(0, result.messages[0].find('\n')), busy) << what;
            EXPECT_NE(result.messages[0].find("\n\n"), std::string::npos) << "a reason follows: " << what;
        }
    }
    EXPECT_TRUE(game.Data() == PackedFixtureGlobalData());
    EXPECT_EQ(game.GlobalFiles(), (std::vector<std::string>{"GlobalB.lzc", "GlobalB.lzc.bak"}));

    holder.Kill();
    RecordedMessages().clear();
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
