// Guards the documented RFPK, COMP, RAWW and HUFF examples, byte for byte: every block
// below is decoded from a buffer of its exact length into one of the given capacity.
#include <gtest/gtest.h>

#include "tests/support/codec_fixtures.h"

namespace {

// One documented case: the block is fed to the decoder whole, the output buffer has `capacity`
// bytes, and `result` is what the decoder must return, where 0 marks a block it must reject.
struct Example {
    // Label streamed after each failed expectation, so a failure names its case.
    const char* what;
    Bytes block;
    size_t capacity;
    uint32_t result;
    // Only checked when `result` is non-zero, so rejected cases leave it empty.
    Bytes out;  // the first bytes of the output
};

// Expected output shared by the cases whose result is 9.
const Bytes abc3 = Hex("61 62 63 61 62 63 61 62 63");
// Expected output shared by the two cases whose result is 5.
const Bytes hello = Hex("68 65 6C 6C 6F");

// An RFPK header in front of a RefPack stream.
Bytes Rfpk(uint32_t size, const char* stream) {
    // Fixed 8-byte start of the header; the two size words appended below make it 16 bytes long.
    Bytes block = Hex("52 46 50 4B 01 10 00 00");
    const Bytes s = Hex(stream);
    // The second word is the whole block's length, header included: for the 16-byte stream of the
    // wide-sizes case, 16 + 16 = 32.
    for (uint32_t v : {size, static_cast<uint32_t>(16 + s.size())}) {
        // Each word goes in low byte first, so a size of 9 becomes 09 00 00 00.
        for (int i = 0; i < 4; ++i) block.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    // The stream follows the header unchanged, so its length is the block length minus 16.
    return Concat(block, s);
}

// A HUFF header (uncompressedSize 3) in front of a HUFF stream.
Bytes Huff(const char* stream) { return Concat(Hex("48 55 46 46 01 10 00 00 03 00 00 00 00 00 00 00"), Hex(stream)); }

// Each case builds its block inline or with the helpers above.
TEST(ContainerExamples, DecodeAsDocumented) {
    const Example examples[] = {
        {"RFPK, 3-byte sizes, 2-byte command",
         Hex("52 46 50 4B 01 10 00 00 09 00 00 00 1B 00 00 00 00 00 00 00 09 0F 02 61 62 63 FC"), 9, 9, abc3},
        {"RFPK, wide sizes and compressed size", Rfpk(9, "81 00 00 00 00 10 00 00 00 09 0F 02 61 62 63 FC"), 9, 9, abc3},
        {"RFPK, 3-byte compressed size", Rfpk(9, "01 00 00 00 0E 00 00 09 0F 02 61 62 63 FC"), 9, 9, abc3},
        {"RFPK, literal run and stop with a literal", Rfpk(5, "00 00 00 00 05 E0 31 32 33 34 FD 35"), 5, 5,
         Hex("31 32 33 34 35")},
        {"RFPK, 3-byte command", Rfpk(7, "00 00 00 00 07 80 C0 01 78 79 7A FC"), 7, 7, Hex("78 79 7A 79 7A 79 7A")},
        {"RFPK, 4-byte command", Rfpk(6, "00 00 00 00 06 C1 00 00 00 41 FC"), 6, 6, Hex("41 41 41 41 41 41")},
        {"RFPK, version 0", Hex("52 46 50 4B 00 10 00 00 09 00 00 00 1B 00 00 00 00 00 00 00 09 0F 02 61 62 63 FC"), 9,
         0, {}},
        {"RFPK, container size below what the stream writes", Rfpk(8, "00 00 00 00 09 0F 02 61 62 63 FC"), 8, 0, {}},
        {"COMP stream", Hex("43 4F 4D 50 01 10 00 00 09 00 00 00 17 00 00 00 08 00 61 62 63 03 03"), 9, 9, abc3},
        {"COMP stored, any version and size", Hex("43 4F 4D 50 07 10 01 00 63 00 00 00 15 00 00 00 68 65 6C 6C 6F"), 99, 5,
         hello},
        {"COMP stream, totalSize 16", Hex("43 4F 4D 50 01 10 00 00 09 00 00 00 10 00 00 00"), 9, 0, {}},
        {"COMP stored, totalSize 16", Hex("43 4F 4D 50 01 10 01 00 09 00 00 00 10 00 00 00"), 9, 0, {}},
        {"RAWW", Hex("52 41 57 57 01 10 00 00 05 00 00 00 15 00 00 00 68 65 6C 6C 6F"), 5, 5, hello},
        {"RAWW, version 2", Hex("52 41 57 57 02 10 00 00 05 00 00 00 15 00 00 00 68 65 6C 6C 6F"), 5, 0, {}},
        {"HUFF, delta", Huff("32 FB 00 00 03 02 BA C0 85 94 80"), 3, 3, Hex("41 42 43")},
        {"HUFF, with the bytes the reader fetches", Huff("32 FB 00 00 03 02 BA C0 85 94 80 77 88 99"), 3, 3,
         Hex("41 42 43")},
        {"HUFF, no delta", Huff("30 FB 00 00 03 02 BA C0 85 94 80"), 3, 3, Hex("41 01 01")},
        {"HUFF, any other type word", Huff("12 34 00 00 03 02 BA C0 85 94 80"), 3, 3, Hex("41 01 01")},
        {"HUFF, double delta", Huff("34 FB 00 00 03 02 BA C0 85 94 80"), 3, 3, Hex("41 83 C6")},
        {"HUFF, 32-bit size", Huff("B2 FB 00 00 00 03 02 BA C0 85 94 80"), 3, 3, Hex("41 42 43")},
        {"HUFF, 24-bit skipped size", Huff("33 FB 12 34 56 00 00 03 02 BA C0 85 94 80"), 3, 3, Hex("41 42 43")},
        {"HUFF, 32-bit skipped size", Huff("B3 FB 12 34 56 78 00 00 00 03 02 BA C0 85 94 80"), 3, 3, Hex("41 42 43")},
        {"HUFF, both flags, double delta", Huff("B5 FB 12 34 56 78 00 00 00 03 02 BA C0 85 94 80"), 3, 3,
         Hex("41 83 C6")},
        {"HUFF, version 2", Concat(Hex("48 55 46 46 02 10 00 00 03 00 00 00 00 00 00 00"),
                                   Hex("32 FB 00 00 03 02 BA C0 85 94 80")),
         3, 0, {}},
    };
    // Every case runs even after an earlier one fails.
    for (const Example& e : examples) {
        // The decoder gets exactly the block's bytes, so any read past its end falls outside the
        // buffer.
        const Decoded d = DecodeInto(e.block, e.capacity);
        EXPECT_EQ(d.result, e.result) << e.what;
        // A rejected block is judged by its result alone; its output bytes are not looked at.
        if (e.result != 0) {
            // Only the first `e.out.size()` bytes are compared, so in the stored case with
            // capacity 99 and result 5, the other 94 bytes go unchecked.
            EXPECT_EQ(Bytes(d.out.begin(), d.out.begin() + static_cast<long>(e.out.size())), e.out) << e.what;
        }
    }
}

}  // namespace
