// JDLZ: literals and two forms of match, steered by two flag registers whose refill
// bytes are interleaved with the tokens. Every read is tested against the block's end
// and every write against the declared size, which must fit the output.
#include "codec/codec.h"

#include <algorithm>
#include <cstring>

#include "codec/container_header.h"

namespace {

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

// Copies `length` bytes from `distance` back, with the result of a byte-by-byte copy in
// increasing address order (a distance below the length repeats the last bytes). Wide
// steps are taken only where the distance allows them and `room` (bytes up to the end
// of the output) leaves space for their overshoot.
inline void CopyMatch(uint8_t* op, size_t distance, size_t length, size_t room) {
    const uint8_t* from = op - distance;
    if (distance >= 16 && room - length >= 16) {
        for (size_t i = 0; i < length; i += 16) std::memcpy(op + i, from + i, 16);
    } else if (distance >= 8 && room - length >= 8) {
        for (size_t i = 0; i < length; i += 8) std::memcpy(op + i, from + i, 8);
    } else if (distance == 1) {
        std::memset(op, *from, length);
    } else {
        for (size_t i = 0; i < length; ++i) op[i] = from[i];
    }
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

    while (op < oend) {
        if ((tokenFlags & 1) == 0) {
            // A literal run is the register's low zero bits, cut at the end of the output.
            size_t run = static_cast<size_t>(__builtin_ctz(tokenFlags));
            run = std::min(run, static_cast<size_t>(oend - op));
            if (static_cast<size_t>(iend - ip) < run) return 0;
            if (iend - ip >= 8 && oend - op >= 8) {
                std::memcpy(op, ip, 8);  // runs are at most 8 long; the extra bytes are overwritten later
            } else {
                std::memcpy(op, ip, run);
            }
            op += run;
            ip += run;
            tokenFlags >>= run;
            if (!RefillIfUsedUp(tokenFlags, ip, iend, op == oend)) return 0;
            continue;
        }

        if (iend - ip < 2) return 0;
        const unsigned b0 = ip[0];
        const unsigned b1 = ip[1];
        size_t distance;
        size_t length;
        if (formFlags & 1) {  // near: LLLL DDDD, LLLLLLLL
            distance = (b0 & 0x0F) + 1;
            length = ((b0 >> 4) << 8) + b1 + 3;
        } else {  // far: DDDL LLLL, DDDDDDDD
            distance = ((b0 >> 5) << 8) + b1 + 17;
            length = (b0 & 0x1F) + 3;
        }
        if (distance > static_cast<size_t>(op - out) || length > static_cast<size_t>(oend - op)) return 0;
        CopyMatch(op, distance, length, static_cast<size_t>(oend - op));

        tokenFlags >>= 1;
        ip += 2;
        op += length;
        if (!RefillIfUsedUp(tokenFlags, ip, iend, op == oend)) return 0;
        formFlags >>= 1;
        if (!RefillIfUsedUp(formFlags, ip, iend, op == oend)) return 0;
    }
    return size;
}
