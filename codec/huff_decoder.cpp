// HUFF: a canonical Huffman code over byte values, one of which (the escape) introduces
// runs, literal bytes and the end; optionally undone as one or two levels of byte deltas.
// Codes of up to 12 bits are one lookup in a 4096-entry table, which often yields two
// symbols at once; longer ones are found by comparing 16 bits of look-ahead with each
// length's limit, so no tree is built. Counts and symbols come from the stream and are
// validated before any table is filled.
#include <algorithm>
#include <cstring>

#include "codec/container_header.h"
#include "codec/decode_check.h"
#include "codec/huff_bit_reader.h"

namespace {

constexpr unsigned maxCodeLength = 16;

// The fast table, indexed by the next fastBits bits of the stream. An entry holds the
// bits its codes take (bits 0-5, where a shift needs no mask), a first symbol (8-15), a
// second one (16-23) when the first code leaves room for a whole second code that is not
// the escape, the number of symbols (24-27: 0 for the escape and for codes longer than
// fastBits) and the length of the first code (28-31).
constexpr unsigned fastBits = 12;
constexpr size_t fastEntries = size_t{1} << fastBits;
constexpr uint32_t longCodeEntry = 0;
// Entries taken after one refill of the bit reader, which leaves at least 56 bits.
constexpr unsigned entriesPerRefill = 56 / fastBits;
// Each entry writes two bytes, of which the second may be overwritten.
constexpr ptrdiff_t fastOutputMargin = 2 * entriesPerRefill;

constexpr uint32_t FastEntry(unsigned symbols, unsigned firstLength, unsigned bits, uint32_t first, uint32_t second) {
    return (firstLength << 28) | (symbols << 24) | (second << 16) | (first << 8) | bits;
}
inline unsigned EntryBits(uint32_t entry) { return entry & 0x3F; }
inline unsigned EntrySymbols(uint32_t entry) { return (entry >> 24) & 0x0F; }
inline unsigned EntryFirstLength(uint32_t entry) { return entry >> 28; }
inline uint8_t EntryFirst(uint32_t entry) { return static_cast<uint8_t>(entry >> 8); }
inline uint8_t EntrySecond(uint32_t entry) { return static_cast<uint8_t>(entry >> 16); }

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

void FillFastTable(const Code& code, unsigned escapeSymbol, uint32_t* fast) {
    std::fill(fast, fast + fastEntries, longCodeEntry);
    size_t entry = 0;
    size_t position = 0;
    for (unsigned length = 1; length <= code.maxLength && length <= fastBits; ++length) {
        const size_t span = size_t{1} << (fastBits - length);
        for (uint32_t i = 0; i < code.count[length]; ++i) {
            const uint8_t symbol = code.symbols[position++];
            const uint32_t value = symbol == escapeSymbol ? FastEntry(0, length, length, 0, 0) : FastEntry(1, length, length, symbol, 0);
            std::fill(fast + entry, fast + entry + span, value);
            entry += span;
        }
    }
    // Pairs: the bits after a short code may begin another one. Only an entry's first
    // code is read here, so the order of the upgrades does not matter.
    for (size_t i = 0; i < fastEntries; ++i) {
        const uint32_t first = fast[i];
        if (EntrySymbols(first) == 0) continue;
        const unsigned firstLength = EntryFirstLength(first);
        const uint32_t second = fast[(i << firstLength) & (fastEntries - 1)];
        const unsigned secondLength = EntryFirstLength(second);
        if (EntrySymbols(second) == 0 || firstLength + secondLength > fastBits) continue;
        fast[i] = FastEntry(2, firstLength, firstLength + secondLength, EntryFirst(first), EntryFirst(second));
    }
}

// What follows the escape code: a run of the last byte written, one literal byte, or
// the end of the coded data, which sets `end`.
inline DecodeStatus DecodeEscape(HuffBitReader& reader, const uint8_t* out, uint8_t*& op, const uint8_t* oend,
                                 bool& end) {
    const uint32_t run = ReadNumber(reader);
    DECODE_CHECK(!reader.Faulty(), badData);
    if (run != 0) {
        // More copies of the last byte written: there must be one.
        DECODE_CHECK(op != out, badData);
        DECODE_CHECK(run <= static_cast<size_t>(oend - op), outputTooSmall);
        std::memset(op, op[-1], run);
        op += run;
        return DecodeStatus::done;
    }
    end = reader.Take(1) != 0;
    if (end) return DecodeStatus::done;
    DECODE_CHECK(op != oend, outputTooSmall);
    *op++ = static_cast<uint8_t>(reader.Take(8));
    return DecodeStatus::done;
}

// Fast loop: while the stream and the output are far from their ends, several table
// entries per refill without any further test, and the escapes the table reaches. Stops
// at the end of the coded data (setting `end`), at a failure, or before a code longer
// than the table's reach or near an end. The reader works on a local copy, which the
// compiler can keep in registers.
DecodeStatus DecodeShortCodes(HuffBitReader& reader, const uint32_t* fast, const uint8_t* out, uint8_t*& op,
                              const uint8_t* oend, bool& end) {
    HuffBitReader local = reader;
    DecodeStatus status = DecodeStatus::done;
    while (local.FarFromEnd() && oend - op >= fastOutputMargin) {
        local.Refill();
        for (unsigned k = 0; k < entriesPerRefill; ++k) {
            const uint32_t entry = fast[local.Peek(fastBits)];
            if (EntrySymbols(entry) == 0) {
                if (entry == longCodeEntry) goto leave;
                local.Skip(EntryBits(entry));
                status = DecodeEscape(local, out, op, oend, end);
                if (status != DecodeStatus::done || end) goto leave;
                break;  // refill before the next code
            }
            // Both symbol bytes are written; the second is overwritten when not used.
            op[0] = EntryFirst(entry);
            op[1] = EntrySecond(entry);
            op += EntrySymbols(entry);
            local.Skip(EntryBits(entry));
        }
    }
leave:
    reader = local;
    return status;
}

bool IsDelta(unsigned kind) { return kind == 0x32FB || kind == 0xB2FB; }
bool IsDoubleDelta(unsigned kind) { return kind == 0x34FB || kind == 0xB4FB; }

}  // namespace

