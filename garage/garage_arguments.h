// The garage's command line: rimsetter-garage.exe [GAME_FOLDER] [MOD...]. Mods are
// told from the folder by their extension, .u2car or .u2cfg or an archive's.
#pragma once

#include <string>
#include <vector>

struct GarageArguments {
    std::string gameFolder;  // ending in a backslash; "" when none was given
    std::vector<std::string> mods;
};

// From the UTF-8 arguments after the program's name, each turned into the ANSI code
// page. A name the code page cannot hold is refused, with its reason, and left out.
GarageArguments SplitGarageArguments(const std::vector<std::string>& arguments);

// True for a name ending in .u2car or .u2cfg, or in an archive's extension, in any case.
bool IsModFileName(const std::string& path);
