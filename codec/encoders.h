// Our own encoders for the RFPK, COMP, HUFF and RAWW container kinds, each writing a
// complete block that Decode reads back to the same bytes. They exist for tests, fuzz
// seeds, benchmarks and the command-line tool; the shipped program never links them.
// Every length must fit the header's 32-bit size field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct RefPackOptions {
    bool wideSizes = false;        // 4-byte size fields (forced above 8 MB)
    bool compressedSize = false;   // the optional compressed-size field
};
std::vector<uint8_t> EncodeRfpk(const uint8_t* data, size_t length, const RefPackOptions& options = {});

// `smaller`: the stream, or the stored form where the stream would come out larger
// (incompressible data, where every literal costs a flag bit).
enum class CompForm { stream, stored, smaller };
// A stream of nothing is a block the decoder refuses; so is a stored block of nothing.
std::vector<uint8_t> EncodeComp(const uint8_t* data, size_t length, CompForm form = CompForm::stream);

enum class HuffDelta { none, once, twice };
struct HuffOptions {
    HuffDelta delta = HuffDelta::none;
    bool wideSizes = false;    // 32-bit size fields (forced above 16 MB)
    bool skippedSize = false;  // the optional size field the decoder reads past
};
std::vector<uint8_t> EncodeHuff(const uint8_t* data, size_t length, const HuffOptions& options = {});

std::vector<uint8_t> EncodeRaww(const uint8_t* data, size_t length);
