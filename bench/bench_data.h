// The data the benchmarks decode: realistic kinds of game and tool data, made here so
// that every run on every machine measures the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BenchData {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Prose-like text, machine code, tables of floats, and incompressible random bytes. When
// `globalData` names an unpacked global data file it comes first.
std::vector<BenchData> MakeBenchData(const std::string& globalData);

// One file of about 44 MB for whole-process runs: the unpacked global data file, the
// whole executable, then more text and float tables.
std::vector<uint8_t> MakeMixedData(const std::string& globalData);
