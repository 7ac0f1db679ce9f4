// Guards the RFPK, COMP and RAWW steps beyond the documented examples: which size is the
// result, COMP's unbiased offset, that our RefPack encoder uses every command form, and
// that each malformed block fails with 0 without leaving its buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "codec/byte_order.h"
#include "codec/codec.h"
#include "codec/encoders.h"
#include "tests/support/codec_fixtures.h"

namespace {

// A container header of the given kind (four characters) in front of a payload.
Bytes Block(const char* magic, uint8_t version, uint16_t flags, uint32_t size, uint32_t totalSize, const Bytes& payload) {
    Bytes block(16 + payload.size());
    std::memcpy(block.data(), magic, 4);
    block[4] = version;
    block[5] = 0x10;
    WriteLe16(block.data() + 6, flags);
    WriteLe32(block.data() + 8, size);
    WriteLe32(block.data() + 12, totalSize);
    std::copy(payload.begin(), payload.end(), block.begin() + 16);
    return block;
}

Bytes Rfpk(uint32_t size, const Bytes& stream) { return Block("RFPK", 1, 0, size, 0, stream); }
Bytes Rfpk(uint32_t size, const char* stream) { return Rfpk(size, Hex(stream)); }
Bytes Comp(uint16_t flags, const char* payload) {
    const Bytes p = Hex(payload);
    return Block("COMP", 1, flags, 0, static_cast<uint32_t>(16 + p.size()), p);
}

struct Case {
    const char* what;
    Bytes block;
    size_t capacity;
};

TEST(RefPack, MalformedStreamsFail) {
    const Case cases[] = {
        {"no stop command", Rfpk(9, "00 00 00 00 09 0F 02 61 62 63"), 9},
        {"header cut short", Rfpk(9, "80 00 00 00 09"), 9},
        {"compressed-size field cut short", Rfpk(9, "81 00 00 00"), 9},
        {"2-byte command cut short", Rfpk(9, "00 00 00 00 09 0F"), 9},
        {"3-byte command cut short", Rfpk(9, "00 00 00 00 09 80 C0"), 9},
        {"4-byte command cut short", Rfpk(9, "00 00 00 00 09 C1 00 00"), 9},
        {"literals past the stream", Rfpk(9, "00 00 00 00 09 E0 31 32 33"), 9},
        {"stop literals past the stream", Rfpk(9, "00 00 00 00 09 FE 31"), 9},
        {"match before the output", Rfpk(9, "00 00 00 00 09 0F 03 61 62 63 FC"), 9},
        {"match before any output", Rfpk(9, "00 00 00 00 09 00 00 FC"), 9},
        {"literals past the output", Rfpk(3, "00 00 00 00 04 E0 31 32 33 34 FC"), 3},
        {"container size 0", Rfpk(0, "00 00 00 00 00 FC"), 0},
        {"container size beyond the output", Rfpk(9, "00 00 00 00 09 0F 02 61 62 63 FC"), 8},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeInto(c.block, c.capacity).result, 0u) << c.what;
}

TEST(RefPack, ResultIsTheContainerSizeWhateverTheStreamSays) {
    // The stream declares 0x123456 bytes and writes 9; the container says 9.
    const Bytes stream = Hex("00 00 12 34 56 0F 02 61 62 63 FC");
    const Decoded d = DecodeExact(Concat(Hex("52 46 50 4B 01 10 00 00 09 00 00 00 00 00 00 00"), stream));
    EXPECT_EQ(d.result, 9u);
    uint8_t out[9];
    EXPECT_EQ(DecodeRefPack(out, sizeof out, stream.data(), stream.size()), std::optional<uint32_t>(0x123456));
    EXPECT_FALSE(DecodeRefPack(out, sizeof out, nullptr, 0).has_value());
}

// A 4-byte command whose offset needs c0's bit 16 and whose length needs c0's two
// length bits, behind 70000 bytes of literal runs; then a stop command that carries
// 1, 2 or 3 literals. The expected bytes come from a plain byte-by-byte reading.
TEST(RefPack, FarFourByteMatchAndStopWithLiterals) {
    const Bytes data = RandomBytes(70000, 11);
    Bytes stream = Hex("00 00 00 00 00");
    for (size_t at = 0; at < data.size(); at += 112) {
        stream.push_back(0xFB);  // a literal run of 112
        stream.insert(stream.end(), data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + 112));
    }
    // c0 = 110 1 11 01: offset bit 16, length bits 3, one literal; offset 65536 + 0x0102 + 1,
    // length 768 + 0x10 + 5.
    stream = Concat(stream, Hex("DD 01 02 10 77"));
    Bytes expected = data;
    expected.push_back(0x77);
    for (size_t i = 0; i < 789; ++i) expected.push_back(expected[expected.size() - 65795]);
    for (uint8_t literals = 1; literals <= 3; ++literals) {
        Bytes withStop = stream;
        withStop.push_back(static_cast<uint8_t>(0xFC | literals));
        Bytes want = expected;
        for (uint8_t k = 0; k < literals; ++k) {
            withStop.push_back(static_cast<uint8_t>(0xA0 + k));
            want.push_back(static_cast<uint8_t>(0xA0 + k));
        }
        const Decoded d = DecodeExact(Rfpk(static_cast<uint32_t>(want.size()), withStop));
        EXPECT_EQ(d.result, want.size()) << int{literals} << " stop literals";
        EXPECT_TRUE(d.out == want) << int{literals} << " stop literals";
    }
}

