// Greedy-with-lazy-step LZ77 over hash chains. The window is JDLZ's reach (2064 bytes
// back); near matches (distance 1 to 16) may be up to 4098 long, far ones 34, so long
// runs and short repeats both cost two bytes a token.
#include "codec/jdlz_encoder.h"

#include <algorithm>

#include "codec/container_header.h"

namespace {

constexpr size_t minMatch = 3;
constexpr size_t nearMaxDistance = 16;
constexpr size_t nearMaxLength = 4098;
constexpr size_t farMaxDistance = 2064;
constexpr size_t farMaxLength = 34;
constexpr size_t windowSize = 4096;  // power of two above farMaxDistance
constexpr unsigned hashBits = 15;
constexpr int chainDepth = 24;

struct Match {
    size_t length = 0;
    size_t distance = 0;
};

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

class MatchFinder {
public:
    MatchFinder(const uint8_t* data, size_t length)
        : data_(data), length_(length), head_(size_t{1} << hashBits, -1), prev_(windowSize, -1) {}

    // Adds every position below `end` that is not in the chains yet.
    void InsertUpTo(size_t end) {
        end = std::min(end, length_ >= minMatch ? length_ - minMatch + 1 : 0);
        for (; inserted_ < end; ++inserted_) {
            const uint32_t h = Hash(inserted_);
            prev_[inserted_ & (windowSize - 1)] = head_[h];
            head_[h] = static_cast<int64_t>(inserted_);
        }
    }

    Match Longest(size_t pos) const {
        Match best;
        if (length_ - pos < minMatch) return best;
        int64_t candidate = head_[Hash(pos)];
        for (int depth = 0; candidate >= 0 && depth < chainDepth; ++depth) {
            const size_t c = static_cast<size_t>(candidate);
            if (c >= pos) break;
            const size_t distance = pos - c;
            if (distance > farMaxDistance) break;
            const size_t cap = std::min(distance <= nearMaxDistance ? nearMaxLength : farMaxLength, length_ - pos);
            if (cap > best.length) {
                size_t n = 0;
                while (n < cap && data_[c + n] == data_[pos + n]) ++n;
                if (n >= minMatch && n > best.length) {
                    best.length = n;
                    best.distance = distance;
                }
            }
            candidate = prev_[c & (windowSize - 1)];
        }
        return best;
    }

private:
    uint32_t Hash(size_t pos) const {
        const uint32_t v = data_[pos] | (data_[pos + 1] << 8) | (static_cast<uint32_t>(data_[pos + 2]) << 16);
        return (v * 2654435761u) >> (32 - hashBits);
    }

    const uint8_t* data_;
    size_t length_;
    size_t inserted_ = 0;
    std::vector<int64_t> head_;
    std::vector<int64_t> prev_;
};

}  // namespace

std::vector<uint8_t> EncodeJdlz(const uint8_t* data, size_t length) {
    std::vector<uint8_t> block(containerHeaderSize);
    block.reserve(containerHeaderSize + length + length / 8 + 16);
    {
        TokenWriter writer(block);
        MatchFinder finder(data, length);
        size_t pos = 0;
        while (pos < length) {
            finder.InsertUpTo(pos);
            Match match = finder.Longest(pos);
            if (match.length >= minMatch && pos + 1 < length) {
                // One lazy step: a longer match one byte on is worth a literal.
                finder.InsertUpTo(pos + 1);
                const Match next = finder.Longest(pos + 1);
                if (next.length > match.length) {
                    writer.Literal(data[pos++]);
                    match = next;
                }
            }
            if (match.length >= minMatch) {
                writer.Copy(match);
                pos += match.length;
            } else {
                writer.Literal(data[pos++]);
            }
        }
    }
    ContainerHeader header;
    header.magic = jdlzMagic;
    header.version = 2;
    header.headerSize = containerHeaderSize;
    header.uncompressedSize = static_cast<uint32_t>(length);
    header.totalSize = static_cast<uint32_t>(block.size());
    WriteContainerHeader(header, block.data());
    return block;
}
