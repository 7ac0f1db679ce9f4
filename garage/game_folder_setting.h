// The garage's one setting: the last game folder it showed, kept for the user in
// HKEY_CURRENT_USER\Software\Rimsetter, value "GameFolder".
#pragma once

#include <string>

// The folder kept, ending in a backslash; "" when there is none.
std::string RememberedGameFolder();
void RememberGameFolder(const std::string& folder);
