// Paths as texts: separators, the folder a path lies in, and the name shown in
// messages. On Windows both '\' and '/' separate, and on the double-byte code pages
// (932, 936, 949, 950) the second byte of a character may be 0x5C, as in 表 (0x95 0x5C
// in code page 932), which is no separator: such paths are walked from the start.
#pragma once

#include <string>

// The separator the game folder ends in: '\' on Windows, '/' elsewhere.
char NativeSeparator();

// True when `path` ends in a separator.
bool EndsInSeparator(const std::string& path);

// `folder` ending in a separator, the native one added when it has none. `folder` is
// not empty.
std::string WithTrailingSeparator(const std::string& folder);

// The folder that holds `path`: everything before its last separator ("" for none).
std::string ParentFolder(const std::string& path);

// The last component of `path`: all of it when it has no folder.
std::string FileName(const std::string& path);

// What stands between an archive's name and the name of a file inside it, " › " where
// the program's code page has the character, " > " where it has not.
std::string ArchiveEntryMark();
