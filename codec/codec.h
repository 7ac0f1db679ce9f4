// The codec's single entry: one container block in, its plain bytes out.
//
// Every decoder is told the block's length and the output's capacity and never reads
// outside the block, writes outside the output or reaches back before the output's
// start, whatever the input says. A stream that would is a fault: the result is 0 and
// the output may hold part of the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// Why a decode ended. A block that contradicts itself or its stream (a reference before
// the output, a stream that runs past the block or past its own declared size) is bad
// data; a sound block whose plain bytes do not fit the caller's buffer is too big for
// it, which a larger buffer mends.
enum class DecodeStatus : uint8_t { done, badData, outputTooSmall };

struct DecodeResult {
    DecodeStatus status = DecodeStatus::done;
    uint32_t size = 0;  // what Decode returns on success; 0 on a failure

    // A failure converts implicitly, so that a decoder's checks can return one alone.
    constexpr DecodeResult(DecodeStatus failure) : status(failure) {}  // NOLINT(google-explicit-constructor)
    static constexpr DecodeResult Done(uint32_t decoded) { return DecodeResult(DecodeStatus::done, decoded); }

private:
    constexpr DecodeResult(DecodeStatus s, uint32_t decoded) : status(s), size(decoded) {}
};

// The largest number of plain bytes one payload byte can become, per kind: a declared
// size above payload length times this is a lie and can be refused before a buffer of
// that size is allocated. JDLZ: a two-byte match token writes up to 4098 bytes. COMP: a
// two-byte match writes up to 18, a literal byte one, and flag words none. RefPack's
// longest reach is a four-byte command with 1028 bytes of match. RAWW stores its bytes
// as they are, and HUFF has no such bound (one escape code and a long number make a run
// of up to 2^32 bytes).
constexpr uint64_t jdlzMaxExpansion = 4098 / 2;
constexpr uint64_t compMaxExpansion = 18 / 2;
constexpr uint64_t refPackMaxExpansion = 1028 / 4;

// Decode with the reason of a failure beside the size.
DecodeResult DecodeBlock(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity);

// Non-zero on success: the header's uncompressedSize for JDLZ, HUFF, RFPK and RAWW,
// the number of bytes written for COMP. 0 on any failure, including a null pointer
// and an unknown magic.
uint32_t Decode(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity);

// True once Decode has run in this process.
bool CodecPrepared();

// The steps Decode dispatches to. Each tests its own magic and version again. For
// JDLZ, HUFF, RFPK and RAWW the output ends at the header's uncompressedSize, which
// must fit outCapacity; COMP writes up to outCapacity.
uint32_t DecodeJdlz(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity);
uint32_t DecodeHuff(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity);
uint32_t DecodeRfpk(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity);
uint32_t DecodeComp(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity);
uint32_t DecodeRaww(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity);

// The stream decoders behind RFPK and HUFF. Both report the size written in the
// stream's own header (which the container step ignores), or nothing when the stream is
// missing or faulty, so that a fault can be told from a declared size of 0.
// RefPack takes the output first. A stream that stops before filling the output may
// leave the up to 16 bytes after its last one changed (the overshoot of its wide
// copies); everything past them keeps what the buffer held. Keeping those 16 too would
// mean copying the output ahead of the decoder, which costs a tenth of its speed.
// COMP, whose offset-0 matches show the buffer inside its result, pays that price and
// changes nothing past what it writes.
std::optional<uint32_t> DecodeRefPack(uint8_t* out, size_t outCapacity, const uint8_t* stream, size_t streamLength);
std::optional<uint32_t> DecodeHuffStream(const uint8_t* stream, size_t streamLength, uint8_t* out, size_t outCapacity);
