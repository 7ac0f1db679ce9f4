// Guards the reason beside a failed decode: a block that contradicts itself is bad
// data, a sound block whose plain bytes do not fit the buffer is an output too small,
// and Decode's result is the same either way (0). Also guards the largest expansion
// of each kind, which callers use to refuse a declared size before allocating it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "codec/codec.h"
#include "codec/encoders.h"
#include "codec/jdlz_encoder.h"
#include "tests/support/codec_fixtures.h"

namespace {

// DecodeBlock on a copy of `block` of its exact length, into exactly `capacity` bytes.
DecodeResult DecodeCopy(const Bytes& block, size_t capacity) {
    std::unique_ptr<uint8_t[]> in(new uint8_t[block.size() ? block.size() : 1]);
    std::copy(block.begin(), block.end(), in.get());
    std::unique_ptr<uint8_t[]> out(new uint8_t[capacity ? capacity : 1]());
    const DecodeResult result = DecodeBlock(in.get(), block.size(), out.get(), capacity);
    EXPECT_EQ(Decode(in.get(), block.size(), out.get(), capacity),
              result.status == DecodeStatus::done ? result.size : 0u);
    return result;
}

Bytes WithByte(Bytes block, size_t at, uint8_t value) {
    block.at(at) = value;
    return block;
}

const Bytes data = Structured(20000, 7);
const Bytes jdlz = EncodeJdlz(data.data(), data.size());
const Bytes rfpk = EncodeRfpk(data.data(), data.size());
const Bytes comp = EncodeComp(data.data(), data.size());
const Bytes compStored = EncodeComp(data.data(), data.size(), CompForm::stored);
const Bytes huff = EncodeHuff(data.data(), data.size());
const Bytes raww = EncodeRaww(data.data(), data.size());

TEST(DecodeStatus, TellsBadDataFromAnOutputTooSmall) {
    struct Case {
        const char* what;
        Bytes block;
        size_t capacity;
        DecodeStatus status;
    };
    const size_t n = data.size();
    // RFPK's near match (0F 02: three literals, length 6, offset 3) in a container that
    // declares 8 bytes, where the stream writes 9.
    const Bytes rfpkOutgrown = Hex("52 46 50 4B 01 10 00 00 08 00 00 00 1B 00 00 00 00 00 00 00 09 0F 02 61 62 63 FC");
    // JDLZ: a near match of distance 3 as the first token, with nothing behind it.
    const Bytes jdlzBeforeStart = Hex("4A 44 4C 5A 02 10 00 00 09 00 00 00 14 00 00 00 01 01 02 03");
    const Case cases[] = {
        {"JDLZ, exact", jdlz, n, DecodeStatus::done},
        {"JDLZ, one byte short", jdlz, n - 1, DecodeStatus::outputTooSmall},
        {"JDLZ, cut short", Bytes(jdlz.begin(), jdlz.end() - 5), n, DecodeStatus::badData},
        {"JDLZ, reaches before the output", jdlzBeforeStart, 9, DecodeStatus::badData},
        {"JDLZ, version 1", WithByte(jdlz, 4, 1), n, DecodeStatus::badData},
        {"RFPK, exact", rfpk, n, DecodeStatus::done},
        {"RFPK, one byte short", rfpk, n - 1, DecodeStatus::outputTooSmall},
        {"RFPK, stream outgrows the declared size", rfpkOutgrown, 9, DecodeStatus::badData},
        {"RFPK, no stop command", Bytes(rfpk.begin(), rfpk.end() - 1), n, DecodeStatus::badData},
        {"COMP stream, exact", comp, n, DecodeStatus::done},
        {"COMP stream, one byte short", comp, n - 1, DecodeStatus::outputTooSmall},
        {"COMP stream, totalSize past the block", Bytes(comp.begin(), comp.end() - 1), n, DecodeStatus::badData},
        {"COMP stored, one byte short", compStored, n - 1, DecodeStatus::outputTooSmall},
        {"HUFF, exact", huff, n, DecodeStatus::done},
        {"HUFF, one byte short", huff, n - 1, DecodeStatus::outputTooSmall},
        {"HUFF, cut short", Bytes(huff.begin(), huff.end() - 8), n, DecodeStatus::badData},
        {"RAWW, exact", raww, n, DecodeStatus::done},
        {"RAWW, one byte short", raww, n - 1, DecodeStatus::outputTooSmall},
        {"RAWW, fewer bytes than declared", Bytes(raww.begin(), raww.end() - 1), n, DecodeStatus::badData},
        {"unknown magic", Hex("41 42 43 44 01 10 00 00 01 00 00 00 11 00 00 00 00"), 1, DecodeStatus::badData},
        {"shorter than a magic", Hex("4A 44 4C"), 1, DecodeStatus::badData},
    };
    for (const Case& c : cases) {
        const DecodeResult result = DecodeCopy(c.block, c.capacity);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_EQ(result.size, c.status == DecodeStatus::done ? n : 0u) << c.what;
    }
    uint8_t out[4] = {};
    EXPECT_EQ(DecodeBlock(nullptr, 16, out, sizeof out).status, DecodeStatus::badData);
    EXPECT_EQ(DecodeBlock(jdlz.data(), jdlz.size(), nullptr, n).status, DecodeStatus::badData);
}

// The bound is true (no block of our encoders' best case passes it) and tight (the best
// case comes within a few percent of it), so it refuses only what cannot be.
TEST(DecodeStatus, LargestExpansionBoundsTheBestCase) {
    struct Case {
        const char* what;
        Bytes block;
        uint64_t bound;
    };
    const Bytes zeros(1 << 20, 0);
    const Case cases[] = {
        {"JDLZ", EncodeJdlz(zeros.data(), zeros.size()), jdlzMaxExpansion},
        {"COMP", EncodeComp(zeros.data(), zeros.size()), compMaxExpansion},
        {"RFPK", EncodeRfpk(zeros.data(), zeros.size()), refPackMaxExpansion},
    };
    for (const Case& c : cases) {
        const uint64_t payload = c.block.size() - 16;
        EXPECT_LE(zeros.size(), payload * c.bound) << c.what;
        EXPECT_GT(zeros.size(), payload * c.bound * 3 / 4) << c.what;
        EXPECT_EQ(DecodeCopy(c.block, zeros.size()).status, DecodeStatus::done) << c.what;
    }
}

}  // namespace
