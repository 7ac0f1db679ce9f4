#include "platform/path_names.h"

char NativeSeparator() { return '/'; }

bool EndsInSeparator(const std::string& path) { return !path.empty() && path.back() == '/'; }

std::string ParentFolder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Paths, and the messages that name them, are UTF-8 here.
std::string ArchiveEntryMark() { return " \xE2\x80\xBA "; }