TEST(RefPack, EncoderUsesEveryCommandForm) {
    const Bytes data = Structured(300000, 9);
    const Bytes block = EncodeRfpk(data.data(), data.size());
    // Walk the commands: 2-, 3- and 4-byte matches, literal runs, stop.
    int forms[5] = {};
    size_t at = 16 + 5;
    for (;;) {
        const unsigned c0 = block.at(at);
        if (c0 < 0x80) {
            ++forms[0];
            at += 2 + (c0 & 3);
        } else if (c0 < 0xC0) {
            ++forms[1];
            at += 3 + (block.at(at + 1) >> 6);
        } else if (c0 < 0xE0) {
            ++forms[2];
            at += 4 + (c0 & 3);
        } else if (c0 < 0xFC) {
            ++forms[3];
            at += 1 + ((c0 & 0x1F) + 1) * 4;
        } else {
            ++forms[4];
            at += 1 + (c0 & 3);
            break;
        }
    }
    EXPECT_EQ(at, block.size());
    for (int form = 0; form < 5; ++form) EXPECT_GT(forms[form], 0) << "form " << form;
}

// An offset-0 match keeps what the buffer held, whatever room the output has: the wide
// copies of the fast loop and of long matches must leave no stray byte under it, and
// nothing past the result changes. The buffer is filled with EE.
TEST(Comp, OffsetZeroKeepsWhatTheBufferHeld) {
    const std::string literals = "50 51 52 53 54 55 56 57 58 59 5A 5B 5C 5D 5E 5F";
    const struct {
        const char* what;
        Bytes block;
        Bytes expected;
    } cases[] = {
        {"after a literal and a match", Comp(0, "00 03 41 42 43 44 45 46 47 48 00 08 00 00"),
         Hex("41 42 43 44 45 46 47 48 41 42 43 EE EE EE")},
        {"first token", Comp(0, "01 00 00 00 61"), Hex("EE EE EE 61")},
        {"between literals", Comp(0, "04 00 61 62 01 00 63"), Hex("61 62 EE EE EE EE 63")},
        {"inside the fast loop",
         Comp(0, ("00 03 41 42 43 44 45 46 47 48 00 08 00 00 61 62 63 64 65 66 00 00 " + literals + " 00 00 " + literals +
                  " 00 00 " + literals).c_str()),
         Concat(Hex("41 42 43 44 45 46 47 48 41 42 43 EE EE EE 61 62 63 64 65 66"),
                Hex((literals + literals + literals).c_str()))},
    };
    for (const auto& c : cases) {
        for (const size_t spare : {0, 1, 13, 16, 100, 1000}) {
            Bytes expected = c.expected;
            expected.resize(expected.size() + spare, 0xEE);
            const Decoded d = DecodeInto(c.block, expected.size(), 0xEE);
            EXPECT_EQ(d.result, c.expected.size()) << c.what << ", " << spare << " bytes to spare";
            EXPECT_EQ(d.out, expected) << c.what << ", " << spare << " bytes to spare";
        }
    }
}

TEST(Comp, MalformedBlocksFail) {
    const Case cases[] = {
        {"totalSize below the header", Block("COMP", 1, 0, 0, 15, Hex("00 00 61")), 9},
        {"totalSize past the block", Block("COMP", 1, 0, 0, 20, Hex("00 00 61")), 9},
        {"stored totalSize past the block", Block("COMP", 1, 1, 0, 20, Hex("00 00 61")), 9},
        {"a flag word and no token", Comp(0, "00 00"), 9},
        {"half a flag word", Comp(0, "00"), 9},
        {"match token cut short", Comp(0, "02 00 61 03"), 9},
        {"group ends with a flag word", Comp(0, "00 00 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 70 00 00"), 99},
        {"match before the output", Comp(0, "02 00 61 00 02"), 9},
        {"stream past the output", Comp(0, "08 00 61 62 63 03 03"), 8},
        {"literal past the output", Comp(0, "00 00 61 62"), 1},
        {"stored past the output", Comp(1, "68 65 6C 6C 6F"), 4},
        {"wrong magic", Block("COMQ", 1, 1, 0, 21, Hex("68 65 6C 6C 6F")), 9},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeInto(c.block, c.capacity).result, 0u) << c.what;
}

TEST(Raww, MalformedBlocksFail) {
    const Bytes hello = Hex("68 65 6C 6C 6F");
    const Case cases[] = {
        {"size past the block", Block("RAWW", 1, 0, 6, 0, hello), 6},
        {"size past the output", Block("RAWW", 1, 0, 5, 0, hello), 4},
        {"size 0", Block("RAWW", 1, 0, 0, 0, hello), 5},
        {"header cut short", Bytes{0x52, 0x41, 0x57, 0x57, 0x01}, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeInto(c.block, c.capacity).result, 0u) << c.what;
}

}  // namespace
