// How a decoder gives up. Every bound it tests goes through DECODE_CHECK, which leaves
// the function with the failure named at the check, so that a decoder has one way out
// and its fast path reads as the format; a helper that tests returns its status, and
// its caller passes a failure on unchanged with DECODE_PASS.
#pragma once

#include "codec/codec.h"

#define DECODE_CHECK(condition, failure)                                       \
    do {                                                                       \
        if (__builtin_expect(!(condition), 0)) return DecodeStatus::failure;   \
    } while (false)

#define DECODE_PASS(step)                                                      \
    do {                                                                       \
        const DecodeStatus passed_ = (step);                                   \
        if (__builtin_expect(passed_ != DecodeStatus::done, 0)) return passed_; \
    } while (false)

// The steps behind the faces of codec.h, with their reasons. A stream decoder given
// too little output reports it as such; the container steps give it their declared
// size as the output, so there a stream that outgrows it is bad data.
DecodeResult JdlzBlock(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity);
DecodeResult HuffBlock(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity);
DecodeResult RfpkBlock(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity);
DecodeResult CompBlock(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity);
DecodeResult RawwBlock(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity);
DecodeResult RefPackStream(uint8_t* out, size_t outCapacity, const uint8_t* stream, size_t streamLength);
DecodeResult HuffStream(const uint8_t* stream, size_t streamLength, uint8_t* out, size_t outCapacity);

// A stream's outputTooSmall inside a container whose declared size bounded the output.
inline DecodeStatus InsideDeclaredSize(DecodeStatus stream) {
    return stream == DecodeStatus::outputTooSmall ? DecodeStatus::badData : stream;
}
