// The save dialog, owned by the main window, for a file the program writes.
#pragma once

#include <string>
#include <vector>

// `filters` as for PickFile; the dialog opens with `fileName` and adds
// `defaultExtension` (without its dot) to a name typed without one. It asks before a
// file is replaced. The chosen path, or "" when cancelled.
std::string PickSaveFile(const std::vector<std::string>& filters, const std::string& defaultExtension,
                         const std::string& fileName);
