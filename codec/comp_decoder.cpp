// COMP: either the payload stored as is, or literals and 12-bit-offset matches steered
// by 16-bit flag words. The payload ends at totalSize, which must lie inside the block.
#include <algorithm>
#include <cstring>

#include "codec/codec.h"
#include "codec/container_header.h"
#include "codec/match_copy.h"
#include "codec/output_shadow.h"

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
    // time; the overshoot is overwritten by later output. A match of offset 0 keeps what
    // the buffer held, which the shadow has kept from under the overshoot; it is left to
    // the careful loop, like a match that reaches back before the output. The input
    // cannot reach its end inside a group here, so the end test of the careful loop
    // would not stop it either. The shadow moves on between stretches of groups, so that
    // the loop over groups makes no call.
    OutputShadow shadow(out, oend);
    // Flags are used from the low bit up; bit 16 marks the end of the group, so the
    // register is used up when only that bit is left.
    uint32_t flags = 1;
    while (iend - ip >= fastInputMargin) {
        // What the shadow covers never reaches past the output's end.
        const uint8_t* const covered = shadow.Advance(op);
        if (covered - op < fastOutputMargin) break;
        const uint8_t* const lastGroupStart = covered - fastOutputMargin;
        do {
            flags = ip[0] | (ip[1] << 8) | 0x10000u;
            ip += 2;
            for (;;) {
                const unsigned run = static_cast<unsigned>(__builtin_ctz(flags));
                std::memcpy(op, ip, 16);
                op += run;
                ip += run;
                flags >>= run;
                if (flags == 1) break;
                const Match m = ReadMatch(ip);
                if (m.offset > static_cast<size_t>(op - out)) goto careful;
                if (!CopyMatch(op, m.offset, m.length, static_cast<size_t>(oend - op))) goto careful;  // offset 0
                ip += 2;
                op += m.length;
                flags >>= 1;
                if (flags == 1) break;
            }
        } while (op <= lastGroupStart && iend - ip >= fastInputMargin);
    }

careful:
    // Testing for the end after every token gives the same result as testing once per
    // full group of 16. Copies here are exact, so the fast loop's overshoot is the only
    // one the shadow has to undo.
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
            if (m.offset == 0) {
                shadow.Restore(op, op + m.length);
            } else {
                CopyMatch(op, m.offset, m.length, m.length);
            }
            op += m.length;
        } else {
            if (ip == iend || op == oend) return 0;
            *op++ = *ip++;
        }
        flags >>= 1;
    } while (ip != iend);
    // Nothing past the result keeps an overshoot either.
    shadow.RestoreOvershoot(op);
    return static_cast<uint32_t>(op - out);
}
