// Guards the HUFF decoder on hand-built streams (bits written out below) where the exact
// code matters: the variable-length numbers, runs, literal escapes, code shapes and every
// validation that turns a broken stream into a failure; and checks that our encoder's
// output exercises short and long codes and both kinds of escape code.
#include <gtest/gtest.h>

#include <string>

#include "codec/codec.h"
#include "codec/container_header.h"
#include "codec/encoders.h"
#include "codec/huff_bit_reader.h"
#include "tests/support/codec_fixtures.h"

namespace {

// "1011" -> 0xB0: bits most significant first, the last byte filled with zeros.
Bytes FromBits(const std::string& bits) {
    Bytes bytes((bits.size() + 7) / 8, 0);
    for (size_t i = 0; i < bits.size(); ++i) {
        if (bits[i] == '1') bytes[i / 8] = static_cast<uint8_t>(bytes[i / 8] | (0x80u >> (i % 8)));
    }
    return bytes;
}

std::string Zeros(size_t n) { return std::string(n, '0'); }

// A HUFF block: container header, the stream header bytes, then the bits.
Bytes HuffBlock(uint32_t containerSize, const char* streamHeader, const std::string& bits) {
    Bytes block = Concat(Hex("48 55 46 46 01 10 00 00 00 00 00 00 00 00 00 00"), Hex(streamHeader));
    for (int i = 0; i < 4; ++i) block[8 + i] = static_cast<uint8_t>(containerSize >> (8 * i));
    return Concat(block, FromBits(bits));
}

// The documented stream: 1 code of 1 bit, 2 of 2 bits; symbols 0x01, 0x02 (the escape),
// 0x41, so the codes are 0, 10 and 11.
const std::string counts = "101" "110";
const std::string symbols = "101" "100" "00001000010";
const std::string endCode = "10" "100" "1";
const std::string code = counts + symbols;

TEST(Huff, DocumentedStreamIsTheseBits) {
    EXPECT_EQ(HuffBlock(3, "32 FB 00 00 03 02", code + "11" "0" "0" + endCode),
              Concat(Hex("48 55 46 46 01 10 00 00 03 00 00 00 00 00 00 00"), Hex("32 FB 00 00 03 02 BA C0 85 94 80")));
}

TEST(Huff, ReadNumber) {
    struct Case {
        std::string bits;
        uint32_t value;
    };
    const Case cases[] = {
        {"111", 3},
        {"100", 0},
        {"01000", 4},
        {"01111", 11},
        {"00001000010", 62},
        {Zeros(15) + "1" + std::string(17, '1'), 262139},
        {Zeros(16) + "1" + Zeros(19), 524284},
        {Zeros(16) + "1" + "0000000000000000101", 524289},
        {Zeros(28) + "1" + std::string(31, '1'), 0xFFFFFFFBu},
    };
    for (const Case& c : cases) {
        // A marker behind the number shows that exactly its bits were taken.
        const Bytes bytes = FromBits(c.bits + "1011");
        HuffBitReader reader(bytes.data(), bytes.size());
        EXPECT_EQ(ReadNumber(reader), c.value) << c.bits;
        EXPECT_EQ(reader.Take(4), 0xBu) << c.bits;
        EXPECT_FALSE(reader.Faulty()) << c.bits;
    }
    const Bytes tooMany = FromBits(Zeros(29) + "1" + std::string(32, '1'));
    HuffBitReader reader(tooMany.data(), tooMany.size());
    ReadNumber(reader);
    EXPECT_TRUE(reader.Faulty());
}

TEST(Huff, ReaderStopsAStreamThatKeepsGoing) {
    const Bytes two = {0xAB, 0xCD};
    HuffBitReader reader(two.data(), two.size());
    EXPECT_EQ(reader.Take(16), 0xABCDu);  // fetches one word past the end: the look-ahead
    EXPECT_FALSE(reader.Faulty());
    EXPECT_EQ(reader.Take(16), 0u);  // uses it and needs another
    EXPECT_TRUE(reader.Faulty());
}

struct Case {
    const char* what;
    const char* streamHeader;
    std::string bits;
    uint32_t containerSize;
    uint32_t result;
    Bytes out;
};

TEST(Huff, HandBuiltStreams) {
    const Case cases[] = {
        {"documented", "32 FB 00 00 03 02", code + "11" "0" "0" + endCode, 3, 3, Hex("41 42 43")},
        {"run after run repeats the same byte", "30 FB 00 00 03 02", code + "11" "10" "101" "10" "101" + endCode, 3, 3,
         Hex("41 41 41")},
        {"literal escape writes the escape value", "30 FB 00 00 02 02", code + "11" "10" "100" "0" "00000010" + endCode, 2,
         2, Hex("41 02")},
        // 1 code of 1 bit, none of 2, 4 of 3; symbols 0x41 to 0x45 with 0x45 the escape.
        {"length without codes between lengths with codes", "30 FB 00 00 02 45",
         "101" "100" "01000" "00001000101" "100" "100" "100" "100" "0" "100" "111" "100" "1", 2, 2, Hex("41 42")},
        // Symbols 0xFF, 0xFE, then a step of 0 passes the listed 0xFF and lands on 0x00.
        {"a step of 0 wraps past listed values", "30 FB 00 00 03 00",
         counts + "000000100000011" "000000100000010" "100" "0" "10" "11" "100" "0" "00000000" "11" "100" "1", 3, 3,
         Hex("FF FE 00")},
        // Symbols 0x00, 0xFF, 0xFE (the escape), then a step of 0 from 0xFE passes both
        // listed ends of the range and lands on 0x01; codes 0, 10, 110, 111.
        {"a step of 0 wraps past 0xFF and 0x00", "30 FB 00 00 03 FE",
         "101" "101" "110" "100" "000000100000010" "000000100000001" "100" "111" "0" "10" "110" "100" "1", 3, 3,
         Hex("01 00 FF")},
        // One code of each length 1 to 12 and two of 13 for symbols 0x00 to 0x0D: the
        // escape 0x0D and 0x0C have codes longer than the 12-bit fast table.
        {"escape code longer than the fast table", "30 FB 00 00 03 0D",
         [] {
             std::string s;
             for (int length = 1; length <= 12; ++length) s += "101";
             s += "110";
             for (int symbol = 0; symbol < 14; ++symbol) s += "100";
             const std::string escape(13, '1');
             return s + "1111111111110" "0" + escape + "100" "0" "00001101" + escape + "100" "1";
         }(),
         3, 3, Hex("0C 00 0D")},
        {"stream size beyond the output without a delta step", "30 FB 00 00 04 02", code + "11" "0" "0" + endCode, 3, 3,
         Hex("41 01 01")},

        {"over-full code", "32 FB 00 00 03 02", "111" + code, 3, 0, {}},
        {"code longer than 16 bits", "32 FB 00 00 03 02", [] {
             std::string s;
             for (int i = 0; i < 17; ++i) s += "100";
             return s;
         }(), 3, 0, {}},
        {"more symbols than byte values", "32 FB 00 00 03 02", "0000001" "00110000", 3, 0, {}},
        {"escape not in the list", "32 FB 00 00 03 03", code + "11" "0" "0" + endCode, 3, 0, {}},
        {"run first", "30 FB 00 00 03 02", code + "10" "101" "11" + endCode, 3, 0, {}},
        {"29 leading zero bits", "30 FB 00 00 03 02", code + "11" "10" + Zeros(29) + "1" + std::string(32, '1'), 1000, 0,
         {}},
        {"no end code", "30 FB 00 00 03 02", code + "11" "0" "0", 1000, 0, {}},
        {"more bytes than the container holds", "32 FB 00 00 03 02", code + "11" "0" "0" + endCode, 2, 0, {}},
        {"run past the output", "30 FB 00 00 03 02", code + "11" "10" "01001" + endCode, 3, 0, {}},
        {"delta over more bytes than the output", "32 FB 00 00 04 02", code + "11" "0" "0" + endCode, 3, 0, {}},
        {"container size 0", "30 FB 00 00 00 02", code + endCode, 0, 0, {}},
    };
    for (const Case& c : cases) {
        const Decoded d = DecodeExact(HuffBlock(c.containerSize, c.streamHeader, c.bits));
        EXPECT_EQ(d.result, c.result) << c.what;
        if (c.result != 0) {
            EXPECT_EQ(d.out, c.out) << c.what;
        }
    }
}

TEST(Huff, EmptyStreamLeavesTheOutputUntouched) {
    // Codes 0 for 0x01 and 1 for the escape 0x02; the end code at once.
    for (const char* header : {"30 FB 00 00 00 02", "32 FB 00 00 00 02", "34 FB 00 00 00 02"}) {
        const Bytes stream = Concat(Hex(header), FromBits("110" "101" "100" "1" "100" "1"));
        uint8_t out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
        const std::optional<uint32_t> result = DecodeHuffStream(stream.data(), stream.size(), out, sizeof out);
        ASSERT_TRUE(result.has_value()) << header;
        EXPECT_EQ(*result, 0u) << header;
        EXPECT_EQ(Bytes(out, out + 4), Bytes(4, 0xEE)) << header;
    }
    uint8_t out[1];
    EXPECT_FALSE(DecodeHuffStream(nullptr, 0, out, sizeof out).has_value());
}

// The code our encoder chose: counts per length and the escape code's length.
struct CodeShape {
    std::vector<uint32_t> counts;
    unsigned escapeLength = 0;
};

CodeShape ReadShape(const Bytes& block) {
    HuffBitReader reader(block.data() + containerHeaderSize, block.size() - containerHeaderSize);
    const unsigned typeWord = reader.Take(16);
    const unsigned sizeBits = (typeWord & 0x8000) ? 32 : 24;
    if (typeWord & 0x0100) reader.Take(sizeBits);
    reader.Take(sizeBits);
    const unsigned escape = reader.Take(8);
    CodeShape shape;
    uint32_t next = 0;
    for (unsigned length = 1; length <= 16; ++length) {
        shape.counts.push_back(ReadNumber(reader));
        next = 2 * next + shape.counts.back();
        if (shape.counts.back() != 0 && next == (1u << length)) break;
    }
    bool listed[256] = {};
    unsigned current = 255;
    for (size_t length = 1; length <= shape.counts.size(); ++length) {
        for (uint32_t i = 0; i < shape.counts[length - 1]; ++i) {
            for (uint32_t remaining = ReadNumber(reader) + 1; remaining > 0;) {
                current = (current + 1) & 0xFF;
                if (!listed[current]) --remaining;
            }
            listed[current] = true;
            if (current == escape) shape.escapeLength = static_cast<unsigned>(length);
        }
    }
    return shape;
}

bool HasGap(const std::vector<uint32_t>& perLength) {
    bool seenCode = false;
    for (const uint32_t c : perLength) {
        if (c == 0 && seenCode) return true;
        seenCode |= c != 0;
    }
    return false;
}

TEST(Huff, EncoderExercisesShortAndLongCodes) {
    const Bytes skewed = SkewedAllValues(50000, 4);
    const CodeShape wide = ReadShape(EncodeHuff(skewed.data(), skewed.size()));
    EXPECT_GT(wide.escapeLength, 8u);
    EXPECT_GT(wide.counts.size(), 8u);

    const Bytes text = TextLike(20000, 2);
    const CodeShape narrow = ReadShape(EncodeHuff(text.data(), text.size()));
    EXPECT_GE(narrow.escapeLength, 1u);
    EXPECT_LE(narrow.escapeLength, 8u);
    EXPECT_TRUE(HasGap(narrow.counts) || HasGap(wide.counts));
}

}  // namespace
