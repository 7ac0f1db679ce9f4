// Where the game's slot table ends. Its length is stored nowhere, so list and export
// agree on one rule: the table stops at the first slot that does not hold a car's
// names, or at the end of the file.
#pragma once

#include <cstdint>

#include "config/car_config.h"
#include "install/global_data.h"

// The model name and the path are non-empty printable texts with their NUL inside
// their fields, as every car the game lists has them.
bool HoldsCar(const CarConfig& record);

// The number of slots from slot 0 on that hold a car, stopping at the first that does
// not or at the end of `data`.
int32_t CountListedSlots(const PlainData& data);
