// flock rather than fcntl locks: a flock belongs to the open file, so closing some
// other descriptor of the same file in this process cannot drop it.
#include "platform/file_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

LockFileHandle OpenLockFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    return fd < 0 ? noLockFile : fd;
}

LockAttempt TryLockFile(LockFileHandle lockFile) {
    int result;
    do {
        result = flock(static_cast<int>(lockFile), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return LockAttempt::taken;
    return errno == EWOULDBLOCK || errno == EAGAIN ? LockAttempt::held : LockAttempt::failed;
}

void CloseLockFile(LockFileHandle lockFile) { close(static_cast<int>(lockFile)); }

void PauseMilliseconds(unsigned milliseconds) {
    timespec pause = {static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

