// Stands in for the install preview until it lands; nothing is installed.
#include "garage/install_mods.h"

bool InstallModsWithPreview(HWND, const std::string&, const std::vector<std::string>&) { return false; }
