// One change at a time per game: every operation that changes GlobalB.lzc or its
// backup holds this lock from its first read to its last write, so two programs (two
// windows, or a window and a script) never decide on the same old file.
#pragma once

#include <string>

#include "platform/file_lock.h"

class GameLock {
public:
    // Locks dataPath + ".lock", waiting a few seconds while another program holds it.
    // Once locked, removes what dead runs left: temporary files beside the data file
    // and its backup. Where no lock can be had at all (no such folder, no right to
    // create a file there, no locks on that file system) the operation goes on
    // unlocked; it cannot write there either, and its own failure says why.
    explicit GameLock(const std::string& dataPath);
    ~GameLock();
    GameLock(const GameLock&) = delete;
    GameLock& operator=(const GameLock&) = delete;

    // True when another program held the lock all the while: change nothing. The error
    // left is the lock's (see LockWasHeld).
    bool Busy() const { return busy_; }

    // Unlocks before the end of the scope; nothing may be changed afterwards.
    void Release();

private:
    LockFileHandle file_ = noLockFile;
    bool busy_ = false;
};

// Shows an operation's outcome, its last act, once the lock this thread holds (if any)
// is released: the message box may stay open as long as the player likes, and another
// window or script must not wait for it meanwhile.
void ShowOutcome(const std::string& text);

// Shows that another program is changing the game at `dataPath`; returns false.
bool ReportGameBusy(const std::string& dataPath);
