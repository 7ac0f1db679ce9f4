// RefPack (the RFPK payload): commands carrying up to 112 literals and a match of one of
// three reaches, closed by a stop command. The stream's own size field is reported but
// never trusted: reads are bounded by the stream, writes by the output's capacity.
#include <array>
#include <cstring>

#include "codec/container_header.h"
#include "codec/decode_check.h"
#include "codec/match_copy.h"

namespace {

// The most one command reads (4 command bytes and up to 112 literals, copied in 16-byte
// steps) and writes (3 literals, overshooting to 4, and a match of up to 1028 bytes with
// its overshoot).
constexpr ptrdiff_t fastInputMargin = 4 + 112 + 16;
constexpr ptrdiff_t fastOutputMargin = 4 + 1028 + 16;

// A match command is decoded without branching on its form. Its bytes are read as one
// little-endian word: the size and the literal count, on which the next command's
// position hangs, come from it with a few operations; the first byte selects from a
// table where the length and offset fields lie.
struct CommandForm {
    uint8_t offsetShift = 0;  // in the byte-swapped word, c0 on top
    uint8_t lengthMask = 0;   // 0xFF where the last byte adds to the length
    uint16_t lengthBase = 0;
    uint16_t offsetMask = 0;
    uint32_t offsetBase = 0;  // the first byte's share of the offset, plus its bias
};

constexpr std::array<CommandForm, 0xE0> MakeCommandForms() {
    std::array<CommandForm, 0xE0> forms{};
    for (unsigned c0 = 0; c0 < 0xE0; ++c0) {
        CommandForm& f = forms[c0];
        if (c0 < 0x80) {  // c0 c1
            f = {16, 0, static_cast<uint16_t>(((c0 >> 2) & 0x07) + 3), 0xFF, ((c0 & 0x60) << 3) + 1};
        } else if (c0 < 0xC0) {  // c0 c1 c2
            f = {8, 0, static_cast<uint16_t>((c0 & 0x3F) + 4), 0x3FFF, 1};
        } else {  // c0 c1 c2 c3
            f = {8, 0xFF, static_cast<uint16_t>(((c0 & 0x0C) << 6) + 5), 0xFFFF, ((c0 & 0x10) << 12) + 1};
        }
    }
    return forms;
}

constexpr std::array<CommandForm, 0xE0> commandForms = MakeCommandForms();

// 2 bytes below 0x80, 3 below 0xC0, 4 below 0xE0, then 1.
size_t CommandBytes(unsigned c0) { return c0 < 0xE0 ? 2u + (c0 >= 0x80) + (c0 >= 0xC0) : 1; }

// A match length of 0 marks the commands without a match: a literal run, or the stop.
struct Command {
    size_t bytes;
    size_t literals;
    size_t length;
    size_t offset;
};

// `word` holds the command's bytes, c0 in the low byte (zero past its last byte).
inline Command ReadCommand(uint32_t word) {
    const unsigned c0 = word & 0xFF;
    if (c0 >= 0xE0) return {1, c0 < 0xFC ? ((c0 & 0x1F) + 1) * 4 : c0 & 0x03, 0, 0};
    const CommandForm& f = commandForms[c0];
    const size_t literals = (c0 >> 6) == 2 ? (word >> 14) & 0x03 : c0 & 0x03;  // 3-byte form: in c1's top
    return {CommandBytes(c0), literals, f.lengthBase + ((word >> 24) & f.lengthMask),
            f.offsetBase + ((__builtin_bswap32(word) >> f.offsetShift) & f.offsetMask)};
}

// Up to 4 bytes, the first in the low byte.
uint32_t ReadLe(const uint8_t* p, size_t width) {
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i) value |= static_cast<uint32_t>(p[i]) << (8 * i);
    return value;
}

uint32_t ReadBe(const uint8_t* p, size_t width) {
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i) value = (value << 8) | p[i];
    return value;
}

}  // namespace

