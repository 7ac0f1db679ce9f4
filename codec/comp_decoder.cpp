// COMP: either the payload stored as is, or literals and 12-bit-offset matches steered
// by 16-bit flag words. The payload ends at totalSize, which must lie inside the block.
#include <algorithm>
#include <cstring>

#include "codec/codec.h"
#include "codec/container_header.h"
#include "codec/match_copy.h"

namespace {

// The most one group reads (its flag word, 16 two-byte matches, and a literal run's
// 16-byte copy) and writes (16 matches of 18 bytes, and the overshoot).
constexpr ptrdiff_t fastInputMargin = 2 + 32 + 16;
constexpr ptrdiff_t fastOutputMargin = 16 * 18 + 16;

struct Match {
    size_t offset;
    size_t length;
};

// b0 = OOOO LLLL, b1 = OOOOOOOO. No bias: offset 0 names the output position itself.
inline Match ReadMatch(const uint8_t* ip) {
    const size_t b0 = ip[0];
    return {((b0 >> 4) << 8) | ip[1], (b0 & 0x0F) + 3};
}

}  // namespace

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

    // Fast loop, one whole group of 16 tokens per step while no group can reach either
    // end, so that only the offsets are tested. A run of literals is copied 16 bytes at a
    // time; the overshoot is overwritten by later output. The input cannot reach its end
    // inside a group here, so the end test of the careful loop would not stop it either.
    while (iend - ip >= fastInputMargin && oend - op >= fastOutputMargin) {
        uint32_t flags = ip[0] | (ip[1] << 8) | 0x10000u;
        ip += 2;
        for (;;) {
            const unsigned run = static_cast<unsigned>(__builtin_ctz(flags));
            std::memcpy(op, ip, 16);
            op += run;
            ip += run;
            flags >>= run;
            if (flags == 1) break;
            const Match m = ReadMatch(ip);
            ip += 2;
            if (m.offset > static_cast<size_t>(op - out)) return 0;
            CopyMatch(op, m.offset, m.length, static_cast<size_t>(oend - op));
            op += m.length;
            flags >>= 1;
            if (flags == 1) break;
        }
    }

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
            const Match m = ReadMatch(ip);
            ip += 2;
            if (m.offset > static_cast<size_t>(op - out) || m.length > static_cast<size_t>(oend - op)) return 0;
            CopyMatch(op, m.offset, m.length, static_cast<size_t>(oend - op));
            op += m.length;
        } else {
            if (ip == iend || op == oend) return 0;
            *op++ = *ip++;
        }
        flags >>= 1;
    } while (ip != iend);
    return static_cast<uint32_t>(op - out);
}
