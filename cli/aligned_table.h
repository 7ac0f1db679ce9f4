// Rows of cells as aligned columns for a person at a terminal, as list and diff print
// them: two spaces between columns, the last one unpadded.
#pragma once

#include <string>
#include <vector>

// `rows` begins with the titles. Cells are printed as they are (already made printable);
// a first column of numbers is aligned to the right when `numberFirst`.
void PrintAlignedTable(const std::vector<std::vector<std::string>>& rows, bool numberFirst);
