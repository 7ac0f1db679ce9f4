// Reads a ".u2cfg" or ".u2car" configuration file into a new car record, with the
// creator text and slot from its header. Every reported failure goes through
// ShowMessage before the call returns; some failures are silent by design.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/car_config.h"

// Null on failure; creatorText and slot are written only on success.
std::unique_ptr<CarConfig> LoadCarConfig(const std::string& filePath, std::string& creatorText, int32_t& slot);

// The same without showing anything: `message` gets the text LoadCarConfig would show,
// empty on success and for the failures that are silent by design.
std::unique_ptr<CarConfig> LoadCarConfigQuietly(const std::string& filePath, std::string& creatorText, int32_t& slot,
                                                std::string& message);

// Said by the programs of our own where the window stays silent: a script or a preview
// still needs to hear why a file was not taken.
std::string UnreadableConfigurationText(const std::string& filePath);

// The two formats are told apart by the file name's extension alone, in any letter case.
enum class ConfigFormat { none, u2cfg, u2car };
ConfigFormat FormatOfPath(const std::string& path);

// The last "." of the final path component and what follows, or "" when there is none.
// Both "\" and "/" end a component.
std::string FindExtension(const std::string& path);
