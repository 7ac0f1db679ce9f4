// LockFileEx on the first byte of the lock file; locking past the end of a file is
// allowed, so the file stays empty. Others may open it (to wait for their turn) but
// never delete it while it is open.
#include <windows.h>

#include "platform/file_lock.h"

LockFileHandle OpenLockFile(const std::string& path) {
    const HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return handle == INVALID_HANDLE_VALUE ? noLockFile : reinterpret_cast<LockFileHandle>(handle);
}

LockAttempt TryLockFile(LockFileHandle lockFile) {
    OVERLAPPED at = {};
    if (LockFileEx(reinterpret_cast<HANDLE>(lockFile), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                   &at)) {
        return LockAttempt::taken;
    }
    // A held lock may also come back as ERROR_IO_PENDING.
    const DWORD error = GetLastError();
    return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? LockAttempt::held : LockAttempt::failed;
}

void CloseLockFile(LockFileHandle lockFile) { CloseHandle(reinterpret_cast<HANDLE>(lockFile)); }

void PauseMilliseconds(unsigned milliseconds) { Sleep(milliseconds); }

