// The numbers players set rims by, from the four wheel positions of a record: X runs
// along the car (front ahead), Y across it, Z up. In the record's own units.
#pragma once

#include <string>
#include <vector>

#include "config/car_config.h"

struct WheelMeasures {
    float wheelbase = 0;   // from the rear axle to the front axle, each the mean of its two wheels
    float frontTrack = 0;  // across the front wheels' centres
    float rearTrack = 0;
};

WheelMeasures MeasureWheels(const CarConfig& record);

// A length of the record in metres to the millimetre, "1.560 m"; "?" for a value that
// is no number (a hand-made record may hold any bytes).
std::string FormatLength(float metres);

// One measure of the car in a slot and of a mod, side by side: a change of a few
// millimetres reads as plainly as a big one, where a drawing would not show it.
struct MeasureComparison {
    const char* name;     // "Wheelbase", "Front track", "Rear track"
    std::string now;      // "" without a car in the slot
    std::string mod;      // "" without a mod
    std::string change;   // "+0.040 m", "same", or "" when a side is missing
    bool differs = false;  // at the millimetre
};

// Either may be null.
std::vector<MeasureComparison> CompareWheelMeasures(const WheelMeasures* now, const WheelMeasures* mod);
