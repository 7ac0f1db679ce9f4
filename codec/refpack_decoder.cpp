// RefPack (the RFPK payload): commands carrying up to 112 literals and a match of one of
// three reaches, closed by a stop command. The stream's own size field is reported but
// never trusted: reads are bounded by the stream, writes by the output's capacity.
#include <cstring>

#include "codec/codec.h"
#include "codec/container_header.h"

namespace {

uint32_t ReadBe(const uint8_t* p, size_t width) {
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i) value = (value << 8) | p[i];
    return value;
}

}  // namespace

std::optional<uint32_t> DecodeRefPack(uint8_t* out, size_t outCapacity, const uint8_t* stream, size_t streamLength) {
    if (stream == nullptr) return std::nullopt;
    const uint8_t* ip = stream;
    const uint8_t* const iend = stream + streamLength;
    uint8_t* op = out;
    uint8_t* const oend = out + outCapacity;
    const auto inputLeft = [&] { return static_cast<size_t>(iend - ip); };

    if (inputLeft() < 2) return std::nullopt;
    const unsigned typeWord = (ip[0] << 8) | ip[1];
    ip += 2;
    const size_t width = (typeWord & 0x8000) ? 4 : 3;
    if (typeWord & 0x0100) {  // compressed size: not needed
        if (inputLeft() < width) return std::nullopt;
        ip += width;
    }
    if (inputLeft() < width) return std::nullopt;
    const uint32_t size = ReadBe(ip, width);
    ip += width;

    for (;;) {
        if (ip == iend) return std::nullopt;  // no stop command
        const unsigned c0 = *ip++;
        size_t literals;
        size_t length = 0;
        size_t offset = 0;
        if (c0 < 0x80) {
            if (inputLeft() < 1) return std::nullopt;
            literals = c0 & 0x03;
            length = ((c0 >> 2) & 0x07) + 3;
            offset = ((c0 & 0x60) << 3) + ip[0] + 1;
            ip += 1;
        } else if (c0 < 0xC0) {
            if (inputLeft() < 2) return std::nullopt;
            literals = ip[0] >> 6;
            length = (c0 & 0x3F) + 4;
            offset = ((ip[0] & 0x3F) << 8) + ip[1] + 1;
            ip += 2;
        } else if (c0 < 0xE0) {
            if (inputLeft() < 3) return std::nullopt;
            literals = c0 & 0x03;
            length = ((c0 & 0x0C) << 6) + ip[2] + 5;
            offset = ((c0 & 0x10) << 12) + (ip[0] << 8) + ip[1] + 1;
            ip += 3;
        } else if (c0 < 0xFC) {
            literals = ((c0 & 0x1F) + 1) * 4;
        } else {
            literals = c0 & 0x03;
        }

        if (literals > inputLeft() || literals > static_cast<size_t>(oend - op)) return std::nullopt;
        std::memcpy(op, ip, literals);
        ip += literals;
        op += literals;
        if (c0 >= 0xFC) return size;
        if (length == 0) continue;

        if (offset > static_cast<size_t>(op - out) || length > static_cast<size_t>(oend - op)) return std::nullopt;
        // Byte by byte, in increasing address order: an offset shorter than the length
        // repeats the last offset bytes.
        const uint8_t* from = op - offset;
        for (size_t i = 0; i < length; ++i) op[i] = from[i];
        op += length;
    }
}

uint32_t DecodeRfpk(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity) {
    if (blockLength < containerHeaderSize) return 0;
    const ContainerHeader header = ReadContainerHeader(block);
    if (header.magic != rfpkMagic || header.version != 1) return 0;
    const uint32_t size = header.uncompressedSize;
    if (size == 0 || size > outCapacity) return 0;
    // The output ends at the container's size, whatever the stream's own field says.
    if (!DecodeRefPack(out, size, block + containerHeaderSize, blockLength - containerHeaderSize)) return 0;
    return size;
}
