// Paths in the ANSI code page, taken only when the code page holds every character of
// the name. Windows' best-fit conversion would turn "Łódź gra" into "Lódz gra", which
// may be another folder that exists, and a Cyrillic name into "????".
#pragma once

#include <string>

// `wide` in the ANSI code page; false when a character has no exact form there.
bool ExactAnsiPath(const std::wstring& wide, std::string& path);

// ANSI text, NULs inside included, as wide characters; what the code page cannot
// read becomes U+FFFD.
std::wstring WideFromAnsi(const std::string& text);

// Tells the user, through ShowMessage, that `wide` cannot be used and what to do.
void ShowUnusableName(const std::wstring& wide);

// A path a dialog chose, in the ANSI code page; "" after telling the user, through
// ShowUnusableName, when it cannot be used.
std::string UsableAnsiPath(const std::wstring& chosen);
