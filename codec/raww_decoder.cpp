// RAWW: the plain bytes stored behind the header.
#include <cstring>

#include "codec/codec.h"
#include "codec/container_header.h"

uint32_t DecodeRaww(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity) {
    if (blockLength < containerHeaderSize) return 0;
    const ContainerHeader header = ReadContainerHeader(block);
    if (header.magic != rawwMagic || header.version != 1) return 0;
    const uint32_t size = header.uncompressedSize;
    if (size > blockLength - containerHeaderSize || size > outCapacity) return 0;
    if (size != 0) std::memcpy(out, block + containerHeaderSize, size);
    return size;
}
