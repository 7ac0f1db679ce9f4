/*
 * Decodes JDLZ, COMP and RefPack blocks one token at a time, for the fuzzers to compare the
 * shipped decoders against. Every read and write goes through a Cursor, whose output range starts
 * at the output's first byte, so no match reaches before it or past its end. JDLZ and COMP take
 * each token's kind from flag registers, while RefPack takes it from a command byte that gives its
 * own length. Each returns 0 for any block it cannot decode.
 */
#include "fuzz/reference_decoders.h"

#include <algorithm>

#include "codec/byte_order.h"
#include "codec/container_header.h"

namespace {

// Input and output with their bounds; every access goes through a test.
struct Cursor {
    const uint8_t* ip;
    const uint8_t* iend;
    // out is where the output starts and the limit for match distances; op is the next write; oend
    // is the declared size for JDLZ and RefPack, the capacity for COMP.
    uint8_t* out;
    uint8_t* op;
    uint8_t* oend;

    bool Take(unsigned& byte) {
        if (ip == iend) return false;
        byte = *ip++;
        return true;
    }
    bool Literal() {
        if (ip == iend || op == oend) return false;
        *op++ = *ip++;
        return true;
    }
    // Byte by byte in increasing order; a distance of 0 leaves the bytes as they were.
    bool Match(size_t distance, size_t length) {
        if (distance > static_cast<size_t>(op - out) || length > static_cast<size_t>(oend - op)) return false;
        // Increasing order lets a match overlap its own output: after an 'a', distance 1 and
        // length 4 give 'aaaa'.
        for (size_t i = 0; i < length; ++i, ++op) *op = *(op - distance);
        return true;
    }
};

// A flag register refills once only its end marker is left; refill bytes after the
// token that completes a JDLZ output are never needed.
bool Refill(unsigned& flags, Cursor& c, unsigned marker) {
    if (flags != 1) return true;
    unsigned byte = 0;
    // Input running out at a refill is accepted only when the output is already complete.
    if (!c.Take(byte)) return c.op == c.oend;
    flags = byte | marker;
    return true;
}

}  // namespace

uint32_t ReferenceDecodeJdlz(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity) {
    if (blockLength < containerHeaderSize + 2) return 0;
    const ContainerHeader header = ReadContainerHeader(block);
    if (header.magic != jdlzMagic || header.version != 2) return 0;
    const uint32_t size = header.uncompressedSize;
    if (size == 0 || size > outCapacity) return 0;
    Cursor c{block + containerHeaderSize + 2, block + blockLength, out, out, out + size};
    // Two registers with 0x100 markers: tokens says literal (0) or match (1), forms says near (1)
    // or far (0) and moves only on matches.
    unsigned tokens = block[containerHeaderSize] | 0x100u;
    unsigned forms = block[containerHeaderSize + 1] | 0x100u;
    while (c.op < c.oend) {
        if ((tokens & 1) == 0) {
            while (c.op < c.oend && (tokens & 1) == 0) {
                if (!c.Literal()) return 0;
                tokens >>= 1;
            }
            if (!Refill(tokens, c, 0x100)) return 0;
            continue;
        }
        unsigned b0 = 0;
        unsigned b1 = 0;
        if (!c.Take(b0) || !c.Take(b1)) return 0;
        const bool near = forms & 1;
        // Far, b0 0x25 and b1 0x10: distance (1 << 8) + 16 + 17 = 289, length 5 + 3 = 8; near, the
        // same bytes give distance 6, length 512 + 16 + 3 = 531.
        const size_t distance = near ? (b0 & 0x0F) + 1 : ((b0 >> 5) << 8) + b1 + 17;
        const size_t length = near ? ((b0 >> 4) << 8) + b1 + 3 : (b0 & 0x1F) + 3;
        if (!c.Match(distance, length)) return 0;
        tokens >>= 1;
        if (!Refill(tokens, c, 0x100)) return 0;
        forms >>= 1;
        if (!Refill(forms, c, 0x100)) return 0;
    }
    return size;
}

