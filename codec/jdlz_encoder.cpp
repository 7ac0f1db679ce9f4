// Greedy-with-lazy-step LZ77 over hash chains. The window is JDLZ's reach (2064 bytes
// back); near matches (distance 1 to 16) may be up to 4098 long, far ones 34, so long
// runs and short repeats both cost two bytes a token.
#include "codec/jdlz_encoder.h"

#include "codec/container_header.h"
#include "codec/match_finder.h"

namespace {

constexpr size_t nearMaxDistance = 16;
constexpr size_t nearMaxLength = 4098;
constexpr size_t farMaxDistance = 2064;
constexpr size_t farMaxLength = 34;

// Tokens go straight into the block; each flag register's byte is reserved in the
// stream at the point where the decoder will refill it.
class TokenWriter {
public:
    explicit TokenWriter(std::vector<uint8_t>& block) : block_(block) {
        tokenFlags_ = Reserve();
        formFlags_ = Reserve();
    }

    void Literal(uint8_t byte) {
        block_.push_back(byte);
        Push(tokenFlags_, false);
    }

    void Copy(const Match& match) {
        const size_t l = match.length - 3;
        if (match.distance <= nearMaxDistance) {
            const size_t d = match.distance - 1;
            block_.push_back(static_cast<uint8_t>(((l >> 8) << 4) | d));
            block_.push_back(static_cast<uint8_t>(l & 0xFF));
        } else {
            const size_t d = match.distance - 17;
            block_.push_back(static_cast<uint8_t>(((d >> 8) << 5) | l));
            block_.push_back(static_cast<uint8_t>(d & 0xFF));
        }
        Push(tokenFlags_, true);
        Push(formFlags_, match.distance <= nearMaxDistance);
    }

private:
    struct Register {
        size_t at = 0;
        unsigned used = 0;
    };

    Register Reserve() {
        Register r;
        r.at = block_.size();
        block_.push_back(0);
        return r;
    }

    void Push(Register& r, bool bit) {
        if (bit) block_[r.at] = static_cast<uint8_t>(block_[r.at] | (1u << r.used));
        if (++r.used == 8) r = Reserve();
    }

    std::vector<uint8_t>& block_;
    Register tokenFlags_;
    Register formFlags_;
};

constexpr MatchRules jdlzRules = {
    farMaxDistance,
    4096,
    24,
    [](size_t) -> size_t { return 3; },
    [](size_t distance) { return distance <= nearMaxDistance ? nearMaxLength : farMaxLength; },
};

}  // namespace

std::vector<uint8_t> EncodeJdlz(const uint8_t* data, size_t length) {
    std::vector<uint8_t> block(containerHeaderSize);
    block.reserve(containerHeaderSize + length + length / 8 + 16);
    {
        TokenWriter writer(block);
        ParseGreedyLazy(data, length, jdlzRules, writer);
    }
    FinishContainerBlock(block, jdlzMagic, 2, 0, static_cast<uint32_t>(length));
    return block;
}
