/*
 * Sorts the garage's command-line arguments: a name with a mod or archive extension is a mod, any
 * other is a game folder. An argument that is empty after FolderArgument, or that NativePath
 * refuses, is skipped, and only the first usable folder counts.
 */
#include "garage/garage_arguments.h"

#include "config/equals_no_case.h"
#include "install/mod_archive.h"
#include "platform/command_line.h"
#include "platform/path_names.h"
#include "report/unusable_name.h"

bool IsModFileName(const std::string& path) {
    if (IsModArchivePath(path)) return true;
    // Both extensions are six characters long.
    if (path.size() < 6) return false;
    const std::string extension = path.substr(path.size() - 6);
    return EqualsNoCase(extension, ".u2car") || EqualsNoCase(extension, ".u2cfg");
}

GarageArguments SplitGarageArguments(const std::vector<std::string>& arguments) {
    GarageArguments split;
    for (const std::string& argument : arguments) {
        const bool mod = IsModFileName(argument);
        // A desktop shortcut's folder may come quoted with its trailing backslash.
        std::string path = mod ? argument : FolderArgument(argument);
        if (path.empty() || !NativePath(path)) continue;
        if (mod) {
            split.mods.push_back(path);
        } else if (split.gameFolder.empty()) {
            split.gameFolder = WithTrailingSeparator(path);
        }
    }
    return split;
}
