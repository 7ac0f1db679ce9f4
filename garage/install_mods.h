#pragma once
#include <windows.h>
#include <string>
#include <vector>
// Shows the "Install mods" preview of `modPaths` for the game in `gameFolder` (ending in a backslash) and installs the ready ones when the player says so. True when the game file was changed (the caller reads the game again).
bool InstallModsWithPreview(HWND owner, const std::string& gameFolder, const std::vector<std::string>& modPaths);
