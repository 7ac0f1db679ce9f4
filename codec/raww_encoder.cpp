// RAWW: the bytes as they are, behind the header.
#include "codec/container_header.h"
#include "codec/encoders.h"

std::vector<uint8_t> EncodeRaww(const uint8_t* data, size_t length) {
    std::vector<uint8_t> block(containerHeaderSize);
    block.insert(block.end(), data, data + length);
    FinishContainerBlock(block, rawwMagic, 1, 0, static_cast<uint32_t>(length));
    return block;
}
