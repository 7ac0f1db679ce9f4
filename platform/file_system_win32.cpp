// Windows file-system services. Replacement is MoveFileExA with write-through, which
// swaps the directory entry in one step; the read-only attribute makes a file
// read-only, as Explorer shows it. Virus scanners, indexers and cloud sync open each
// new file for a moment, and meanwhile Windows refuses to rename, delete or open it:
// those steps are tried again for about two seconds before they count as failed. File
// attributes are what Explorer shows the player: the read-only box in Properties is
// FILE_ATTRIBUTE_READONLY. Path names, file states, the per-user store and the
// permissions of new files live here too.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/default_permissions.h"
#include "platform/file_state.h"
#include "platform/file_system.h"
#include "platform/path_names.h"
#include "platform/virtual_store.h"

namespace {

constexpr DWORD retryMilliseconds = 2000;
constexpr DWORD firstPauseMilliseconds = 10;
constexpr DWORD longestPauseMilliseconds = 250;

constexpr SystemError none{};

// GetLastError() of the call that has just failed; one that left none is a general
// failure.
SystemError LastError() {
    const DWORD error = GetLastError();
    return SystemError{error != ERROR_SUCCESS ? error : ERROR_GEN_FAILURE};
}

bool IsReadOnlyOrFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0;
}

// What another program's brief open of `path` looks like. Access denied on a read-only
// file or a folder lasts, so that one is not waited for.
bool IsPassing(DWORD error, const std::string& path) {
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return true;
    return error == ERROR_ACCESS_DENIED && !IsReadOnlyOrFolder(path);
}

// Runs `step` until it succeeds, fails for good, or the time is up, with pauses that
// grow from 10 to 250 ms. The error of the last try is the result.
template <typename Step>
SystemError WithRetries(const std::string& path, Step step) {
    DWORD waited = 0;
    DWORD pause = firstPauseMilliseconds;
    while (!step()) {
        const SystemError cause = LastError();
        if (waited >= retryMilliseconds || !IsPassing(cause.code, path)) return cause;
        Sleep(pause);
        waited += pause;
        pause = std::min(pause * 2, longestPauseMilliseconds);
    }
    return none;
}

// An existing file, opened with retries; INVALID_HANDLE_VALUE and the cause when it
// cannot be.
HANDLE OpenExisting(const std::string& path, DWORD access, DWORD share, SystemError& error) {
    HANDLE handle = INVALID_HANDLE_VALUE;
    error = WithRetries(path, [&] {
        handle = CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        return handle != INVALID_HANDLE_VALUE;
    });
    return handle;
}

}  // namespace

OpenedFile OpenForReading(const std::string& path) {
    // A folder cannot be opened this way (access denied), so it is refused here too.
    SystemError error;
    const HANDLE handle = OpenExisting(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, error);
    if (handle == INVALID_HANDLE_VALUE) return {nullptr, error};
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        const SystemError cause = LastError();
        CloseHandle(handle);
        return {nullptr, cause};
    }
    File file(_fdopen(fd, "rb"));
    if (!file) {
        const SystemError cause = LastError();
        _close(fd);
        return {nullptr, cause};
    }
    return {std::move(file), none};
}

OpenedFile CreateNewFile(const std::string& path) {
    const int fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return {nullptr, LastError()};
    File file(_fdopen(fd, "wb"));
    if (!file) {
        const SystemError cause = LastError();
        _close(fd);
        DeleteFileA(path.c_str());
        return {nullptr, cause};
    }
    return {std::move(file), none};
}

bool PathExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

SystemError FileSize(std::FILE* file, uint64_t& size) {
    const __int64 length = _filelengthi64(_fileno(file));
    if (length < 0) return LastError();
    size = static_cast<uint64_t>(length);
    return none;
}

SystemError SeekTo(std::FILE* file, uint64_t position) {
    if (position > static_cast<uint64_t>(INT64_MAX)) return SystemError{ERROR_NEGATIVE_SEEK};
    return _fseeki64(file, static_cast<__int64>(position), SEEK_SET) == 0 ? none : LastError();
}

SystemError ReadFromFile(std::FILE* file, uint8_t* to, size_t room, size_t& got) {
    got = std::fread(to, 1, room, file);
    return std::ferror(file) == 0 ? none : LastError();
}

SystemError CloseFile(File file) { return std::fclose(file.release()) == 0 ? none : LastError(); }

