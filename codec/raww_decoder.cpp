// RAWW: the plain bytes stored behind the header.
#include <cstring>

#include "codec/container_header.h"
#include "codec/decode_check.h"

DecodeResult RawwBlock(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity) {
    DECODE_CHECK(blockLength >= containerHeaderSize, badData);
    const ContainerHeader header = ReadContainerHeader(block);
    DECODE_CHECK(header.magic == rawwMagic && header.version == 1, badData);
    const uint32_t size = header.uncompressedSize;
    // A zero size is refused; bytes in the block past size are allowed and ignored.
    DECODE_CHECK(size != 0 && size <= blockLength - containerHeaderSize, badData);
    // Checked after the data checks, so a malformed block reports badData even when out is also
    // too small.
    DECODE_CHECK(size <= outCapacity, outputTooSmall);
    std::memcpy(out, block + containerHeaderSize, size);
    return DecodeResult::Done(size);
}
