// The filter text of the open-file dialog, built from a flat list of description and
// pattern entries. Portable, so it is tested natively too.
#pragma once

#include <string>
#include <vector>

// Every entry followed by a NUL, then one more NUL: {"A", "B"} gives A, NUL, B, NUL, NUL.
std::string BuildFilterBlock(const std::vector<std::string>& filters);
