// The two shell dialogs, owned by the main window. An empty result means that the user
// chose nothing.
#pragma once

#include <string>
#include <vector>

// The open-file dialog for one existing file; `filters` is read in pairs (description,
// patterns). The chosen file's full path, or "" when cancelled.
std::string PickFile(const std::vector<std::string>& filters, const std::string& defaultExtension);

// The same dialog for one or more files at once; their full paths, none when cancelled.
std::vector<std::string> PickFiles(const std::vector<std::string>& filters);

// The folder browser with `title` above its tree, opening at `initialFolder`. The
// chosen folder with a trailing backslash, or "" when cancelled or when the choice
// has no file-system path.
std::string PickFolder(const std::string& title, const std::string& initialFolder);

// What the folder browser ended with, for callers that answer each case themselves.
enum class FolderPick {
    cancelled,
    chosen,      // `folder` holds the path with its trailing backslash
    notOnDisk,   // OK on an item without a file-system path (My Computer, a network)
    refused,     // a path the program cannot use, refused with its reason already
};

struct FolderChoice {
    FolderPick pick = FolderPick::cancelled;
    std::string folder;
};

FolderChoice BrowseForFolder(const std::string& title, const std::string& initialFolder);
