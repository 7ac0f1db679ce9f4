// Takes one installed car back out of the game's global data file: its slot gets the
// bytes the backup holds there, and every other byte stays, so other installed cars
// stay too.
#pragma once

#include <cstdint>
#include <string>

#include "config/car_config.h"

// True when the slot holds the backup's record afterwards (rewritten now, or already
// so, in which case nothing is written). Refused unless GlobalB.lzc.bak exists and the
// slot holds the same car as `record` by the installer's identity test. Every outcome
// is reported through ShowMessage; on failure the game file is left as it was.
// gameFolder ends in the native separator, as for InstallCarConfig.
bool UninstallCarConfig(const std::string& gameFolder, const CarConfig& record, int32_t slot);

// The same for whatever car `slot` holds: the same checks, less the test of which car
// it is, and the same messages; refused when the file has no such slot.
bool UninstallSlot(const std::string& gameFolder, int32_t slot);
