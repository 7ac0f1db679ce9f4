// Reads a ".u2cfg" or ".u2car" configuration file into a new car record, with the
// creator text and slot from its header. Some failures are silent by design.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/car_config.h"

// The record, or null with the message that LoadCarConfig (report/reported_operations.h)
// shows (empty for the failures that are silent by design). Nothing is shown here.
struct LoadedConfig {
    std::unique_ptr<CarConfig> record;
    std::string creatorText;
    int32_t slot = 0;
    std::string message;
};
LoadedConfig ReadCarConfig(const std::string& filePath);
// The same on a file already in memory (a car inside an archive): `shownPath` names it
// in the messages and its extension tells the format.
LoadedConfig ReadCarConfigBytes(const std::string& shownPath, const uint8_t* data, size_t size);

// Said by the programs of our own where the window stays silent: a script or a preview
// still needs to hear why a file was not taken.
std::string UnreadableConfigurationText(const std::string& filePath);

// The two formats are told apart by the file name's extension alone, in any letter case.
enum class ConfigFormat { none, u2cfg, u2car };
ConfigFormat FormatOfPath(const std::string& path);

// The last "." of the final path component and what follows, or "" when there is none.
// Both "\" and "/" end a component.
std::string FindExtension(const std::string& path);
