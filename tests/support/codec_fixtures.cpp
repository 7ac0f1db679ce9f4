// Exact-size decode buffers and deterministic test data for the codec suites.
#include "tests/support/codec_fixtures.h"

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "codec/codec.h"
#include "codec/container_header.h"

// Appends to the by-value copy of a, so calls chain on temporaries.
Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Hex(const char* text) {
    Bytes bytes;
    std::string digits;
    // Spaces are skipped, any other character counts as a digit, and a final unpaired digit is
    // dropped.
    for (const char* c = text; *c; ++c) {
        if (*c == ' ') continue;
        digits += *c;
        if (digits.size() == 2) {
            bytes.push_back(static_cast<uint8_t>(std::stoul(digits, nullptr, 16)));
            digits.clear();
        }
    }
    return bytes;
}

Decoded DecodeInto(const Bytes& block, size_t capacity, uint8_t fill) {
    // Each buffer gets at least one byte so the pointers are usable on empty input, while Decode
    // gets the true lengths and any overrun still hits ASan.
    std::unique_ptr<uint8_t[]> in(new uint8_t[block.size() ? block.size() : 1]);
    std::copy(block.begin(), block.end(), in.get());
    std::unique_ptr<uint8_t[]> out(new uint8_t[capacity ? capacity : 1]);
    // The fill shows which output bytes the decoder never wrote.
    std::fill(out.get(), out.get() + capacity, fill);
    const uint32_t result = Decode(in.get(), block.size(), out.get(), capacity);
    return {result, Bytes(out.get(), out.get() + capacity)};
}

Decoded DecodeExact(const Bytes& block) {
    // Input shorter than the header decodes into a zero-byte buffer.
    return DecodeInto(block, block.size() >= containerHeaderSize ? ReadContainerHeader(block.data()).uncompressedSize : 0);
}

Bytes RandomBytes(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& x : b) x = static_cast<uint8_t>(rng());
    return b;
}

Bytes TextLike(size_t n, uint32_t seed) {
    static const char* words[] = {"wheel ", "rim ", "camber ", "offset ", "diameter ", "UNDERGROUND ", "car ",
                                  "\r\n", "0.350000; ", "model_", "path/to/", "spoiler "};
    std::mt19937 rng(seed);
    std::string s;
    while (s.size() < n) s += words[rng() % 12];
    return Bytes(s.begin(), s.begin() + static_cast<long>(n));
}

Bytes Structured(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes b;
    while (b.size() < n) {
        switch (rng() % 4) {
            case 0: b.insert(b.end(), rng() % 5000, static_cast<uint8_t>(rng())); break;
            case 1: {
                const Bytes unit = RandomBytes(1 + rng() % 16, static_cast<uint32_t>(rng()));
                for (size_t i = rng() % 300; i > 0; --i) b.insert(b.end(), unit.begin(), unit.end());
                break;
            }
            case 2: {
                const Bytes noise = RandomBytes(rng() % 100, static_cast<uint32_t>(rng()));
                b.insert(b.end(), noise.begin(), noise.end());
                break;
            }
            default:
                // The source lies 17 to 2016 bytes back, so more than 2016 bytes must be there; a
                // copy of 3 to 62 bytes may read bytes it has just appended.
                if (b.size() > 2100) {
                    const size_t from = b.size() - 17 - rng() % 2000;
                    for (size_t i = 0, len = 3 + rng() % 60; i < len; ++i) b.push_back(b[from + i]);
                }
        }
    }
    b.resize(n);
    return b;
}

Bytes SkewedAllValues(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes b;
    // Each value comes once up front, so the result is at least 256 bytes whatever n is.
    for (unsigned v = 0; v < 256; ++v) b.push_back(static_cast<uint8_t>(v));
    while (b.size() < n) {
        const auto r = rng() % 1000;
        // Half the draws give 0 to 3 and the rest 0 to 253 (r = 731 gives 223), so 254 and 255
        // appear only once.
        b.push_back(static_cast<uint8_t>(r < 500 ? r % 4 : r % 254));
    }
    std::shuffle(b.begin(), b.end(), rng);
    return b;
}
