// The order of the list view's column sort. Portable, so it is tested natively too.
#pragma once

#include <string>

// Digit-only texts of different lengths order by length; everything else by signed
// character codes, and a text is greater than its own extensions ("ab" > "abc").
bool TextGreater(const std::string& a, const std::string& b);
