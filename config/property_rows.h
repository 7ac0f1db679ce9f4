// The twelve Property / Value rows that present a car record and its creator text,
// shared by the window's list and the command-line program.
#pragma once

#include <string>
#include <vector>

#include "config/car_config.h"

struct PropertyRow {
    std::string property;
    std::string value;
};

// Creator, the three texts, then position and diameter of each wheel; the rear left
// wheel comes before the rear right one.
std::vector<PropertyRow> BuildPropertyRows(const CarConfig& record, const std::string& creatorText);

// Fixed notation with six decimals, as "%f" prints it in the C locale, whatever the
// locale of the host: "-0.250000".
std::string FormatFloat(float value);

