// A car record with distinct example values in every shown field, and the rows it gives.
#pragma once

#include <string>
#include <vector>

#include "config/car_config.h"
#include "config/property_rows.h"

CarConfig MakeExampleRecord();
extern const char* const exampleCreator;
// The twelve rows of MakeExampleRecord() with exampleCreator.
std::vector<PropertyRow> ExampleRows();