// Straight to the handle rather than through msvcrt: a full disk can reach it as a
// WriteFile that succeeds having written nothing (Wine's does so), and msvcrt then
// leaves no Windows error, so the player would hear no cause. The stream is flushed
// first, so that its position and ours agree.
SystemError WriteToFile(std::FILE* file, const uint8_t* bytes, size_t length) {
    if (std::fflush(file) != 0) return LastError();
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    while (length > 0) {
        const DWORD piece = static_cast<DWORD>(std::min<size_t>(length, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(handle, bytes, piece, &written, nullptr)) return LastError();
        if (written == 0) return SystemError{ERROR_DISK_FULL};
        bytes += written;
        length -= written;
    }
    return none;
}

SystemError FlushToDisk(std::FILE* file) {
    return std::fflush(file) == 0 && _commit(_fileno(file)) == 0 ? none : LastError();
}

SystemError WritableFileError(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return LastError();
    // What opening it for writing would answer.
    if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) return SystemError{ERROR_ACCESS_DENIED};
    // Opening for writing (and closing again) finds missing rights and a game that
    // holds the file open without sharing it; nothing is written.
    SystemError error;
    const HANDLE handle =
        OpenExisting(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, error);
    if (handle == INVALID_HANDLE_VALUE) return error;
    CloseHandle(handle);
    return none;
}

// The attributes are set by name on the still open file: that needs no sharing from
// its own handle, which keeps writing.
SystemError CopyPermissions(const std::string& model, std::FILE*, const std::string& path) {
    const DWORD attributes = GetFileAttributesA(model.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return LastError();
    const DWORD kept = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                       FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD wanted = attributes & kept;
    return SetFileAttributesA(path.c_str(), wanted != 0 ? wanted : FILE_ATTRIBUTE_NORMAL) != 0 ? none : LastError();
}

SystemError ReplaceAtomically(const std::string& source, const std::string& target, Durability durability) {
    const DWORD flags = MOVEFILE_REPLACE_EXISTING | (durability == Durability::synced ? MOVEFILE_WRITE_THROUGH : 0);
    return WithRetries(target, [&] { return MoveFileExA(source.c_str(), target.c_str(), flags) != 0; });
}

SystemError MakeFolder(const std::string& path) {
    if (CreateDirectoryA(path.c_str(), nullptr)) return none;
    const SystemError cause = LastError();
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? none : cause;
}

SystemError RemoveTemporaryFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return LastError();
    if ((attributes & FILE_ATTRIBUTE_READONLY) && !ClearReadOnly(path)) return LastError();
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return RemoveDirectoryA(path.c_str()) != 0 ? none : LastError();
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
    FindClose(search);
    return names;
}

unsigned long ProcessId() { return GetCurrentProcessId(); }

// A file created on Windows inherits its folder's access rights, which is what any new
// file of the user's gets; there is nothing to change.
SystemError ApplyDefaultPermissions(const std::string&) { return none; }

PathKind KindOfPath(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::missing;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::folder;
    return (attributes & FILE_ATTRIBUTE_DEVICE) ? PathKind::other : PathKind::file;
}

bool IsMarkedReadOnly(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool ClearReadOnly(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if ((attributes & FILE_ATTRIBUTE_READONLY) == 0) return true;
    const DWORD cleared = attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
    return SetFileAttributesA(path.c_str(), cleared != 0 ? cleared : FILE_ATTRIBUTE_NORMAL) != 0;
}

bool IsPathTooLong(const std::string& path) { return path.size() >= MAX_PATH; }

char NativeSeparator() { return '\\'; }

bool EndsInSeparator(const std::string& path) {
    // Walked from the start: only there is it known which bytes begin a character.
    size_t last = 0;
    size_t at = 0;
    while (at < path.size()) {
        last = at;
        at += IsDBCSLeadByte(static_cast<BYTE>(path[at])) && at + 1 < path.size() ? 2 : 1;
    }
    if (path.empty() || at - last != 1) return false;
    return path[last] == '\\' || path[last] == '/';
}

std::string ParentFolder(const std::string& path) {
    size_t last = std::string::npos;
    for (size_t at = 0; at < path.size(); ++at) {
        const char c = path[at];
        if (c == '\\' || c == '/') {
            last = at;
        } else if (IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(c))) {
            ++at;
        }
    }
    return last == std::string::npos ? std::string() : path.substr(0, last);
}

std::string ArchiveEntryMark() {
    const wchar_t mark = 0x203A;
    char text[4] = {};
    BOOL lossy = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &mark, 1, text, sizeof text, nullptr,
                                           GetACP() == CP_UTF8 ? nullptr : &lossy);
    if (length <= 0 || lossy) return " > ";
    return " " + std::string(text, static_cast<size_t>(length)) + " ";
}

// The store mirrors the full path below the drive letter; paths on a network share
// ("\\server\share\...") are never redirected. Only KERNEL32 is used, so the
// command-line program imports nothing new.
std::string VirtualStoreCopy(const std::string& path) {
    char full[MAX_PATH * 4] = {};
    const DWORD fullLength = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    if (fullLength == 0 || fullLength >= sizeof full || full[1] != ':' || full[2] != '\\') return std::string();
    char localAppData[MAX_PATH * 4] = {};
    const DWORD length = GetEnvironmentVariableA("LOCALAPPDATA", localAppData, sizeof localAppData);
    if (length == 0 || length >= sizeof localAppData) return std::string();
    std::string copy(localAppData, length);
    if (copy.back() != '\\') copy += '\\';
    copy += "VirtualStore";
    copy.append(full + 2, fullLength - 2);
    const DWORD attributes = GetFileAttributesA(copy.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::string();
    return copy;
}
