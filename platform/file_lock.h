// An exclusive lock on a lock file, so that two programs never change one game at the
// same time. The system drops the lock when the process ends however it ends, so no
// crash leaves it held; the lock file itself may stay.
#pragma once

#include <cstdint>
#include <string>

// An open lock file: a descriptor on POSIX, a HANDLE on Windows; noLockFile when none.
using LockFileHandle = intptr_t;
constexpr LockFileHandle noLockFile = -1;

// Opens `path` for locking, creating it when missing (a lock file that is read-only
// still serves). noLockFile when it cannot be opened.
LockFileHandle OpenLockFile(const std::string& path);

// Takes the exclusive lock without waiting. `held`: another open of the file holds it.
// `failed`: the file system offers no lock; the operation then goes on unlocked, and
// its own writes fail with their own causes where the folder takes none.
enum class LockAttempt { taken, held, failed };
LockAttempt TryLockFile(LockFileHandle lockFile);

// Closes the file, which releases its lock.
void CloseLockFile(LockFileHandle lockFile);

// Waits between two tries of the lock.
void PauseMilliseconds(unsigned milliseconds);

