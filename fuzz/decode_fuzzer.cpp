// Any bytes as a container block of any kind (the seed corpus holds all five). The
// output buffer is exactly as large as the header asks, so ASan sees a write one byte
// past it. Sizes are capped at 64 KB: a block asking for more is refused (COMP, which
// ignores the size, writes at most that much). A cap of 1 MB costs a fresh large
// allocation per run and slowed the fuzzer some thirty times.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "codec/codec.h"
#include "codec/container_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t capacity = 4096;
    if (size >= containerHeaderSize) {
        const uint32_t declared = ReadContainerHeader(data).uncompressedSize;
        capacity = declared < (1u << 16) ? declared : (1u << 16);
    }
    std::unique_ptr<uint8_t[]> block(new uint8_t[size ? size : 1]);
    for (size_t i = 0; i < size; ++i) block[i] = data[i];
    std::unique_ptr<uint8_t[]> out(new uint8_t[capacity ? capacity : 1]);
    Decode(size ? block.get() : nullptr, size, out.get(), capacity);
    return 0;
}
