// Takes one installed car back out of the game's global data file: its slot gets the
// bytes the backup holds there, and every other byte stays, so other installed cars
// stay too.
#pragma once

#include <cstdint>
#include <string>

#include "config/car_config.h"
#include "install/outcome.h"

// Done when the slot holds the backup's record afterwards (rewritten now, or already
// so, in which case nothing is written). With `expected`, refused unless the slot
// holds that car by the installer's identity test, and refused when it holds another
// mod of that car (neither `expected`'s bytes nor the backup's); without, whatever car it holds,
// refused when the file has no such slot. Refused without a usable backup; on failure
// the game file is left as it was.
Outcome UninstallCar(const std::string& gameFolder, int32_t slot, const CarConfig* expected);

// Every slot that differs from the backup gets the backup's record back, in one write;
// every byte outside the slots stays, so what another program changed there is kept.
// Refused without a usable backup (one of another game file included).
Outcome UninstallAll(const std::string& gameFolder);
