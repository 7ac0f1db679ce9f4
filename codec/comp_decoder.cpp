// COMP: either the payload stored as is, or literals and 12-bit-offset matches steered
// by 16-bit flag words. The payload ends at totalSize, which must lie inside the block.
#include <algorithm>
#include <cstring>

#include "codec/container_header.h"
#include "codec/decode_check.h"
#include "codec/match_copy.h"
#include "codec/output_shadow.h"

namespace {

// The most one group reads (its flag word, 16 two-byte matches, and a literal run's
// 16-byte copy) and writes (16 matches of 18 bytes, and the overshoot).
constexpr ptrdiff_t fastInputMargin = 2 + 32 + 16;
constexpr ptrdiff_t fastOutputMargin = 16 * 18 + 16;
constexpr size_t maxOffset = 4095;

struct Match {
    size_t offset;
    size_t length;
};

// b0 = OOOO LLLL, b1 = OOOOOOOO. No bias: offset 0 names the output position itself.
inline Match ReadMatch(const uint8_t* ip) {
    const size_t b0 = ip[0];
    return {((b0 >> 4) << 8) | ip[1], (b0 & 0x0F) + 3};
}

// Whole groups of 16 tokens, each from its flag word, while the input lies before
// `ilimit` and the output before `olimit`. A longest offset of history lies behind the
// output, so only offset 0 is tested: it leaves with the group under way in `flags`.
// Literal runs are copied 16 bytes at a time and matches in wide steps; their overshoot
// (at most 16 bytes) is overwritten by later output or put back from the shadow.
void FastGroups(const uint8_t*& ipRef, const uint8_t* ilimit, uint8_t*& opRef, const uint8_t* olimit,
                uint32_t& flagsRef) {
    const uint8_t* ip = ipRef;
    uint8_t* op = opRef;
    uint32_t flags = 1;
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
            if (m.offset == 0) goto leave;
            if (m.offset >= 16) {
                const uint8_t* from = op - m.offset;
                std::memcpy(op, from, 16);
                std::memcpy(op + 16, from + 16, 2);
            } else {
                CopyShortMatch(op, m.offset, m.length);
            }
            ip += 2;
            op += m.length;
            flags >>= 1;
            if (flags == 1) break;
        }
    } while (ip < ilimit && op < olimit);
leave:
    ipRef = ip;
    opRef = op;
    flagsRef = flags;
}

}  // namespace

DecodeResult CompBlock(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity) {
    DECODE_CHECK(block != nullptr && out != nullptr && blockLength >= containerHeaderSize, badData);
    const ContainerHeader header = ReadContainerHeader(block);
    DECODE_CHECK(header.magic == compMagic, badData);
    DECODE_CHECK(header.totalSize > containerHeaderSize && header.totalSize <= blockLength, badData);
    const uint8_t* ip = block + containerHeaderSize;
    const uint8_t* const iend = block + header.totalSize;
    const size_t payload = header.totalSize - containerHeaderSize;

    if (header.flags == 1) {  // stored
        DECODE_CHECK(payload <= outCapacity, outputTooSmall);
        std::memcpy(out, ip, payload);
        return DecodeResult::Done(static_cast<uint32_t>(payload));
    }

    uint8_t* op = out;
    // The result counts the bytes written, so it must not outgrow its 32 bits.
    uint8_t* const oend = out + std::min<size_t>(outCapacity, UINT32_MAX);

    // Three phases, as in JDLZ: careful tokens until a longest offset of history lies
    // behind the output and a group begins; whole groups while neither end is near;
    // careful tokens to the end. A match of offset 0 keeps what the buffer held, which
    // the shadow has kept from under the fast groups' overshoot; it and the rest of its
    // group go to the careful tokens. Testing for the end after every token gives the
    // same result as testing once per full group of 16.
    OutputShadow shadow(out, oend);
    // Flags are used from the low bit up; bit 16 marks the end of the group, so the
    // register is used up when only that bit is left.
    uint32_t flags = 1;
    do {
        if (flags == 1 && static_cast<size_t>(op - out) >= maxOffset && iend - ip >= fastInputMargin) {
            // What the shadow covers never reaches past the output's end.
            const uint8_t* const covered = shadow.Advance(op);
            if (covered - op >= fastOutputMargin) {
                // No group reaches the input's end, so the loop's end test holds after it.
                FastGroups(ip, iend - fastInputMargin, op, covered - fastOutputMargin, flags);
                continue;
            }
        }
        if (flags == 1) {
            DECODE_CHECK(iend - ip >= 2, badData);
            flags = ip[0] | (ip[1] << 8) | 0x10000u;
            ip += 2;
        }
        if (flags & 1) {
            DECODE_CHECK(iend - ip >= 2, badData);
            const Match m = ReadMatch(ip);
            ip += 2;
            DECODE_CHECK(m.offset <= static_cast<size_t>(op - out), badData);
            DECODE_CHECK(m.length <= static_cast<size_t>(oend - op), outputTooSmall);
            if (m.offset == 0) {
                shadow.Restore(op, op + m.length);
            } else {
                CopyMatch(op, m.offset, m.length, m.length);
            }
            op += m.length;
        } else {
            DECODE_CHECK(ip != iend, badData);
            DECODE_CHECK(op != oend, outputTooSmall);
            *op++ = *ip++;
        }
        flags >>= 1;
    } while (ip != iend);
    // Nothing past the result keeps an overshoot either.
    shadow.RestoreOvershoot(op);
    return DecodeResult::Done(static_cast<uint32_t>(op - out));
}
