// Windows file-system services. Replacement is MoveFileExA with write-through, which
// swaps the directory entry in one step; the read-only attribute makes a file
// read-only, as Explorer shows it. Virus scanners, indexers and cloud sync open each
// new file for a moment, and meanwhile Windows refuses to rename, delete or open it:
// those steps are tried again for about two seconds before they count as failed.
#include <windows.h>

#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/file_state.h"
#include "platform/file_system.h"

namespace {

constexpr DWORD retryMilliseconds = 2000;
constexpr DWORD firstPauseMilliseconds = 10;
constexpr DWORD longestPauseMilliseconds = 250;

bool IsReadOnlyOrFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0;
}

// What another program's brief open of `path` looks like. Access denied on a read-only
// file or a folder lasts, so that one is not waited for.
bool IsPassing(DWORD error, const std::string& path) {
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return true;
    if (error != ERROR_ACCESS_DENIED) return false;
    const KeptError kept;
    return !IsReadOnlyOrFolder(path);
}

// Runs `step` until it succeeds, fails for good, or the time is up, with pauses that
// grow from 10 to 250 ms. The error of the last try is kept.
template <typename Step>
bool WithRetries(const std::string& path, Step step) {
    DWORD waited = 0;
    DWORD pause = firstPauseMilliseconds;
    while (!step()) {
        if (waited >= retryMilliseconds || !IsPassing(GetLastError(), path)) return false;
        const KeptError kept;
        Sleep(pause);
        waited += pause;
        pause = std::min(pause * 2, longestPauseMilliseconds);
    }
    return true;
}

// An existing file, opened with retries; INVALID_HANDLE_VALUE when it cannot be.
HANDLE OpenExisting(const std::string& path, DWORD access, DWORD share) {
    HANDLE handle = INVALID_HANDLE_VALUE;
    WithRetries(path, [&] {
        handle = CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        return handle != INVALID_HANDLE_VALUE;
    });
    return handle;
}

}  // namespace


std::FILE* OpenForReading(const std::string& path) {
    // A folder cannot be opened this way (access denied), so it is refused here too.
    const HANDLE handle = OpenExisting(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        const KeptError kept;
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "rb");
    if (!file) {
        const KeptError kept;
        _close(fd);
    }
    return file;
}

std::FILE* CreateNewFile(const std::string& path) {
    const int fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return nullptr;
    std::FILE* file = _fdopen(fd, "wb");
    if (!file) {
        const KeptError kept;
        _close(fd);
        DeleteFileA(path.c_str());
    }
    return file;
}

bool PathExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool FileSize(std::FILE* file, uint64_t& size) {
    const __int64 length = _filelengthi64(_fileno(file));
    if (length < 0) return false;
    size = static_cast<uint64_t>(length);
    return true;
}

bool SeekTo(std::FILE* file, uint64_t position) {
    if (position > static_cast<uint64_t>(INT64_MAX)) return false;
    return _fseeki64(file, static_cast<__int64>(position), SEEK_SET) == 0;
}

// Straight to the handle rather than through msvcrt: a full disk can reach it as a
// WriteFile that succeeds having written nothing (Wine's does so), and msvcrt then
// leaves no Windows error, so the player would hear no cause. The stream is flushed
// first, so that its position and ours agree.
bool WriteToFile(std::FILE* file, const uint8_t* bytes, size_t length) {
    if (std::fflush(file) != 0) return false;
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    while (length > 0) {
        const DWORD piece = static_cast<DWORD>(std::min<size_t>(length, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(handle, bytes, piece, &written, nullptr)) return false;
        if (written == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        bytes += written;
        length -= written;
    }
    return true;
}

bool FlushToDisk(std::FILE* file) { return std::fflush(file) == 0 && _commit(_fileno(file)) == 0; }

bool IsWritableFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) {
        // What opening it for writing would answer.
        SetLastError(ERROR_ACCESS_DENIED);
        errno = EACCES;
        return false;
    }
    // Opening for writing (and closing again) finds missing rights and a game that
    // holds the file open without sharing it; nothing is written.
    const HANDLE handle = OpenExisting(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    if (handle == INVALID_HANDLE_VALUE) return false;
    CloseHandle(handle);
    return true;
}

// The attributes are set by name on the still open file: that needs no sharing from
// its own handle, which keeps writing.
bool CopyPermissions(const std::string& model, std::FILE*, const std::string& path) {
    const DWORD attributes = GetFileAttributesA(model.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    const DWORD kept = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                       FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD wanted = attributes & kept;
    return SetFileAttributesA(path.c_str(), wanted != 0 ? wanted : FILE_ATTRIBUTE_NORMAL) != 0;
}

bool ReplaceAtomically(const std::string& source, const std::string& target, Durability durability) {
    const DWORD flags = MOVEFILE_REPLACE_EXISTING | (durability == Durability::synced ? MOVEFILE_WRITE_THROUGH : 0);
    return WithRetries(target, [&] { return MoveFileExA(source.c_str(), target.c_str(), flags) != 0; });
}

bool RemoveTemporaryFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if ((attributes & FILE_ATTRIBUTE_READONLY) && !ClearReadOnly(path)) return false;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return RemoveDirectoryA(path.c_str()) != 0;
    return WithRetries(path, [&] { return DeleteFileA(path.c_str()) != 0; });
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    const bool separated = !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder + (separated ? "*" : "\\*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &found));
    const KeptError kept;
    FindClose(search);
    return names;
}

unsigned long ProcessId() { return GetCurrentProcessId(); }
