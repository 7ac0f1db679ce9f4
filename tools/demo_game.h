// A synthetic game folder of our own for the demo, the tests and the benchmarks: a
// packed GlobalB.lzc with a slot table of distinct cars, and sample configurations.
// Deterministic: the same seed gives the same bytes on every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "config/car_config.h"

constexpr size_t demoSlotCount = 40;
constexpr size_t demoGlobalDataSize = 7229440;  // the unpacked GlobalB.lzc

// The unpacked GlobalB.lzc: varied data, the slot table from byte 7101712, a trailer.
std::vector<uint8_t> BuildDemoGlobalData(uint32_t seed);

// The record the demo file holds in `slot` (below demoSlotCount).
CarConfig DemoCarRecord(uint32_t seed, size_t slot);

// Writes outputDir/game/GLOBAL/GlobalB.lzc (packed) and outputDir/samples/: slot03.u2car,
// slot07.u2cfg, other_car.u2car and broken.u2car. False with `error` set on failure.
bool WriteDemoFolder(const std::string& outputDir, uint32_t seed, std::string& error);
