// One change at a time per game: every operation that changes GlobalB.lzc or its
// backup holds this lock from its first read to its last write, so two programs (two
// windows, or a window and a script) never decide on the same old file. Operations
// return their outcome after the lock's scope, so that a message box never holds it.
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

    // True when another program held the lock all the while: change nothing.
    bool Busy() const { return busy_; }

private:
    LockFileHandle file_ = noLockFile;
    bool busy_ = false;
};
