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

