// One slot of the game file written out as a configuration file, so that a modder can
// edit it or install it into another copy of the game. Shared by `rimsetter-cli export`
// and the garage window.
#pragma once

#include <cstdint>
#include <string>

#include "config/car_config_loader.h"
#include "install/outcome.h"
#include "platform/file_system.h"

// Writes the record in `slot` of GlobalB.lzc (read packed or not, never written) to
// `outPath` in `format` with `creator` in its header; the file is written whole or
// not at all, and is on the disk when done only when `synced`. `creator` must fit the
// format's field. Done with no message: success is left to the caller to word.
Outcome ExportCar(const std::string& gameFolder, int32_t slot, ConfigFormat format, const std::string& creator,
                  const std::string& outPath, Durability durability);

