// The numbers players set rims by, from the four wheel positions of a record: X runs
// along the car (front ahead), Y across it, Z up. In the record's own units.
#pragma once

#include <string>

#include "config/car_config.h"

struct WheelMeasures {
    float wheelbase = 0;   // from the rear axle to the front axle, each the mean of its two wheels
    float frontTrack = 0;  // across the front wheels' centres
    float rearTrack = 0;
};

WheelMeasures MeasureWheels(const CarConfig& record);

// "wheelbase 2.600000, track 1.560000 front, 1.540000 rear", in the property rows' number form.
std::string WheelMeasuresText(const WheelMeasures& measures);
