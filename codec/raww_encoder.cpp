// RAWW: the bytes as they are, behind the header.
#include <algorithm>

#include "codec/container_header.h"
#include "codec/encoders.h"

std::vector<uint8_t> EncodeRaww(const uint8_t* data, size_t length) {
    std::vector<uint8_t> block(containerHeaderSize + length);
    std::copy(data, data + length, block.begin() + containerHeaderSize);
    FinishContainerBlock(block, rawwMagic, 1, 0, static_cast<uint32_t>(length));
    return block;
}
