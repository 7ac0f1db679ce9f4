// Dispatch on the container kind, and the codec's one piece of process-wide state.
#include "codec/codec.h"

#include "codec/byte_order.h"
#include "codec/container_header.h"

namespace {

bool prepared = false;

using Step = uint32_t (*)(const uint8_t*, size_t, uint8_t*, size_t);

struct Kind {
    uint32_t magic;
    Step step;
};

constexpr Kind kinds[] = {
    {jdlzMagic, DecodeJdlz}, {huffMagic, DecodeHuff}, {rfpkMagic, DecodeRfpk},
    {compMagic, DecodeComp}, {rawwMagic, DecodeRaww},
};

}  // namespace

bool CodecPrepared() { return prepared; }

uint32_t Decode(const uint8_t* block, size_t blockLength, uint8_t* out, size_t outCapacity) {
    // The decoders need nothing set up beyond the standard library; the flag only
    // records that the first call has happened.
    prepared = true;
    if (block == nullptr || out == nullptr || blockLength < 4) return 0;
    const uint32_t magic = ReadLe32(block);
    for (const Kind& kind : kinds) {
        if (kind.magic == magic) return kind.step(block, blockLength, out, outCapacity);
    }
    return 0;
}
