// HUFF: a canonical Huffman code over byte values, one of which (the escape) introduces
// runs, literal bytes and the end; optionally undone as one or two levels of byte deltas.
// Codes of up to 8 bits are one lookup in 256-entry tables; longer ones are found by
// comparing 16 bits of look-ahead with each length's limit, so no tree is built. Counts
// and symbols come from the stream and are validated before any table is filled.
#include <cstring>

#include "codec/codec.h"
#include "codec/container_header.h"
#include "codec/huff_bit_reader.h"

namespace {

constexpr unsigned maxCodeLength = 16;
constexpr uint8_t longCode = 64;    // fastLength: the code is longer than 8 bits
constexpr uint8_t escapeCode = 96;  // fastLength: the escape code, at most 8 bits

struct Code {
    uint32_t count[maxCodeLength + 1] = {};
    uint32_t base[maxCodeLength + 1] = {};   // first code of a length minus its first list position
    uint32_t limit[maxCodeLength + 1] = {};  // just past a length's last code, 16 bits wide
    unsigned maxLength = 0;
    uint32_t total = 0;
    uint8_t symbols[256] = {};
};

// Counts per length until the code space is exactly full; over-full, too long or more
// symbols than byte values is a fault.
bool ReadCodeCounts(HuffBitReader& reader, Code& code) {
    uint32_t next = 0;
    for (unsigned length = 1; length <= maxCodeLength; ++length) {
        next *= 2;
        code.base[length] = next - code.total;
        const uint32_t count = ReadNumber(reader);
        if (reader.Faulty() || count > 256 - code.total) return false;
        code.count[length] = count;
        code.total += count;
        next += count;
        if (next > (1u << length)) return false;
        if (count == 0) continue;
        code.limit[length] = (next << (maxCodeLength - length)) & 0xFFFF;
        if (next == (1u << length)) {
            code.maxLength = length;
            code.limit[length] = 0xFFFFFFFF;  // the search for a long code stops here
            return true;
        }
    }
    return false;
}

// Each step counts forward, from the previous symbol, through the values not listed yet.
bool ReadSymbolList(HuffBitReader& reader, Code& code, unsigned escapeSymbol) {
    bool listed[256] = {};
    unsigned current = 255;
    for (uint32_t k = 0; k < code.total; ++k) {
        // 256 - k values are still free, so the walk repeats with that period.
        uint32_t remaining = ReadNumber(reader) % (256 - k) + 1;
        do {
            current = (current + 1) & 0xFF;
            if (!listed[current]) --remaining;
        } while (remaining != 0);
        listed[current] = true;
        code.symbols[k] = static_cast<uint8_t>(current);
    }
    return !reader.Faulty() && listed[escapeSymbol];
}

bool IsDelta(unsigned kind) { return kind == 0x32FB || kind == 0xB2FB; }
bool IsDoubleDelta(unsigned kind) { return kind == 0x34FB || kind == 0xB4FB; }

}  // namespace

std::optional<uint32_t> DecodeHuffStream(const uint8_t* stream, size_t streamLength, uint8_t* out, size_t outCapacity) {
    if (stream == nullptr) return std::nullopt;
    HuffBitReader reader(stream, streamLength);

    const unsigned typeWord = reader.Take(16);
    const unsigned sizeBits = (typeWord & 0x8000) ? 32 : 24;
    if (typeWord & 0x0100) reader.TakeWide(sizeBits);  // skipped size: not needed
    const uint32_t unpackedSize = reader.TakeWide(sizeBits);
    const unsigned escapeSymbol = reader.Take(8);
    const unsigned deltaKind = typeWord & ~0x0100u;
    // The delta step runs over unpackedSize bytes, whatever the coded data wrote.
    if ((IsDelta(deltaKind) || IsDoubleDelta(deltaKind)) && unpackedSize > outCapacity) return std::nullopt;

    Code code;
    if (!ReadCodeCounts(reader, code) || !ReadSymbolList(reader, code, escapeSymbol)) return std::nullopt;

    uint8_t fastLength[256];
    uint8_t fastSymbol[256];
    std::memset(fastLength, longCode, sizeof fastLength);
    unsigned escapeLength = 0;
    size_t entry = 0;
    size_t position = 0;
    for (unsigned length = 1; length <= code.maxLength && length <= 8; ++length) {
        const size_t span = size_t{1} << (8 - length);
        for (uint32_t i = 0; i < code.count[length]; ++i) {
            const uint8_t symbol = code.symbols[position++];
            uint8_t value = static_cast<uint8_t>(length);
            if (symbol == escapeSymbol) {
                value = escapeCode;
                escapeLength = length;
            }
            std::memset(fastLength + entry, value, span);
            std::memset(fastSymbol + entry, symbol, span);
            entry += span;
        }
    }

    uint8_t* op = out;
    uint8_t* const oend = out + outCapacity;
    for (;;) {
        if (reader.Faulty()) return std::nullopt;
        const unsigned i = reader.Peek8();
        unsigned length = fastLength[i];
        if (length <= 8) {
            reader.Take(length);
            if (op == oend) return std::nullopt;
            *op++ = fastSymbol[i];
            continue;
        }
        if (length == escapeCode) {
            length = escapeLength;
        } else {
            const uint32_t lookAhead = reader.Peek16();
            length = 9;
            while (lookAhead >= code.limit[length]) ++length;
        }
        const uint8_t symbol = code.symbols[reader.Take(length) - code.base[length]];
        if (symbol != escapeSymbol) {
            if (op == oend) return std::nullopt;
            *op++ = symbol;
            continue;
        }

        const uint32_t run = ReadNumber(reader);
        if (run != 0) {
            // More copies of the last byte written: there must be one.
            if (op == out || run > static_cast<size_t>(oend - op)) return std::nullopt;
            std::memset(op, op[-1], run);
            op += run;
        } else if (reader.Take(1) == 0) {
            if (op == oend) return std::nullopt;
            *op++ = static_cast<uint8_t>(reader.Take(8));
        } else {
            break;
        }
    }
    if (reader.Faulty()) return std::nullopt;

    if (IsDelta(deltaKind)) {
        uint8_t sum = 0;
        for (uint32_t k = 0; k < unpackedSize; ++k) out[k] = sum = static_cast<uint8_t>(sum + out[k]);
    } else if (IsDoubleDelta(deltaKind)) {
        uint8_t delta = 0;
        uint8_t sum = 0;
        for (uint32_t k = 0; k < unpackedSize; ++k) {
            delta = static_cast<uint8_t>(delta + out[k]);
            out[k] = sum = static_cast<uint8_t>(sum + delta);
        }
    }
    return unpackedSize;
}

uint32_t DecodeHuff(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity) {
    if (blockLength < containerHeaderSize) return 0;
    const ContainerHeader header = ReadContainerHeader(block);
    if (header.magic != huffMagic || header.version != 1) return 0;
    const uint32_t size = header.uncompressedSize;
    if (size == 0 || size > outCapacity) return 0;
    // The output ends at the container's size; the stream's own size only bounds the
    // delta step and is otherwise ignored.
    if (!DecodeHuffStream(block + containerHeaderSize, blockLength - containerHeaderSize, out, size)) return 0;
    return size;
}
