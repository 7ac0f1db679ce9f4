// Guards the JDLZ decoder: the documented examples, the flag-refill and overlap rules,
// round trips through our encoder, and that no malformed block makes it read or write
// outside its buffers (run under ASan with buffers of exact size).
#include <gtest/gtest.h>

#include <random>

#include "codec/codec.h"
#include "codec/container_header.h"
#include "codec/jdlz_encoder.h"
#include "tests/support/codec_fixtures.h"

namespace {

Bytes JdlzHeader(uint32_t size) {
    return {0x4A, 0x44, 0x4C, 0x5A, 0x02, 0x10, 0x00, 0x00, static_cast<uint8_t>(size), 0, 0, 0, 0, 0, 0, 0};
}

TEST(Jdlz, DocumentedExamples) {
    const Bytes nearMatch = {0x4A, 0x44, 0x4C, 0x5A, 0x02, 0x10, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00,
                             0x17, 0x00, 0x00, 0x00, 0x08, 0x01, 0x61, 0x62, 0x63, 0x02, 0x03};
    Decoded d = DecodeExact(nearMatch);
    EXPECT_EQ(d.result, 9u);
    EXPECT_EQ(d.out, Bytes({0x61, 0x62, 0x63, 0x61, 0x62, 0x63, 0x61, 0x62, 0x63}));

    // Two F1 refills between the literals, then a far match (distance 17, length 5).
    Bytes farMatch = {0x4A, 0x44, 0x4C, 0x5A, 0x02, 0x10, 0x00, 0x00, 0x16, 0x00, 0x00, 0x00,
                      0x27, 0x00, 0x00, 0x00, 0x00, 0x00};
    for (uint8_t c = 0x41; c <= 0x48; ++c) farMatch.push_back(c);
    farMatch.push_back(0x00);
    for (uint8_t c = 0x49; c <= 0x50; ++c) farMatch.push_back(c);
    farMatch.insert(farMatch.end(), {0x02, 0x51, 0x02, 0x00});
    d = DecodeExact(farMatch);
    EXPECT_EQ(d.result, 22u);
    Bytes expected;
    for (uint8_t c = 0x41; c <= 0x51; ++c) expected.push_back(c);
    expected.insert(expected.end(), {0x41, 0x42, 0x43, 0x44, 0x45});
    EXPECT_EQ(d.out, expected);
}

TEST(Jdlz, HeaderRulesAndNullPointers) {
    const Bytes good = {0x4A, 0x44, 0x4C, 0x5A, 0x02, 0x10, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00,
                        0x17, 0x00, 0x00, 0x00, 0x08, 0x01, 0x61, 0x62, 0x63, 0x02, 0x03};
    Bytes block = good;
    block[4] = 1;
    EXPECT_EQ(DecodeExact(block).result, 0u) << "version 1";
    block = good;
    block[0] = 0x41, block[1] = 0x42, block[2] = 0x43, block[3] = 0x44;
    EXPECT_EQ(DecodeInto(block, 9).result, 0u) << "unknown magic";

    uint8_t out[9];
    EXPECT_EQ(Decode(nullptr, good.size(), out, sizeof out), 0u);
    EXPECT_EQ(Decode(good.data(), good.size(), nullptr, 9), 0u);

    // Bytes 5-7 and 12-15 are not read.
    block = good;
    block[5] = 0xFF, block[6] = 0xEE, block[7] = 0xDD;
    block[12] = 0x01, block[13] = 0x02, block[14] = 0x03, block[15] = 0x04;
    EXPECT_EQ(DecodeExact(block).result, 9u);
    EXPECT_EQ(DecodeExact(block).out, DecodeExact(good).out);

    // An empty output reads nothing past the header.
    EXPECT_EQ(DecodeInto(JdlzHeader(0), 0).result, 0u);
    // A declared size larger than the output is refused before anything is written.
    EXPECT_EQ(DecodeInto(good, 8).result, 0u);
}

TEST(Jdlz, FlagGroupsAndRunsStopAtTheEnd) {
    // Eight literals use up F1 with the last one; the refill byte may be missing.
    const Bytes literals = {0x00, 0x00, 1, 2, 3, 4, 5, 6, 7, 8};
    const Bytes eight = {1, 2, 3, 4, 5, 6, 7, 8};
    for (const Bytes& tail : {Bytes{}, Bytes{0xAA}}) {
        const Decoded d = DecodeExact(Concat(Concat(JdlzHeader(8), literals), tail));
        EXPECT_EQ(d.result, 8u);
        EXPECT_EQ(d.out, eight);
    }
    // F1 still holds zero bits after the third literal: the run stops at the end.
    const Decoded d = DecodeExact(Concat(JdlzHeader(3), {0x00, 0x00, 7, 8, 9}));
    EXPECT_EQ(d.result, 3u);
    EXPECT_EQ(d.out, Bytes({7, 8, 9}));

    // Near match with distance 1 repeats the last byte.
    const Decoded run = DecodeExact(Concat(JdlzHeader(8), {0x02, 0x01, 0x5A, 0x00, 0x04}));
    EXPECT_EQ(run.result, 8u);
    EXPECT_EQ(run.out, Bytes(8, 0x5A));
}

// Eight literals, then eight near matches (distance 8, length 3): the last match uses
// up F1 and F2 at once, and both refill bytes that would follow it lie past the end
// of the block. The block decodes all the same, with or without them.
TEST(Jdlz, LastMatchMayEndTheBlockBeforeBothRefills) {
    Bytes block = Concat(JdlzHeader(32), {0x00, 0xFF, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 0xFF});
    for (int match = 0; match < 8; ++match) block = Concat(block, {0x07, 0x00});
    Bytes expected;
    for (int i = 0; i < 4; ++i) expected = Concat(expected, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'});
    for (const Bytes& tail : {Bytes{}, Bytes{0xAA}, Bytes{0xAA, 0xBB}}) {
        const Decoded d = DecodeExact(Concat(block, tail));
        EXPECT_EQ(d.result, 32u) << tail.size() << " refill bytes";
        EXPECT_EQ(d.out, expected) << tail.size() << " refill bytes";
    }
}

TEST(Jdlz, MalformedBlocksFail) {
    struct Case {
        const char* what;
        Bytes block;
    };
    const Case cases[] = {
        {"header only, data missing", JdlzHeader(3)},
        {"flag bytes only", Concat(JdlzHeader(3), {0x00, 0x00})},
        {"literals cut short", Concat(JdlzHeader(3), {0x00, 0x00, 7, 8})},
        {"match token cut short", Concat(JdlzHeader(4), {0x02, 0x01, 0x41, 0x00})},
        {"match before the start", Concat(JdlzHeader(6), {0x02, 0x01, 0x41, 0x01, 0x00})},
        {"far match before the start", Concat(JdlzHeader(6), {0x02, 0x00, 0x41, 0x00, 0x00})},
        {"match past the declared size", Concat(JdlzHeader(4), {0x02, 0x01, 0x41, 0x00, 0x03})},
        {"refill missing mid-stream", Concat(JdlzHeader(9), {0x00, 0x00, 1, 2, 3, 4, 5, 6, 7, 8})},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeExact(c.block).result, 0u) << c.what;
    EXPECT_EQ(DecodeInto(Bytes{0x4A, 0x44, 0x4C, 0x5A, 0x02}, 16).result, 0u) << "shorter than a header";
}

TEST(Jdlz, RoundTripThroughOurEncoder) {
    struct Case {
        const char* what;
        Bytes data;
    };
    std::vector<Case> cases = {
        {"one byte", Bytes{0x42}},
        {"two bytes", Bytes{1, 2}},
        {"eight bytes", Bytes{1, 2, 3, 4, 5, 6, 7, 8}},
        {"long run", Bytes(100000, 0)},
        {"random", RandomBytes(70000, 1)},
        {"text", TextLike(200000, 2)},
        {"structured", Structured(300000, 3)},
        {"a few MB", Structured(3 << 20, 4)},
    };
    for (size_t n = 1; n < 40; ++n) cases.push_back({"short structured", Structured(n, static_cast<uint32_t>(n))});
    for (const Case& c : cases) {
        const Bytes block = EncodeJdlz(c.data.data(), c.data.size());
        const ContainerHeader header = ReadContainerHeader(block.data());
        EXPECT_EQ(header.uncompressedSize, c.data.size()) << c.what;
        EXPECT_EQ(header.totalSize, block.size()) << c.what;
        const Decoded d = DecodeExact(block);
        EXPECT_EQ(d.result, c.data.size()) << c.what;
        EXPECT_TRUE(d.out == c.data) << c.what << " (" << c.data.size() << " bytes)";
        // With room to spare, nothing past the declared size changes.
        const Decoded roomy = DecodeInto(block, c.data.size() + 100, 0xA5);
        EXPECT_TRUE(roomy.out == Concat(c.data, Bytes(100, 0xA5))) << c.what << ", room to spare";
    }
}

TEST(Jdlz, EncoderCompressesWhatRepeats) {
    const Bytes text = TextLike(100000, 5);
    EXPECT_LT(EncodeJdlz(text.data(), text.size()).size(), text.size() / 2);
    const Bytes zeros(1 << 20, 0);
    EXPECT_LT(EncodeJdlz(zeros.data(), zeros.size()).size(), zeros.size() / 1000);
}

TEST(Jdlz, EveryTruncationFailsOrDecodesCorrectly) {
    const Bytes data = Structured(3000, 6);
    const Bytes block = EncodeJdlz(data.data(), data.size());
    for (size_t cut = 0; cut < block.size(); ++cut) {
        const Decoded d = DecodeInto(Bytes(block.begin(), block.begin() + static_cast<long>(cut)), data.size());
        if (d.result != 0) {
            // Only the unused refill bytes after the last token may be missing.
            EXPECT_GE(cut, block.size() - 2);
            EXPECT_TRUE(d.out == data);
        }
    }
}

TEST(Jdlz, CorruptedBlocksStayInBounds) {
    const Bytes data = Structured(5000, 7);
    const Bytes block = EncodeJdlz(data.data(), data.size());
    std::mt19937 rng(8);
    for (int i = 0; i < 2000; ++i) {
        Bytes bad = block;
        for (int flips = 1 + static_cast<int>(rng() % 4); flips > 0; --flips) {
            bad[containerHeaderSize + rng() % (bad.size() - containerHeaderSize)] = static_cast<uint8_t>(rng());
        }
        DecodeExact(bad);  // must not trip the sanitizers, whatever it returns
    }
}

}  // namespace
