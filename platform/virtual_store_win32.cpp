// The store mirrors the full path below the drive letter; paths on a network share
// ("\\server\share\...") are never redirected. Only KERNEL32 is used, so the
// command-line program imports nothing new.
#include <windows.h>

#include "platform/virtual_store.h"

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
