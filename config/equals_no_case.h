// Case-insensitive equality as the program's Windows-1252 "English" locale sees it,
// by a table of our own so that every host gives the same answer.
#pragma once

#include <string>

bool EqualsNoCase(const std::string& a, const std::string& b);
