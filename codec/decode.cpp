// Dispatch on the container kind, the codec's one piece of process-wide state, and the
// faces that turn a step's status into the sizes codec.h promises.
#include "codec/codec.h"

#include "codec/byte_order.h"
#include "codec/container_header.h"
#include "codec/decode_check.h"

namespace {

// Every DecodeBlock call sets this, even one refused at once, and nothing clears it; the per-kind
// faces below call their steps directly and do not touch it.
bool prepared = false;

using Step = DecodeResult (*)(const uint8_t*, size_t, uint8_t*, size_t);

struct Kind {
    uint32_t magic;
    Step step;
};

// The first four bytes, read little-endian, pick the step. The magics differ, so the order here
// does not matter, and each step tests the magic again itself.
constexpr Kind kinds[] = {
    {jdlzMagic, JdlzBlock}, {huffMagic, HuffBlock}, {rfpkMagic, RfpkBlock},
    {compMagic, CompBlock}, {rawwMagic, RawwBlock},
};

// Both failure reasons become 0, so a Decode caller cannot tell bad data from a small buffer;
// DecodeBlock keeps the reason.
uint32_t SizeOrZero(const DecodeResult& result) { return result.status == DecodeStatus::done ? result.size : 0; }

// An optional keeps a declared size of 0 apart from a failure, which the stream faces promise.
std::optional<uint32_t> SizeIfDone(const DecodeResult& result) {
    if (result.status != DecodeStatus::done) return std::nullopt;
    return result.size;
}

}  // namespace

bool CodecPrepared() { return prepared; }

DecodeResult DecodeBlock(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity) {
    // The decoders need nothing set up beyond the standard library; the flag only
    // records that the first call has happened.
    prepared = true;
    // Four bytes are enough to read the magic; the rest of the header's length is left to the
    // step, as CompBlock checks containerHeaderSize.
    if (block == nullptr || out == nullptr || blockLength < 4) return DecodeStatus::badData;
    const uint32_t magic = ReadLe32(block);
    for (const Kind& kind : kinds) {
        if (kind.magic == magic) return kind.step(block, blockLength, out, outCapacity);
    }
    return DecodeStatus::badData;
}

uint32_t Decode(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity) {
    return SizeOrZero(DecodeBlock(block, blockLength, out, outCapacity));
}

uint32_t DecodeJdlz(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity) {
    return SizeOrZero(JdlzBlock(block, blockLength, out, outCapacity));
}

uint32_t DecodeHuff(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity) {
    return SizeOrZero(HuffBlock(block, blockLength, out, outCapacity));
}

uint32_t DecodeRfpk(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity) {
    return SizeOrZero(RfpkBlock(block, blockLength, out, outCapacity));
}

uint32_t DecodeComp(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity) {
    return SizeOrZero(CompBlock(block, blockLength, out, outCapacity));
}

uint32_t DecodeRaww(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity) {
    return SizeOrZero(RawwBlock(block, blockLength, out, outCapacity));
}

// RefPack keeps its output-first argument order here, unlike the other faces.
std::optional<uint32_t> DecodeRefPack(uint8_t* out, size_t outCapacity, const uint8_t* stream, size_t streamLength) {
    return SizeIfDone(RefPackStream(out, outCapacity, stream, streamLength));
}

std::optional<uint32_t> DecodeHuffStream(const uint8_t* stream, size_t streamLength, uint8_t* out, size_t outCapacity) {
    return SizeIfDone(HuffStream(stream, streamLength, out, outCapacity));
}
