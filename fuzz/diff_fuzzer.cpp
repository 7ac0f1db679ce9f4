// Any bytes, made a block of one kind by writing its magic and version over the first
// bytes, decoded by the shipped decoder and by the plain reference: results and output
// must agree, on malformed input too. A JDLZ block is also decoded in pieces, through
// buffers of a few sizes and with the block given a few bytes at a time. One binary per
// kind (DIFF_KIND), so each decoder's executions can be counted. Sizes are capped at
// 16 KB, which leaves room for the fast loops and keeps each run quick.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "codec/byte_order.h"
#include "codec/codec.h"
#include "codec/container_header.h"
#include "codec/jdlz_stream.h"
#include "fuzz/piece_io.h"
#include "fuzz/reference_decoders.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

// Output buffers start with the same bytes, not zeros, so that bytes a decoder should
// have left alone (a COMP match of offset 0) show.
std::vector<uint8_t> Filled(size_t capacity) { return std::vector<uint8_t>(capacity, 0xA5); }

#if DIFF_KIND == 'J'
void CheckJdlzInPieces(const uint8_t* block, size_t size, uint32_t expected, const std::vector<uint8_t>& out) {
    const size_t inputLength = jdlzMinInput + (size % 3) * 1000;
    const size_t windowLength = jdlzMinWindow + (size % 5) * 3001;
    std::unique_ptr<uint8_t[]> input(new uint8_t[inputLength]);
    std::unique_ptr<uint8_t[]> window(new uint8_t[windowLength]);
    PieceSource source(block, size, 1 + size % 61);
    CollectSink sink;
    const uint32_t result = DecodeJdlzInPieces(source, {input.get(), inputLength, window.get(), windowLength}, sink);
    Require(result == expected);
    Require(result == 0 || std::equal(sink.out.begin(), sink.out.end(), out.begin(), out.begin() + result));
    Require(result == 0 || sink.out.size() == result);
}
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < containerHeaderSize) return 0;
    std::vector<uint8_t> block(data, data + size);
#if DIFF_KIND == 'J'
    WriteLe32(block.data(), jdlzMagic);
    block[4] = 2;
#elif DIFF_KIND == 'C'
    WriteLe32(block.data(), compMagic);
#else
    WriteLe32(block.data(), rfpkMagic);
    block[4] = 1;
#endif
    const uint32_t declared = ReadContainerHeader(block.data()).uncompressedSize;
    const size_t capacity = std::min<uint32_t>(declared, 1u << 14);
    std::vector<uint8_t> expected = Filled(capacity);
    std::vector<uint8_t> got = Filled(capacity);
#if DIFF_KIND == 'J'
    const uint32_t want = ReferenceDecodeJdlz(block.data(), size, expected.data(), capacity);
    Require(DecodeJdlz(block.data(), size, got.data(), capacity) == want);
    Require(want == 0 || std::equal(expected.begin(), expected.begin() + want, got.begin()));
    if (declared == capacity) CheckJdlzInPieces(block.data(), size, want, expected);
#elif DIFF_KIND == 'C'
    const uint32_t want = ReferenceDecodeComp(block.data(), size, expected.data(), capacity);
    Require(DecodeComp(block.data(), size, got.data(), capacity) == want);
    // COMP changes nothing past what it writes.
    Require(want == 0 || expected == got);
#else
    size_t written = 0;
    const uint32_t want = ReferenceDecodeRfpk(block.data(), size, expected.data(), capacity, written);
    Require(DecodeRfpk(block.data(), size, got.data(), capacity) == want);
    // RefPack may change up to 16 bytes past where its stream stopped.
    Require(want == 0 || std::equal(expected.begin(), expected.begin() + written, got.begin()));
    const size_t untouched = std::min(capacity, written + 16);
    Require(want == 0 || std::equal(expected.begin() + untouched, expected.end(), got.begin() + untouched));
#endif
    return 0;
}