DecodeResult HuffStream(const uint8_t* stream, size_t streamLength, uint8_t* out, size_t outCapacity) {
    DECODE_CHECK(stream != nullptr, badData);
    HuffBitReader reader(stream, streamLength);

    const unsigned typeWord = reader.Take(16);
    const unsigned sizeBits = (typeWord & 0x8000) ? 32 : 24;
    if (typeWord & 0x0100) reader.Take(sizeBits);  // skipped size: not needed
    const uint32_t unpackedSize = reader.Take(sizeBits);
    const unsigned escapeSymbol = reader.Take(8);
    const unsigned deltaKind = typeWord & ~0x0100u;
    // The delta step runs over unpackedSize bytes, whatever the coded data wrote.
    DECODE_CHECK(!(IsDelta(deltaKind) || IsDoubleDelta(deltaKind)) || unpackedSize <= outCapacity, outputTooSmall);

    Code code;
    DECODE_CHECK(ReadCodeCounts(reader, code) && ReadSymbolList(reader, code, escapeSymbol), badData);

    uint32_t fast[fastEntries];
    FillFastTable(code, escapeSymbol, fast);

    uint8_t* op = out;
    uint8_t* const oend = out + outCapacity;
    bool end = false;
    for (;;) {
        DECODE_PASS(DecodeShortCodes(reader, fast, out, op, oend, end));
        if (end) break;

        // One code at a time near the ends, and the codes longer than the table's reach.
        reader.Refill();
        DECODE_CHECK(!reader.Faulty(), badData);
        const uint32_t entry = fast[reader.Peek(fastBits)];
        if (EntrySymbols(entry) != 0) {
            // As far as there is room, one byte at a time.
            DECODE_CHECK(op != oend, outputTooSmall);
            *op++ = EntryFirst(entry);
            if (EntrySymbols(entry) == 2) {
                DECODE_CHECK(op != oend, outputTooSmall);
                *op++ = EntrySecond(entry);
            }
            reader.Skip(EntryBits(entry));
            continue;
        }
        unsigned symbol = escapeSymbol;
        if (entry == longCodeEntry) {
            const uint32_t lookAhead = reader.Peek(16);
            unsigned length = fastBits + 1;
            while (length < code.maxLength && lookAhead >= code.limit[length]) ++length;
            symbol = code.symbols[reader.Take(length) - code.base[length]];
        } else {
            reader.Skip(EntryBits(entry));  // the escape code
        }
        if (symbol != escapeSymbol) {
            DECODE_CHECK(op != oend, outputTooSmall);
            *op++ = static_cast<uint8_t>(symbol);
            continue;
        }
        DECODE_PASS(DecodeEscape(reader, out, op, oend, end));
        if (end) break;
    }
    DECODE_CHECK(!reader.Faulty(), badData);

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
    return DecodeResult::Done(unpackedSize);
}

DecodeResult HuffBlock(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity) {
    DECODE_CHECK(blockLength >= containerHeaderSize, badData);
    const ContainerHeader header = ReadContainerHeader(block);
    DECODE_CHECK(header.magic == huffMagic && header.version == 1, badData);
    const uint32_t size = header.uncompressedSize;
    DECODE_CHECK(size != 0, badData);
    DECODE_CHECK(size <= outCapacity, outputTooSmall);
    // The output ends at the container's size; the stream's own size only bounds the
    // delta step and is otherwise ignored.
    const DecodeResult stream = HuffStream(block + containerHeaderSize, blockLength - containerHeaderSize, out, size);
    DECODE_PASS(InsideDeclaredSize(stream.status));
    return DecodeResult::Done(size);
}
