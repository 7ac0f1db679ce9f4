// JDLZ decoded piece by piece, for blocks and outputs that need not be held whole: the
// block is read through one buffer of the caller's and the output written through
// another. A match reaches at most 2064 bytes back, so the output window keeps that
// much of what it has already handed on and reuses the rest.
#pragma once

#include <cstddef>
#include <cstdint>

// Gives the block's bytes in order: `got` is 0 at its end. False on a read error.
class IByteSource {
public:
    virtual bool Give(uint8_t* to, size_t room, size_t& got) = 0;

protected:
    ~IByteSource() = default;
};

// Takes consecutive pieces of the output, in order; false stops the decode.
class IByteSink {
public:
    virtual bool Take(const uint8_t* bytes, size_t length) = 0;

protected:
    ~IByteSink() = default;
};

// The smallest buffers DecodeJdlzInPieces takes; larger ones mean fewer, larger pieces.
constexpr size_t jdlzMinInput = 4096;
constexpr size_t jdlzMinWindow = 16384;

struct JdlzBuffers {
    uint8_t* input;
    size_t inputLength;
    uint8_t* window;
    size_t windowLength;
};

// The same result as DecodeJdlz on the whole of what `source` gives, with the output
// handed to `sink` instead of kept. A fault, a read error, a refusal by the sink or a
// buffer below its minimum gives 0; the sink may then have taken part of the data.
uint32_t DecodeJdlzInPieces(IByteSource& source, const JdlzBuffers& buffers, IByteSink& sink);
