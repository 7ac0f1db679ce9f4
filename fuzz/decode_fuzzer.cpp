// Any bytes as a container block of any kind. The output buffer is exactly as large
// as the header asks (capped), so ASan sees a write one byte past it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "codec/codec.h"
#include "codec/container_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t capacity = 4096;
    if (size >= containerHeaderSize) {
        const uint32_t declared = ReadContainerHeader(data).uncompressedSize;
        capacity = declared < (1u << 17) ? declared : (1u << 17);
    }
    std::unique_ptr<uint8_t[]> block(new uint8_t[size ? size : 1]);
    for (size_t i = 0; i < size; ++i) block[i] = data[i];
    std::unique_ptr<uint8_t[]> out(new uint8_t[capacity ? capacity : 1]);
    Decode(size ? block.get() : nullptr, size, out.get(), capacity);
    return 0;
}
