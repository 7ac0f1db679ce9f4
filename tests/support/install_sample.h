// A sample mod installed through the core, as another program would install it while a
// window under test is open.
#pragma once

#include <string>

// True when the configuration file at `samplePath` loaded and went into its slot of the
// game in `gameFolder` (ending in the separator).
bool InstallSample(const std::string& gameFolder, const std::string& samplePath);