uint32_t ReferenceDecodeComp(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity) {
    if (block == nullptr || out == nullptr || blockLength < containerHeaderSize) return 0;
    const ContainerHeader header = ReadContainerHeader(block);
    if (header.magic != compMagic) return 0;
    if (header.totalSize < containerHeaderSize || header.totalSize > blockLength) return 0;
    const size_t payload = header.totalSize - containerHeaderSize;
    if (header.flags == 1) {
        if (payload > outCapacity) return 0;
        std::copy(block + containerHeaderSize, block + header.totalSize, out);
        return static_cast<uint32_t>(payload);
    }
    if (payload == 0) return 0;
    Cursor c{block + containerHeaderSize, block + header.totalSize, out, out,
             out + std::min<size_t>(outCapacity, UINT32_MAX)};
    unsigned flags = 1;
    do {
        if (flags == 1) {
            unsigned lo = 0;
            unsigned hi = 0;
            if (!c.Take(lo) || !c.Take(hi)) return 0;
            // Sixteen flag bits, low byte first, with the marker above them, so the register is 1
            // again after sixteen tokens.
            flags = lo | (hi << 8) | 0x10000u;
        }
        if (flags & 1) {
            unsigned b0 = 0;
            unsigned b1 = 0;
            if (!c.Take(b0) || !c.Take(b1)) return 0;
            // b0 0x12 and b1 0x34 give distance 0x134 = 308 and length 2 + 3 = 5; a distance of 0
            // is taken.
            if (!c.Match(((b0 >> 4) << 8) | b1, (b0 & 0x0F) + 3)) return 0;
        } else if (!c.Literal()) {
            return 0;
        }
        flags >>= 1;
    } while (c.ip != c.iend);
    return static_cast<uint32_t>(c.op - out);
}

uint32_t ReferenceDecodeRfpk(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity,
                             size_t& written) {
    written = 0;
    if (blockLength < containerHeaderSize) return 0;
    const ContainerHeader header = ReadContainerHeader(block);
    if (header.magic != rfpkMagic || header.version != 1) return 0;
    const uint32_t size = header.uncompressedSize;
    if (size == 0 || size > outCapacity) return 0;
    Cursor c{block + containerHeaderSize, block + blockLength, out, out, out + size};
    unsigned hi = 0;
    unsigned lo = 0;
    if (!c.Take(hi) || !c.Take(lo)) return 0;
    // Bit 0x80 makes the header's size fields 4 bytes wide, bit 0x01 makes them two; hi 0x81 skips
    // 8 bytes.
    const size_t width = (hi & 0x80) ? 4 : 3;
    unsigned skipped = 0;
    for (size_t i = 0; i < ((hi & 0x01) ? 2 : 1) * width; ++i) {
        if (!c.Take(skipped)) return 0;
    }
    for (;;) {
        unsigned b[4] = {};
        if (!c.Take(b[0])) return 0;
        const unsigned c0 = b[0];
        const size_t bytes = c0 < 0x80 ? 2 : c0 < 0xC0 ? 3 : c0 < 0xE0 ? 4 : 1;
        for (size_t i = 1; i < bytes; ++i) {
            if (!c.Take(b[i])) return 0;
        }
        size_t literals = 0;
        size_t length = 0;
        size_t offset = 0;
        if (c0 < 0x80) {
            literals = c0 & 0x03;
            length = ((c0 >> 2) & 0x07) + 3;
            // c0 0x1D with b1 5: 1 literal, then a match of length 7 + 3 = 10 at offset 0 + 5 + 1
            // = 6.
            offset = ((c0 & 0x60) << 3) + b[1] + 1;
        } else if (c0 < 0xC0) {
            literals = b[1] >> 6;
            length = (c0 & 0x3F) + 4;
            offset = ((b[1] & 0x3F) << 8) + b[2] + 1;
        } else if (c0 < 0xE0) {
            literals = c0 & 0x03;
            length = ((c0 & 0x0C) << 6) + b[3] + 5;
            offset = ((c0 & 0x10) << 12) + (b[1] << 8) + b[2] + 1;
        } else {
            // From 0xE0 to 0xFB: 4 to 112 literals and no match; from 0xFC: 0 to 3 literals, then
            // the stream stops.
            literals = c0 < 0xFC ? ((c0 & 0x1F) + 1) * 4 : c0 & 0x03;
        }
        // Checked for the whole run at once, so each Literal below cannot fail.
        if (literals > static_cast<size_t>(c.iend - c.ip) || literals > static_cast<size_t>(c.oend - c.op)) return 0;
        for (size_t i = 0; i < literals; ++i) c.Literal();
        written = static_cast<size_t>(c.op - out);
        if (c0 >= 0xFC) return size;
        if (length != 0 && !c.Match(offset, length)) return 0;
        written = static_cast<size_t>(c.op - out);
    }
}