DecodeResult RefPackStream(uint8_t* out, size_t outCapacity, const uint8_t* stream, size_t streamLength) {
    DECODE_CHECK(stream != nullptr, badData);
    const uint8_t* ip = stream;
    const uint8_t* const iend = stream + streamLength;
    uint8_t* op = out;
    uint8_t* const oend = out + outCapacity;
    const auto inputLeft = [&] { return static_cast<size_t>(iend - ip); };

    DECODE_CHECK(inputLeft() >= 2, badData);
    const unsigned typeWord = (ip[0] << 8) | ip[1];
    ip += 2;
    const size_t width = (typeWord & 0x8000) ? 4 : 3;
    if (typeWord & 0x0100) {  // compressed size: not needed
        DECODE_CHECK(inputLeft() >= width, badData);
        ip += width;
    }
    DECODE_CHECK(inputLeft() >= width, badData);
    const uint32_t size = ReadBe(ip, width);
    ip += width;

    // Fast loop: while no command can reach either end, only the offset is tested.
    // Literals are copied in fixed-width steps whose overshoot later output overwrites.
    while (iend - ip >= fastInputMargin && oend - op >= fastOutputMargin) {
        const Command c = ReadCommand(ReadLe(ip, 4));
        if (c.length == 0) {
            if (ip[0] >= 0xFC) break;  // the stop command is left to the careful loop
            ip += 1;
            for (size_t i = 0; i < c.literals; i += 16) std::memcpy(op + i, ip + i, 16);
            ip += c.literals;
            op += c.literals;
            continue;
        }
        ip += c.bytes;
        std::memcpy(op, ip, 4);
        ip += c.literals;
        op += c.literals;
        DECODE_CHECK(c.offset <= static_cast<size_t>(op - out), badData);
        if (c.offset >= 16 && c.length <= 32) {
            // The common short match: one or two 16-byte copies the offset keeps apart.
            const uint8_t* from = op - c.offset;
            std::memcpy(op, from, 16);
            if (c.length > 16) std::memcpy(op + 16, from + 16, 16);
        } else {
            CopyMatch(op, c.offset, c.length, static_cast<size_t>(oend - op));
        }
        op += c.length;
    }

    for (;;) {
        DECODE_CHECK(ip != iend, badData);  // no stop command
        const unsigned c0 = ip[0];
        const size_t bytes = CommandBytes(c0);
        DECODE_CHECK(inputLeft() >= bytes, badData);
        const Command c = ReadCommand(ReadLe(ip, bytes));
        ip += c.bytes;
        DECODE_CHECK(c.literals <= inputLeft(), badData);
        DECODE_CHECK(c.literals <= static_cast<size_t>(oend - op), outputTooSmall);
        std::memcpy(op, ip, c.literals);
        ip += c.literals;
        op += c.literals;
        if (c0 >= 0xFC) return DecodeResult::Done(size);
        if (c.length == 0) continue;

        DECODE_CHECK(c.offset <= static_cast<size_t>(op - out), badData);
        DECODE_CHECK(c.length <= static_cast<size_t>(oend - op), outputTooSmall);
        CopyMatch(op, c.offset, c.length, static_cast<size_t>(oend - op));
        op += c.length;
    }
}

DecodeResult RfpkBlock(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity) {
    DECODE_CHECK(blockLength >= containerHeaderSize, badData);
    const ContainerHeader header = ReadContainerHeader(block);
    DECODE_CHECK(header.magic == rfpkMagic && header.version == 1, badData);
    const uint32_t size = header.uncompressedSize;
    DECODE_CHECK(size != 0, badData);
    DECODE_CHECK(size <= outCapacity, outputTooSmall);
    // The output ends at the container's size, whatever the stream's own field says.
    const DecodeResult stream = RefPackStream(out, size, block + containerHeaderSize, blockLength - containerHeaderSize);
    DECODE_PASS(InsideDeclaredSize(stream.status));
    return DecodeResult::Done(size);
}
