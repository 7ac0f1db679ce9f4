// File attributes are what Explorer shows the player: the read-only box in Properties
// is FILE_ATTRIBUTE_READONLY.
#include <windows.h>

#include "platform/file_state.h"

// A failed call reads as missing for any cause. The folder bit is tested before the device bit, so
// anything marked as a folder is a folder here.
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
    // An unmarked file succeeds without writing its attributes.
    if ((attributes & FILE_ATTRIBUTE_READONLY) == 0) return true;
    const DWORD cleared = attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
    // A file whose only attribute was read-only would be left with none, so it gets
    // FILE_ATTRIBUTE_NORMAL instead.
    return SetFileAttributesA(path.c_str(), cleared != 0 ? cleared : FILE_ATTRIBUTE_NORMAL) != 0;
}

// MAX_PATH (260) counts the closing NUL, so 260 bytes is already too long. It counts bytes, not
// characters.
bool IsPathTooLong(const std::string& path) { return path.size() >= MAX_PATH; }
