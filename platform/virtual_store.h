// Windows keeps a per-user copy of a file that an old program without a manifest wrote
// under a protected folder (Program Files): %LOCALAPPDATA%\VirtualStore followed by
// the file's path without its drive. An old game then reads that copy, not the file.
#pragma once

#include <string>

// The path of that copy of `path` when one exists; empty otherwise (always on POSIX).
std::string VirtualStoreCopy(const std::string& path);
