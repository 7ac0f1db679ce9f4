// Any bytes as a container block of any kind (the seed corpus holds all five). The
// output buffer is exactly as large as the header asks, so ASan sees a write one byte
// past it. Sizes are capped at 64 KB: a block asking for more is refused (COMP, which
// ignores the size, writes at most that much). A cap of 1 MB costs a fresh large
// allocation per run and slowed the fuzzer some thirty times.
//
// A JDLZ block is also decoded in pieces, through the smallest buffers and with the
// block given a few bytes at a time, and must give exactly what the whole decode gave.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "codec/codec.h"
#include "codec/container_header.h"
#include "codec/jdlz_stream.h"
#include "fuzz/piece_io.h"

namespace {

void CheckInPieces(const uint8_t* data, size_t size, uint32_t wholeResult, const uint8_t* wholeOut) {
    std::unique_ptr<uint8_t[]> input(new uint8_t[jdlzMinInput]);
    std::unique_ptr<uint8_t[]> window(new uint8_t[jdlzMinWindow]);
    PieceSource source(data, size, 1 + size % 61);
    CollectSink sink;
    const uint32_t result = DecodeJdlzInPieces(source, {input.get(), jdlzMinInput, window.get(), jdlzMinWindow}, sink);
    if (result != wholeResult) std::abort();
    if (result != 0 && (sink.out.size() != result || !std::equal(sink.out.begin(), sink.out.end(), wholeOut))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t capacity = 4096;
    uint32_t declared = 0;
    if (size >= containerHeaderSize) {
        declared = ReadContainerHeader(data).uncompressedSize;
        capacity = declared < (1u << 16) ? declared : (1u << 16);
    }
    std::unique_ptr<uint8_t[]> block(new uint8_t[size ? size : 1]);
    for (size_t i = 0; i < size; ++i) block[i] = data[i];
    std::unique_ptr<uint8_t[]> out(new uint8_t[capacity ? capacity : 1]);
    const uint32_t result = Decode(size ? block.get() : nullptr, size, out.get(), capacity);
    if (size >= containerHeaderSize && ReadContainerHeader(data).magic == jdlzMagic && declared == capacity) {
        CheckInPieces(block.get(), size, result, out.get());
    }
    return 0;
}
