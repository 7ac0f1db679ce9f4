// HUFF: a canonical Huffman code (at most 16 bits) over the bytes left after the
// optional delta steps, with the least used byte value as the escape. Repeats of 4 or
// more become runs, occurrences of the escape value literal escapes. Lengths are
// limited by flattening the counts until the tree is shallow enough.
#include <algorithm>
#include <queue>

#include "codec/container_header.h"
#include "codec/encoders.h"

namespace {

constexpr unsigned maxCodeLength = 16;
constexpr size_t minRun = 4;
constexpr uint32_t maxRun = 262139;  // the largest number below the gap ReadNumber cannot express

class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    // The low `count` bits of value, most significant first; count up to 32.
    void Put(uint32_t value, unsigned count) {
        pending_ = (pending_ << count) | (value & ((uint64_t{1} << count) - 1));
        pendingBits_ += count;
        for (; pendingBits_ >= 8; pendingBits_ -= 8) bytes_.push_back(static_cast<uint8_t>(pending_ >> (pendingBits_ - 8)));
    }

    // Writes the last bits, if any, in a byte of their own filled with zeros.
    void Flush() {
        if (pendingBits_ != 0) Put(0, 8 - pendingBits_);
    }

    // z zero bits, a 1, then n = z + 2 (z + 3 from z = 16) bits of value - (2^n - 4).
    void PutNumber(uint32_t value) {
        for (unsigned zeros = 0;; ++zeros) {
            const unsigned n = zeros <= 15 ? zeros + 2 : zeros + 3;
            const uint64_t first = (uint64_t{1} << n) - 4;
            if (value < first + (uint64_t{1} << n)) {
                Put(0, zeros);
                Put(1, 1);
                Put(static_cast<uint32_t>(value - first), n);
                return;
            }
        }
    }

private:
    std::vector<uint8_t>& bytes_;
    uint64_t pending_ = 0;  // bits not yet written, in the low pendingBits_ bits
    unsigned pendingBits_ = 0;
};

enum class TokenKind { byte, run };
struct Token {
    TokenKind kind;
    uint32_t value;
};

std::vector<uint8_t> Differences(std::vector<uint8_t> bytes) {
    uint8_t previous = 0;
    for (uint8_t& b : bytes) {
        const uint8_t current = b;
        b = static_cast<uint8_t>(current - previous);
        previous = current;
    }
    return bytes;
}

std::vector<Token> Tokenize(const std::vector<uint8_t>& bytes) {
    std::vector<Token> tokens;
    for (size_t i = 0; i < bytes.size();) {
        tokens.push_back({TokenKind::byte, bytes[i]});
        size_t end = i + 1;
        while (end < bytes.size() && bytes[end] == bytes[i]) ++end;
        if (end - i - 1 < minRun) {
            ++i;
            continue;
        }
        // A run after a run repeats the same byte again.
        for (size_t left = end - i - 1; left > 0;) {
            const uint32_t run = static_cast<uint32_t>(std::min<size_t>(left, maxRun));
            tokens.push_back({TokenKind::run, run});
            left -= run;
        }
        i = end;
    }
    return tokens;
}

// Huffman code lengths for the symbols with a non-zero count, none over 16 bits.
std::vector<unsigned> CodeLengths(const std::vector<uint64_t>& counts) {
    for (unsigned shift = 0;; ++shift) {
        struct Node {
            uint64_t weight;
            int parent;
        };
        std::vector<Node> nodes;
        using Entry = std::pair<uint64_t, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
        std::vector<int> leafOf(counts.size(), -1);
        for (size_t s = 0; s < counts.size(); ++s) {
            if (counts[s] == 0) continue;
            leafOf[s] = static_cast<int>(nodes.size());
            nodes.push_back({std::max<uint64_t>(1, counts[s] >> shift), -1});
            queue.push({nodes.back().weight, leafOf[s]});
        }
        while (queue.size() > 1) {
            const Entry a = queue.top();
            queue.pop();
            const Entry b = queue.top();
            queue.pop();
            const int parent = static_cast<int>(nodes.size());
            nodes.push_back({a.first + b.first, -1});
            nodes[static_cast<size_t>(a.second)].parent = parent;
            nodes[static_cast<size_t>(b.second)].parent = parent;
            queue.push({a.first + b.first, parent});
        }
        std::vector<unsigned> lengths(counts.size(), 0);
        unsigned longest = 0;
        for (size_t s = 0; s < counts.size(); ++s) {
            for (int n = leafOf[s]; n >= 0 && nodes[static_cast<size_t>(n)].parent >= 0; n = nodes[static_cast<size_t>(n)].parent) {
                ++lengths[s];
            }
            longest = std::max(longest, lengths[s]);
        }
        if (longest <= maxCodeLength) return lengths;
    }
}

}  // namespace

