// JDLZ: literals and two forms of match, steered by two flag registers whose refill
// bytes are interleaved with the tokens. Every read is tested against the block's end
// and every write against the declared size, which must fit the output.
#include "codec/codec.h"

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
            do {
                if (ip == iend) return 0;
                *op++ = *ip++;
                tokenFlags >>= 1;
            } while (op < oend && (tokenFlags & 1) == 0);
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
        // Byte by byte, in increasing address order: a distance shorter than the length
        // repeats the last distance bytes.
        const uint8_t* from = op - distance;
        for (size_t i = 0; i < length; ++i) op[i] = from[i];

        tokenFlags >>= 1;
        ip += 2;
        op += length;
        if (!RefillIfUsedUp(tokenFlags, ip, iend, op == oend)) return 0;
        formFlags >>= 1;
        if (!RefillIfUsedUp(formFlags, ip, iend, op == oend)) return 0;
    }
    return size;
}
