// What stands at a path, as the failure messages and the backup check need to tell it:
// nothing, a file, a folder, or something else; and whether a file is marked read-only
// (the kind of refusal a player can undo in the file's Properties).
#pragma once

#include <string>

enum class PathKind { missing, file, folder, other };

PathKind KindOfPath(const std::string& path);

// Windows: the read-only attribute. POSIX: no write permission bit at all.
bool IsMarkedReadOnly(const std::string& path);

// Clears that mark (POSIX: gives the owner write permission); true when it is gone.
bool ClearReadOnly(const std::string& path);

// True when `path` is longer than the OS takes: MAX_PATH on Windows (the ANSI functions
// know no longer form), PATH_MAX or a name past NAME_MAX on POSIX.
bool IsPathTooLong(const std::string& path);