std::vector<uint8_t> EncodeHuff(const uint8_t* data, size_t length, const HuffOptions& options) {
    std::vector<uint8_t> bytes(data, data + length);
    unsigned typeWord = 0x30FB;
    if (options.delta != HuffDelta::none) {
        bytes = Differences(bytes);
        typeWord = 0x32FB;
    }
    if (options.delta == HuffDelta::twice) {
        bytes = Differences(bytes);
        typeWord = 0x34FB;
    }
    const bool wide = options.wideSizes || length > 0xFFFFFF;
    if (wide) typeWord |= 0x8000;
    if (options.skippedSize) typeWord |= 0x0100;
    const std::vector<Token> tokens = Tokenize(bytes);

    // The escape is the least used value; its count becomes that of the escape code,
    // which also carries the runs and the end.
    std::vector<uint64_t> counts(256, 0);
    uint64_t runs = 0;
    for (const Token& t : tokens) {
        if (t.kind == TokenKind::byte) ++counts[t.value];
        else ++runs;
    }
    const unsigned escape = static_cast<unsigned>(std::min_element(counts.begin(), counts.end()) - counts.begin());
    counts[escape] += runs + 1;
    // A complete code needs two symbols at least.
    if (std::count_if(counts.begin(), counts.end(), [](uint64_t c) { return c != 0; }) < 2) counts[(escape + 1) & 0xFF] = 1;
    const std::vector<unsigned> lengths = CodeLengths(counts);

    // Canonical order: by length, then by value.
    std::vector<unsigned> list;
    for (unsigned s = 0; s < 256; ++s) {
        if (lengths[s] != 0) list.push_back(s);
    }
    std::stable_sort(list.begin(), list.end(), [&](unsigned a, unsigned b) { return lengths[a] < lengths[b]; });
    const unsigned maxLength = lengths[list.back()];
    std::vector<uint32_t> codes(256, 0);
    std::vector<uint32_t> perLength(maxLength + 1, 0);
    uint32_t next = 0;
    for (size_t i = 0, bits = 1; bits <= maxLength; ++bits, next <<= 1) {
        for (; i < list.size() && lengths[list[i]] == bits; ++i) {
            codes[list[i]] = next++;
            ++perLength[bits];
        }
    }

    std::vector<uint8_t> block(containerHeaderSize);
    BitWriter writer(block);
    const unsigned sizeBits = wide ? 32 : 24;
    writer.Put(typeWord, 16);
    const size_t skippedSizeAt = block.size();
    if (options.skippedSize) writer.Put(0, sizeBits);
    writer.Put(static_cast<uint32_t>(length), sizeBits);
    writer.Put(escape, 8);

    for (unsigned bits = 1; bits <= maxLength; ++bits) writer.PutNumber(perLength[bits]);
    // Each symbol as a count of the values not listed yet, walking on from the last.
    bool listed[256] = {};
    unsigned current = 255;
    for (const unsigned s : list) {
        uint32_t step = 0;
        for (current = (current + 1) & 0xFF; current != s; current = (current + 1) & 0xFF) {
            if (!listed[current]) ++step;
        }
        listed[s] = true;
        writer.PutNumber(step);
    }

    const auto putCode = [&](unsigned s) { writer.Put(codes[s], lengths[s]); };
    for (const Token& t : tokens) {
        if (t.kind == TokenKind::run) {
            putCode(escape);
            writer.PutNumber(t.value);
        } else if (t.value == escape) {
            putCode(escape);
            writer.PutNumber(0);
            writer.Put(t.value, 9);  // a 0 bit, then the byte
        } else {
            putCode(t.value);
        }
    }
    putCode(escape);
    writer.PutNumber(0);
    writer.Put(1, 1);
    writer.Flush();
    // The decoder fetches the 16-bit word after the one holding the last bit.
    const size_t streamLength = block.size() - containerHeaderSize;
    block.resize(containerHeaderSize + (streamLength + 1) / 2 * 2 + 2, 0);

    if (options.skippedSize) {
        const uint32_t skipped = static_cast<uint32_t>(block.size() - containerHeaderSize);
        for (unsigned i = 0; i < sizeBits / 8; ++i) block[skippedSizeAt + i] = static_cast<uint8_t>(skipped >> (sizeBits - 8 - 8 * i));
    }
    FinishContainerBlock(block, huffMagic, 1, 0, static_cast<uint32_t>(length));
    return block;
}
