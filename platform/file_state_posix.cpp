// stat follows links: a link to the game file is the game file to the player.
#include <sys/stat.h>

#include <climits>

#include "platform/file_state.h"

// Any failed stat counts as missing, whatever the cause (no such name, a broken link, no search
// right on a parent folder); pipes, sockets and devices come back as other.
PathKind KindOfPath(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return PathKind::missing;
    if (S_ISREG(info.st_mode)) return PathKind::file;
    return S_ISDIR(info.st_mode) ? PathKind::folder : PathKind::other;
}

bool IsMarkedReadOnly(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool ClearReadOnly(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return false;
    // The mask 07777 keeps the permission, set-id and sticky bits and only adds the owner's write
    // bit: 0444 becomes 0644.
    return chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR) == 0;
}

bool IsPathTooLong(const std::string& path) {
    if (path.size() >= PATH_MAX) return true;
    size_t nameStart = 0;
    // Running up to size() inclusive also measures the last name, which has no slash after it.
    for (size_t at = 0; at <= path.size(); ++at) {
        if (at == path.size() || path[at] == '/') {
            if (at - nameStart > NAME_MAX) return true;
            nameStart = at + 1;
        }
    }
    return false;
}
