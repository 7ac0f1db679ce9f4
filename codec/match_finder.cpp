// Chains of earlier positions with the same 3-byte hash, walked newest first up to a
// fixed depth.
#include "codec/match_finder.h"

#include <algorithm>

namespace {

constexpr size_t minMatch = 3;
constexpr unsigned hashBits = 15;

}  // namespace

// Both tables start at -1, the empty link; prev_ is a ring indexed by position modulo windowSize,
// so windowSize must be a power of two.
MatchFinder::MatchFinder(const uint8_t* data, size_t length, const MatchRules& rules)
    : data_(data), length_(length), rules_(rules), head_(size_t{1} << hashBits, -1), prev_(rules.windowSize, -1) {}

void MatchFinder::InsertUpTo(size_t end) {
    // Only positions with three bytes left can be hashed: for a length of 10, end is capped at 8.
    end = std::min(end, length_ >= minMatch ? length_ - minMatch + 1 : 0);
    for (; inserted_ < end; ++inserted_) {
        const uint32_t h = Hash(inserted_);
        prev_[inserted_ & (rules_.windowSize - 1)] = head_[h];
        head_[h] = static_cast<int64_t>(inserted_);
    }
}

Match MatchFinder::Longest(size_t pos) const {
    Match best;
    if (length_ - pos < minMatch) return best;
    int64_t candidate = head_[Hash(pos)];
    for (int depth = 0; candidate >= 0 && depth < rules_.chainDepth; ++depth) {
        const size_t c = static_cast<size_t>(candidate);
        // Positions at or past pos cannot be sources, so the walk stops there.
        if (c >= pos) break;
        const size_t distance = pos - c;
        if (distance > rules_.maxDistance) break;
        // The cap skips comparing candidates that cannot beat the best so far.
        const size_t cap = std::min(rules_.longestAt(distance), length_ - pos);
        if (cap > best.length) {
            size_t n = 0;
            while (n < cap && data_[c + n] == data_[pos + n]) ++n;
            // With RefPack's rules a 3-byte match at distance 2000 is dropped here, since that
            // reach needs 4.
            if (n >= rules_.shortestAt(distance) && n > best.length) {
                best.length = n;
                best.distance = distance;
            }
        }
        candidate = prev_[c & (rules_.windowSize - 1)];
    }
    return best;
}

uint32_t MatchFinder::Hash(size_t pos) const {
    const uint32_t v = data_[pos] | (data_[pos + 1] << 8) | (static_cast<uint32_t>(data_[pos + 2]) << 16);
    // A multiplicative hash of the three bytes; the product's top 15 bits pick the bucket.
    return (v * 2654435761u) >> (32 - hashBits);
}
