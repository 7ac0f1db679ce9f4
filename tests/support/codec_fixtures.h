// Shared by the codec suites: decoding into buffers of exact size (so ASan sees any
// read past the block or write past the output) and generators of test data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using Bytes = std::vector<uint8_t>;

Bytes Concat(Bytes a, const Bytes& b);
// "52 46 50 4B" -> the four bytes; spaces are ignored.
Bytes Hex(const char* text);

struct Decoded {
    uint32_t result;
    Bytes out;
};

// Decodes a copy of `block` of exact length into a heap buffer of exactly `capacity`
// bytes, each set to `fill` beforehand.
Decoded DecodeInto(const Bytes& block, size_t capacity, uint8_t fill = 0);
// The same with the capacity taken from the header's uncompressedSize.
Decoded DecodeExact(const Bytes& block);

Bytes RandomBytes(size_t n, uint32_t seed);
// Words of a small vocabulary: few distinct bytes, many repeats.
Bytes TextLike(size_t n, uint32_t seed);
// Runs, short periodic stretches, noise and copies from up to 2 KB back.
Bytes Structured(size_t n, uint32_t seed);
// Every byte value, most of them often and 0xFE and 0xFF once each: the rarest value
// becomes the HUFF escape, written as a literal escape, with a code over 8 bits.
Bytes SkewedAllValues(size_t n, uint32_t seed);
