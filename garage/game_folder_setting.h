// The garage's settings, kept for the user in HKEY_CURRENT_USER\Software\Rimsetter: the
// last game folder it showed (value "GameFolder"), and the window's size and column
// widths as the player left them ("WindowSize" and "ColumnWidths").
#pragma once

#include <string>
#include <vector>

// The folder kept, ending in a backslash; "" when there is none.
std::string RememberedGameFolder();
void RememberGameFolder(const std::string& folder);

// Lengths at 96 DPI, so that a change of DPI between two starts keeps the proportions.
struct GarageLayout {
    int width = 0;  // 0 and 0 when none is kept
    int height = 0;
    std::vector<int> columnWidths;  // empty when none are kept
};

GarageLayout RememberedLayout();
void RememberLayout(const GarageLayout& layout);

// "720,460" and back; numbers that do not read as positive are left out.
std::string JoinLengths(const std::vector<int>& lengths);
std::vector<int> SplitLengths(const std::string& text);
