// The mods a player gave, as the loader sees them: each loose configuration file, and
// each car file inside an archive. Every place that takes mod paths expands them here,
// once, so that an archived car goes through the same preview, checks and install as
// a loose one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "config/car_config_loader.h"

struct ModSource {
    std::string path;            // the file given
    size_t given = 0;            // its place among the paths given
    std::string entry;           // the car's name inside the archive; empty for a loose file
    std::vector<uint8_t> bytes;  // the archived car file
    // Why nothing can be read from it (the archive refused, or the entry is no car it
    // reads): the whole message, as the loader words its own.
    std::string message;
};

// Loose files as they are; an archive as its car files in the archive's order, or as
// one ModSource with the archive's refusal.
std::vector<ModSource> ExpandModPaths(const std::vector<std::string>& paths);

// The mod as messages and rows name it: the file's name, or "ARCHIVE › folder/name.u2car".
std::string ModLabel(const ModSource& mod);
// The same with the archive's whole path.
std::string ModShownPath(const ModSource& mod);

// The record, or null with the message to show (empty for the loader's silent refusals).
LoadedConfig LoadModFile(const ModSource& mod);
