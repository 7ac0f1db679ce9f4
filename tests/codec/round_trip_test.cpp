// Guards all four of our encoders against the decoders, in every header variant: random,
// text-like and structured inputs decode back to themselves from blocks of exact size,
// into a buffer with room to spare whose bytes past the data stay as they were; every
// truncation fails or still decodes right; corrupted blocks stay in bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

#include "codec/byte_order.h"
#include "codec/container_header.h"
#include "codec/encoders.h"
#include "tests/support/codec_fixtures.h"

namespace {

struct Variant {
    std::string name;
    std::function<Bytes(const Bytes&)> encode;
};

std::vector<Variant> Variants() {
    std::vector<Variant> variants;
    for (const bool wide : {false, true}) {
        for (const bool compressedSize : {false, true}) {
            variants.push_back({"RFPK wide " + std::to_string(wide) + " compressed size " + std::to_string(compressedSize),
                                [=](const Bytes& b) { return EncodeRfpk(b.data(), b.size(), {wide, compressedSize}); }});
        }
    }
    variants.push_back({"COMP stream", [](const Bytes& b) { return EncodeComp(b.data(), b.size()); }});
    variants.push_back({"COMP stored", [](const Bytes& b) { return EncodeComp(b.data(), b.size(), CompForm::stored); }});
    variants.push_back({"COMP smaller", [](const Bytes& b) { return EncodeComp(b.data(), b.size(), CompForm::smaller); }});
    for (const HuffDelta delta : {HuffDelta::none, HuffDelta::once, HuffDelta::twice}) {
        for (const bool wide : {false, true}) {
            for (const bool skipped : {false, true}) {
                variants.push_back({"HUFF delta " + std::to_string(static_cast<int>(delta)) + " wide " +
                                        std::to_string(wide) + " skipped size " + std::to_string(skipped),
                                    [=](const Bytes& b) { return EncodeHuff(b.data(), b.size(), {delta, wide, skipped}); }});
            }
        }
    }
    variants.push_back({"RAWW", [](const Bytes& b) { return EncodeRaww(b.data(), b.size()); }});
    return variants;
}

struct Input {
    std::string what;
    Bytes data;
};

// Room past the data, more than any fast loop's margin, filled with a byte that no
// decoder writes by chance.
constexpr size_t spareRoom = 1100;
constexpr uint8_t fill = 0xA5;

Bytes WithSpareRoom(const Bytes& data) { return Concat(data, Bytes(spareRoom, fill)); }

std::vector<Input> Inputs() {
    std::vector<Input> inputs = {
        {"one byte", Bytes{0x42}},
        {"two bytes", Bytes{1, 2}},
        {"eight bytes", Bytes{1, 2, 3, 4, 5, 6, 7, 8}},
        {"long run", Bytes(100000, 0)},
        {"run longer than one run token", Bytes(600000, 0x5A)},
        {"random", RandomBytes(70000, 1)},
        {"text", TextLike(200000, 2)},
        {"structured", Structured(300000, 3)},
        {"all values, skewed", SkewedAllValues(50000, 4)},
        {"one value only", Bytes(1000, 0x07)},
    };
    for (size_t n = 1; n < 40; ++n) inputs.push_back({"short structured", Structured(n, static_cast<uint32_t>(n))});
    return inputs;
}

TEST(RoundTrip, EveryEncoderVariantDecodesBackToItsInput) {
    const std::vector<Input> inputs = Inputs();
    for (const Variant& v : Variants()) {
        for (const Input& in : inputs) {
            const Bytes block = v.encode(in.data);
            const ContainerHeader header = ReadContainerHeader(block.data());
            EXPECT_EQ(header.uncompressedSize, in.data.size()) << v.name << ", " << in.what;
            EXPECT_EQ(header.totalSize, block.size()) << v.name << ", " << in.what;
            const Decoded d = DecodeInto(block, in.data.size() + spareRoom, fill);
            EXPECT_EQ(d.result, in.data.size()) << v.name << ", " << in.what;
            EXPECT_TRUE(d.out == WithSpareRoom(in.data)) << v.name << ", " << in.what << " (" << in.data.size() << " bytes)";
            EXPECT_TRUE(DecodeExact(block).out == in.data) << v.name << ", " << in.what << ", exact buffer";
        }
    }
}

// RFPK and HUFF results are the container's size, whatever the stream writes. A stream
// that stops short of it, with trailing bytes that keep the fast loops running up to the
// stop, leaves the rest of the output as the buffer held it, but for the documented
// overshoot of at most 16 bytes past what it wrote.
TEST(RoundTrip, StreamsThatStopShortChangeNothingPastTheirOvershoot) {
    constexpr uint32_t shortBy = 40;
    constexpr size_t overshoot = 16;
    for (const Variant& v : Variants()) {
        if (v.name.rfind("RFPK", 0) != 0 && v.name.rfind("HUFF", 0) != 0) continue;
        for (uint32_t n = 1500; n < 1516; ++n) {
            const Bytes data = TextLike(n, n);
            Bytes block = Concat(v.encode(data), Bytes(200, 0x5C));
            WriteLe32(block.data() + 8, n + shortBy);
            const Decoded d = DecodeInto(block, n + shortBy, fill);
            EXPECT_EQ(d.result, n + shortBy) << v.name << ", " << n << " bytes";
            EXPECT_TRUE(std::equal(data.begin(), data.end(), d.out.begin())) << v.name << ", " << n << " bytes";
            EXPECT_EQ(Bytes(d.out.begin() + n + overshoot, d.out.end()), Bytes(shortBy - overshoot, fill))
                << v.name << ", " << n << " bytes";
        }
    }
}

TEST(RoundTrip, EncodersCompressWhatRepeats) {
    const Bytes text = TextLike(100000, 5);
    EXPECT_LT(EncodeRfpk(text.data(), text.size()).size(), text.size() / 2);
    EXPECT_LT(EncodeComp(text.data(), text.size()).size(), text.size() / 2);
    EXPECT_LT(EncodeHuff(text.data(), text.size()).size(), text.size() * 3 / 4);
    const Bytes zeros(1 << 20, 0);
    EXPECT_LT(EncodeRfpk(zeros.data(), zeros.size()).size(), zeros.size() / 200);  // 1028 bytes a command
    EXPECT_LT(EncodeHuff(zeros.data(), zeros.size()).size(), 64u);
}

TEST(RoundTrip, CompStoresWhatPackingWouldGrow) {
    const Bytes noise = RandomBytes(70000, 9);
    const Bytes smaller = EncodeComp(noise.data(), noise.size(), CompForm::smaller);
    EXPECT_EQ(smaller, EncodeComp(noise.data(), noise.size(), CompForm::stored));
    EXPECT_GT(EncodeComp(noise.data(), noise.size()).size(), smaller.size());
    const Bytes text = TextLike(100000, 5);
    EXPECT_EQ(EncodeComp(text.data(), text.size(), CompForm::smaller), EncodeComp(text.data(), text.size()));
}

TEST(RoundTrip, EveryTruncationFailsOrDecodesCorrectly) {
    const Bytes data = Structured(3000, 6);
    for (const Variant& v : Variants()) {
        const Bytes block = v.encode(data);
        for (size_t cut = 0; cut < block.size(); ++cut) {
            const Bytes cutBlock(block.begin(), block.begin() + static_cast<long>(cut));
            // HUFF blocks carry look-ahead padding that may go; nothing else may.
            if (DecodeInto(cutBlock, data.size()).result != 0) {
                EXPECT_TRUE(DecodeInto(cutBlock, data.size()).out == data) << v.name << ", cut at " << cut;
                EXPECT_TRUE(DecodeInto(cutBlock, data.size() + spareRoom, fill).out == WithSpareRoom(data))
                    << v.name << ", cut at " << cut << ", spare room";
            }
        }
    }
}

TEST(RoundTrip, CorruptedBlocksStayInBounds) {
    const Bytes data = Structured(5000, 7);
    std::mt19937 rng(8);
    for (const Variant& v : Variants()) {
        const Bytes block = v.encode(data);
        for (int i = 0; i < 500; ++i) {
            Bytes bad = block;
            for (int flips = 1 + static_cast<int>(rng() % 4); flips > 0; --flips) {
                bad[containerHeaderSize + rng() % (bad.size() - containerHeaderSize)] = static_cast<uint8_t>(rng());
            }
            DecodeExact(bad);  // must not trip the sanitizers, whatever it returns
        }
    }
}

}  // namespace
