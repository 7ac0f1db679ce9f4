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
