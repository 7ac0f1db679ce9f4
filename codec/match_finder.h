// Hash-chain match finder and greedy parse with one lazy step, shared by our LZ
// encoders. Each format states its reach and the match lengths a token can carry at a
// given distance; the parse hands literals and matches to the format's token writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Match {
    size_t length = 0;
    size_t distance = 0;
};

struct MatchRules {
    size_t maxDistance;
    size_t windowSize;  // power of two, at least maxDistance
    int chainDepth;
    // Shortest (at least 3) and longest match a token can carry at a distance.
    size_t (*shortestAt)(size_t distance);
    size_t (*longestAt)(size_t distance);
};

class MatchFinder {
public:
    MatchFinder(const uint8_t* data, size_t length, const MatchRules& rules);

    // Adds every position below `end` that is not in the chains yet.
    void InsertUpTo(size_t end);
    // The longest match the rules allow at pos; length 0 when there is none.
    Match Longest(size_t pos) const;

private:
    uint32_t Hash(size_t pos) const;

    const uint8_t* data_;
    size_t length_;
    MatchRules rules_;
    size_t inserted_ = 0;
    std::vector<int64_t> head_;
    std::vector<int64_t> prev_;
};

// sink.Literal(uint8_t) and sink.Copy(const Match&) receive the tokens in order.
template <class Sink>
void ParseGreedyLazy(const uint8_t* data, size_t length, const MatchRules& rules, Sink& sink) {
    MatchFinder finder(data, length, rules);
    size_t pos = 0;
    while (pos < length) {
        finder.InsertUpTo(pos);
        Match match = finder.Longest(pos);
        if (match.length != 0 && pos + 1 < length) {
            // One lazy step: a longer match one byte on is worth a literal.
            finder.InsertUpTo(pos + 1);
            const Match next = finder.Longest(pos + 1);
            if (next.length > match.length) {
                sink.Literal(data[pos++]);
                match = next;
            }
        }
        if (match.length != 0) {
            sink.Copy(match);
            pos += match.length;
        } else {
            sink.Literal(data[pos++]);
        }
    }
}
