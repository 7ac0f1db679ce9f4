// COMP: greedy-lazy LZ over a 4095-byte window, matches of 3 to 18 bytes, tokens in
// groups of up to 16 behind a little-endian flag word. A flag word is only written in
// front of a token, since a stream must not end with one.
#include <algorithm>

#include "codec/container_header.h"
#include "codec/encoders.h"
#include "codec/match_finder.h"

namespace {

class CompWriter {
public:
    explicit CompWriter(std::vector<uint8_t>& block) : block_(block) {}

    void Literal(uint8_t byte) {
        Flag(false);
        block_.push_back(byte);
    }

    void Copy(const Match& match) {
        Flag(true);
        block_.push_back(static_cast<uint8_t>(((match.distance >> 8) << 4) | (match.length - 3)));
        block_.push_back(static_cast<uint8_t>(match.distance & 0xFF));
    }

private:
    void Flag(bool match) {
        if (used_ == 16) {
            flagsAt_ = block_.size();
            block_.insert(block_.end(), 2, 0);
            used_ = 0;
        }
        if (match) block_[flagsAt_ + used_ / 8] = static_cast<uint8_t>(block_[flagsAt_ + used_ / 8] | (1u << (used_ % 8)));
        ++used_;
    }

    std::vector<uint8_t>& block_;
    size_t flagsAt_ = 0;
    unsigned used_ = 16;
};

constexpr MatchRules compRules = {
    4095,
    4096,
    24,
    [](size_t) -> size_t { return 3; },
    [](size_t) -> size_t { return 18; },
};

}  // namespace

std::vector<uint8_t> EncodeComp(const uint8_t* data, size_t length, CompForm form) {
    std::vector<uint8_t> block(containerHeaderSize);
    if (form == CompForm::stored) {
        block.resize(containerHeaderSize + length);
        std::copy(data, data + length, block.begin() + containerHeaderSize);
    } else {
        block.reserve(containerHeaderSize + length + length / 8 + 2);
        CompWriter writer(block);
        ParseGreedyLazy(data, length, compRules, writer);
    }
    FinishContainerBlock(block, compMagic, 1, form == CompForm::stored ? 1 : 0, static_cast<uint32_t>(length));
    if (form == CompForm::smaller && block.size() > containerHeaderSize + length && length != 0) {
        return EncodeComp(data, length, CompForm::stored);
    }
    return block;
}
