// JDLZ: literals and two forms of match, steered by two flag registers whose refill
// bytes are interleaved with the tokens. Every read is tested against the block's end
// and every write against the declared size, which must fit the output. A fast loop
// runs while both ends are far enough away that no token can reach them; a careful
// loop, testing each step, finishes the block.
#include <algorithm>
#include <cstring>

#include "codec/codec.h"
#include "codec/container_header.h"
#include "codec/match_copy.h"

namespace {

constexpr size_t maxMatchLength = 4098;
// The most a fast-loop step reads (a match and both refills, or eight literals read
// as one 8-byte copy and a refill) and writes (a match and its overshoot).
constexpr ptrdiff_t fastInputMargin = 16;
constexpr ptrdiff_t fastOutputMargin = maxMatchLength + 16;

// A flag register holds up to eight flags above a marker bit; when only the marker is
// left it is refilled from the input at the decoder's current position. Refill bytes
// after the token that completes the output are never used, so a block may end before
// them.
bool RefillIfUsedUp(unsigned& flags, const uint8_t*& ip, const uint8_t* iend, bool outputDone) {
    if (flags != 1) return true;
    if (ip < iend) {
        flags = *ip++ | 0x100u;
        return true;
    }
    return outputDone;
}

struct Match {
    size_t distance;
    size_t length;
};

inline Match ReadMatch(const uint8_t* ip, unsigned formFlags) {
    const unsigned b0 = ip[0];
    const unsigned b1 = ip[1];
    if (formFlags & 1) return {(b0 & 0x0Fu) + 1, ((b0 >> 4) << 8) + b1 + 3};  // near: LLLL DDDD, LLLLLLLL
    return {((b0 >> 5) << 8) + b1 + 17, (b0 & 0x1Fu) + 3};                    // far: DDDL LLLL, DDDDDDDD
}

}  // namespace

uint32_t DecodeJdlz(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity) {
    if (blockLength < containerHeaderSize) return 0;
    const ContainerHeader header = ReadContainerHeader(block);
    if (header.magic != jdlzMagic || header.version != 2) return 0;
    const uint32_t size = header.uncompressedSize;
    if (size == 0 || size > outCapacity) return 0;

    const uint8_t* ip = block + containerHeaderSize;
    const uint8_t* const iend = block + blockLength;
    uint8_t* op = out;
    uint8_t* const oend = out + size;

    if (iend - ip < 2) return 0;
    unsigned tokenFlags = ip[0] | 0x100u;
    unsigned formFlags = ip[1] | 0x100u;
    ip += 2;

    // Fast loop: no token can reach either end, so only the distance is tested. Each
    // step copies the literal run that the low zero bits of the token flags announce
    // (possibly none) without a branch, then the match that follows it.
    while (iend - ip >= fastInputMargin && oend - op >= fastOutputMargin) {
        const unsigned run = static_cast<unsigned>(__builtin_ctz(tokenFlags));
        std::memcpy(op, ip, 8);
        op += run;
        ip += run;
        tokenFlags >>= run;
        if (tokenFlags == 1) {
            tokenFlags = *ip++ | 0x100u;
            continue;
        }
        const Match m = ReadMatch(ip, formFlags);
        if (m.distance > static_cast<size_t>(op - out)) return 0;
        CopyMatch(op, m.distance, m.length, static_cast<size_t>(oend - op));
        op += m.length;
        ip += 2;
        tokenFlags >>= 1;
        if (tokenFlags == 1) tokenFlags = *ip++ | 0x100u;
        formFlags >>= 1;
        if (formFlags == 1) formFlags = *ip++ | 0x100u;
    }

    while (op < oend) {
        if ((tokenFlags & 1) == 0) {
            // A literal run is the register's low zero bits, cut at the end of the output.
            const size_t run = std::min(static_cast<size_t>(__builtin_ctz(tokenFlags)), static_cast<size_t>(oend - op));
            if (static_cast<size_t>(iend - ip) < run) return 0;
            std::memcpy(op, ip, run);
            op += run;
            ip += run;
            tokenFlags >>= run;
            if (!RefillIfUsedUp(tokenFlags, ip, iend, op == oend)) return 0;
            continue;
        }

        if (iend - ip < 2) return 0;
        const Match m = ReadMatch(ip, formFlags);
        if (m.distance > static_cast<size_t>(op - out) || m.length > static_cast<size_t>(oend - op)) return 0;
        CopyMatch(op, m.distance, m.length, static_cast<size_t>(oend - op));
        tokenFlags >>= 1;
        ip += 2;
        op += m.length;
        if (!RefillIfUsedUp(tokenFlags, ip, iend, op == oend)) return 0;
        formFlags >>= 1;
        if (!RefillIfUsedUp(formFlags, ip, iend, op == oend)) return 0;
    }
    return size;
}
