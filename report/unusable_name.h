// Names that the ANSI code page cannot hold exactly, refused with a message that shows
// them with their own characters. Windows' best-fit conversion would turn "Łódź gra"
// into "Lódz gra", which may be another folder that exists.
#pragma once

#include <string>

#ifdef _WIN32
// Tells the user, through ShowMessageUtf8, that `wide` cannot be used and what to do.
void ShowUnusableName(const std::wstring& wide);

// A path a dialog chose, in the ANSI code page; "" after telling the user, through
// ShowUnusableName, when it cannot be used.
std::string UsableAnsiPath(const std::wstring& chosen);

// Turns a UTF-8 `path` into the form the C runtime's file functions take: the ANSI
// code page. False, with the reason shown and `path` untouched, when the code page has
// no exact form for it: a look-alike name could be another file or folder that exists.
bool NativePath(std::string& path);
#else
// Elsewhere the C runtime takes UTF-8 paths as they are.
inline bool NativePath(std::string&) { return true; }
#endif
