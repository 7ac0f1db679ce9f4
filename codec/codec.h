// The codec's single entry: one container block in, its plain bytes out.
//
// Every decoder is told the block's length and the output's capacity and never reads
// outside the block, writes outside the output or reaches back before the output's
// start, whatever the input says. A stream that would is a fault: the result is 0 and
// the output may hold part of the data.
#pragma once

#include <cstddef>
#include <cstdint>

// Non-zero on success: the header's uncompressedSize for JDLZ, HUFF, RFPK and RAWW,
// the number of bytes written for COMP. 0 on any failure, including a null pointer
// and an unknown magic.
uint32_t Decode(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity);

// True once Decode has run in this process.
bool CodecPrepared();

// The steps Decode dispatches to. Each tests its own magic and version again.
uint32_t DecodeJdlz(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity);
