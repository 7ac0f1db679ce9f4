// COMP: either the payload stored as is, or literals and 12-bit-offset matches steered
// by 16-bit flag words. The payload ends at totalSize, which must lie inside the block.
#include <algorithm>
#include <cstring>

#include "codec/codec.h"
#include "codec/container_header.h"

uint32_t DecodeComp(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity) {
    if (block == nullptr || out == nullptr || blockLength < containerHeaderSize) return 0;
    const ContainerHeader header = ReadContainerHeader(block);
    if (header.magic != compMagic) return 0;
    if (header.totalSize < containerHeaderSize || header.totalSize > blockLength) return 0;
    const uint8_t* ip = block + containerHeaderSize;
    const uint8_t* const iend = block + header.totalSize;
    const size_t payload = header.totalSize - containerHeaderSize;

    if (header.flags == 1) {  // stored
        if (payload > outCapacity) return 0;
        if (payload != 0) std::memcpy(out, ip, payload);
        return static_cast<uint32_t>(payload);
    }
    if (payload == 0) return 0;

    uint8_t* op = out;
    // The result counts the bytes written, so it must not outgrow its 32 bits.
    uint8_t* const oend = out + std::min<size_t>(outCapacity, UINT32_MAX);
    // Flags are used from the low bit up; bit 16 marks the end of the group, so the
    // register is used up when only that bit is left. Testing for the end after every
    // token gives the same result as testing once per full group of 16.
    uint32_t flags = 1;
    do {
        if (flags == 1) {
            if (iend - ip < 2) return 0;
            flags = ip[0] | (ip[1] << 8) | 0x10000u;
            ip += 2;
        }
        if (flags & 1) {
            if (iend - ip < 2) return 0;
            // No bias: offset 0 names the output position itself.
            const size_t offset = ((ip[0] >> 4) << 8) | ip[1];
            const size_t length = (ip[0] & 0x0F) + 3;
            ip += 2;
            if (offset > static_cast<size_t>(op - out) || length > static_cast<size_t>(oend - op)) return 0;
            const uint8_t* from = op - offset;
            for (size_t i = 0; i < length; ++i) op[i] = from[i];
            op += length;
        } else {
            if (ip == iend || op == oend) return 0;
            *op++ = *ip++;
        }
        flags >>= 1;
    } while (ip != iend);
    return static_cast<uint32_t>(op - out);
}
