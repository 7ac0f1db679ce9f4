// Waiting is a bounded poll: the lock is tried with growing pauses for about five
// seconds, long enough for another install to finish, short enough that a player
// whose other window shows a message box soon learns why nothing happens.
#include "install/game_lock.h"

#include <algorithm>

#include "install/atomic_file.h"
#include "install/journal.h"

namespace {

constexpr unsigned lockWaitMilliseconds = 5000;
constexpr unsigned firstPauseMilliseconds = 25;
constexpr unsigned longestPauseMilliseconds = 250;

}  // namespace

GameLock::GameLock(const std::string& dataPath) {
    file_ = OpenLockFile(dataPath + ".lock");
    if (file_ == noLockFile) return;
    unsigned waited = 0;
    unsigned pause = firstPauseMilliseconds;
    LockAttempt attempt;
    while ((attempt = TryLockFile(file_)) == LockAttempt::held && waited < lockWaitMilliseconds) {
        PauseMilliseconds(pause);
        waited += pause;
        pause = std::min(pause * 2, longestPauseMilliseconds);
    }
    if (attempt != LockAttempt::taken) {
        busy_ = attempt == LockAttempt::held;
        CloseLockFile(file_);
        file_ = noLockFile;
        return;
    }
    // No run of ours can be writing now, so every temporary file of ours is a leftover.
    RemoveStaleTemporaryFiles(dataPath);
    RemoveStaleTemporaryFiles(dataPath + ".bak");
    RemoveStaleTemporaryFiles(JournalPath(dataPath));
    RemoveStaleTemporaryFiles(IndexPath(dataPath));
}

GameLock::~GameLock() {
    if (file_ != noLockFile) CloseLockFile(file_);
}
