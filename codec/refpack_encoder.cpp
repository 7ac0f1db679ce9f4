// RefPack in an RFPK block: greedy-lazy LZ over a 128 KB window. Pending literals go
// out in runs of 4 to 112; the last 0 to 3 ride on the next match or on the stop
// command. Each match takes the shortest of the three command forms that can carry it.
#include <algorithm>

#include "codec/container_header.h"
#include "codec/encoders.h"
#include "codec/match_finder.h"

namespace {

constexpr size_t maxLiteralRun = 112;

class RefPackWriter {
public:
    explicit RefPackWriter(std::vector<uint8_t>& block) : block_(block) {}

    void Literal(uint8_t byte) { pending_.push_back(byte); }

    void Copy(const Match& match) {
        const size_t literals = FlushRuns();
        const size_t l = match.length;
        const size_t o = match.distance - 1;
        if (l <= 10 && match.distance <= 1024) {
            Put(((o >> 8) << 5) | ((l - 3) << 2) | literals);
            Put(o & 0xFF);
        } else if (l <= 67 && match.distance <= 16384) {
            Put(0x80 | (l - 4));
            Put((literals << 6) | (o >> 8));
            Put(o & 0xFF);
        } else {
            Put(0xC0 | ((o >> 16) << 4) | (((l - 5) >> 8) << 2) | literals);
            Put((o >> 8) & 0xFF);
            Put(o & 0xFF);
            Put((l - 5) & 0xFF);
        }
        PutPending();
    }

    void Stop() {
        Put(0xFC | FlushRuns());
        PutPending();
    }

private:
    // Writes the pending literals as runs of whole fours; returns the 0 to 3 left over.
    size_t FlushRuns() {
        size_t at = 0;
        while (pending_.size() - at >= 4) {
            const size_t run = std::min(maxLiteralRun, (pending_.size() - at) & ~size_t{3});
            Put(0xE0 | (run / 4 - 1));
            block_.insert(block_.end(), pending_.begin() + static_cast<long>(at), pending_.begin() + static_cast<long>(at + run));
            at += run;
        }
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(at));
        return pending_.size();
    }

    void PutPending() {
        block_.insert(block_.end(), pending_.begin(), pending_.end());
        pending_.clear();
    }

    void Put(size_t byte) { block_.push_back(static_cast<uint8_t>(byte)); }

    std::vector<uint8_t>& block_;
    std::vector<uint8_t> pending_;
};

// A 3-byte match needs the short form's reach, a 4-byte one the middle form's.
constexpr MatchRules refPackRules = {
    131072,
    131072,
    32,
    [](size_t distance) -> size_t { return distance <= 1024 ? 3 : distance <= 16384 ? 4 : 5; },
    [](size_t) -> size_t { return 1028; },
};

void PutBe(std::vector<uint8_t>& bytes, size_t at, uint32_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * (width - 1 - i)));
}

}  // namespace

std::vector<uint8_t> EncodeRfpk(const uint8_t* data, size_t length, const RefPackOptions& options) {
    // From 8 MB on the stream could outgrow a 3-byte compressed-size field.
    const bool wide = options.wideSizes || length >= (size_t{1} << 23);
    const size_t width = wide ? 4 : 3;
    unsigned typeWord = 0x10FB;
    if (wide) typeWord |= 0x8000;
    if (options.compressedSize) typeWord |= 0x0100;

    std::vector<uint8_t> block(containerHeaderSize);
    block.reserve(containerHeaderSize + length + length / 8 + 16);
    block.push_back(static_cast<uint8_t>(typeWord >> 8));
    block.push_back(static_cast<uint8_t>(typeWord));
    const size_t compressedSizeAt = block.size();
    if (options.compressedSize) block.insert(block.end(), width, 0);
    block.insert(block.end(), width, 0);
    PutBe(block, block.size() - width, static_cast<uint32_t>(length), width);

    RefPackWriter writer(block);
    ParseGreedyLazy(data, length, refPackRules, writer);
    writer.Stop();
    if (options.compressedSize) {
        PutBe(block, compressedSizeAt, static_cast<uint32_t>(block.size() - containerHeaderSize), width);
    }
    FinishContainerBlock(block, rfpkMagic, 1, 0, static_cast<uint32_t>(length));
    return block;
}
