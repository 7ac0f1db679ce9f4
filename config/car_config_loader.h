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

// The last "." of the final path component and what follows, or "" when there is none.
// Both "\" and "/" end a component.
std::string FindExtension(const std::string& path);
