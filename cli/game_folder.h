// The game folder as people and scripts type it, with or without a trailing separator.
#pragma once

#include <string>

// `folder` ending in a separator, as the installer takes it. `folder` is not empty.
std::string WithTrailingSeparator(const std::string& folder);
