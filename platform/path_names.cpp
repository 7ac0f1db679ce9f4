#include "platform/path_names.h"

std::string WithTrailingSeparator(const std::string& folder) {
    return EndsInSeparator(folder) ? folder : folder + NativeSeparator();
}

std::string FileName(const std::string& path) {
    const std::string parent = ParentFolder(path);
    // A path in the root ("/x") has an empty parent and still a separator to skip.
    if (parent.empty() && (path.empty() || (path[0] != '/' && path[0] != '\\'))) return path;
    return path.substr(parent.size() + 1);
}
