// Deterministic generators for the benchmark data.
#include "bench/bench_data.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include "codec/codec.h"
#include "codec/container_header.h"

namespace {

// Each generated corpus is 3 MiB, that is 3,145,728 bytes.
constexpr size_t dataSize = 3u << 20;

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> Text(size_t size, uint32_t seed) {
    // Word frequencies fall off like natural language; sentences and lines vary.
    static const char* words[] = {
        "the", "of", "and", "to", "a", "in", "is", "wheel", "car", "that", "for", "it", "with", "as", "was",
        "on", "rim", "be", "at", "by", "this", "had", "not", "are", "but", "from", "or", "have", "an", "they",
        "which", "one", "you", "were", "her", "all", "she", "there", "would", "their", "we", "him", "been",
        "has", "when", "who", "will", "more", "no", "if", "out", "so", "said", "what", "up", "its", "about",
        "into", "than", "them", "can", "only", "other", "new", "some", "could", "time", "these", "two", "may",
        "then", "do", "first", "any", "my", "now", "such", "like", "our", "over", "man", "me", "even", "most",
        "made", "after", "also", "did", "many", "before", "must", "through", "back", "years", "where", "much",
        "your", "way", "well", "down", "should", "because", "each", "just", "those", "people", "how", "too",
        "little", "state", "good", "very", "make", "world", "still", "own", "see", "men", "work", "long",
        "get", "here", "between", "both", "life", "being", "under", "never", "day", "same", "another", "know",
        "while", "last", "might", "us", "great", "old", "year", "off", "come", "since", "against", "go",
        "came", "right", "used", "take", "three", "underground", "camber", "spoiler", "offset", "diameter"};
    constexpr size_t wordCount = sizeof words / sizeof words[0];
    std::mt19937 rng(seed);
    std::string text;
    size_t sentence = 0;
    while (text.size() < size) {
        const double u = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
        // Raising u to 2.2 skews picks toward the front of the list: u = 0.5 lands about 22% of
        // the way in, so half of all words come from that first fifth.
        std::string word = words[static_cast<size_t>(std::pow(u, 2.2) * wordCount) % wordCount];
        // The word list is all lowercase ASCII, so subtracting 32 capitalizes the first word of
        // each sentence.
        if (sentence == 0) word[0] = static_cast<char>(word[0] - 32);
        text += word;
        // The limit is redrawn after every word, between 6 and 19, so a sentence ends after 7 to
        // 20 words.
        if (++sentence > 6 + rng() % 14) {
            // One sentence end in five breaks the line.
            text += rng() % 5 == 0 ? ".\n" : ". ";
            sentence = 0;
        } else {
            // About one word gap in eleven becomes a comma.
            text += rng() % 11 == 0 ? ", " : " ";
        }
    }
    // The loop overshoots by up to one word and its punctuation; this cuts the text to exactly
    // size.
    text.resize(size);
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Machine code from a large program every build machine has (the CMake that built us).
std::vector<uint8_t> Executable(size_t size) {
    std::vector<uint8_t> bytes = ReadFile(BENCH_EXECUTABLE);
    // A file shorter than size is kept whole, so this corpus can be smaller than the others.
    if (bytes.size() > size) bytes.resize(size);
    return bytes;
}

std::vector<uint8_t> FloatTables(size_t size) {
    // Rows of physics-like parameters: smooth curves with small noise, as in tuning data.
    std::mt19937 rng(12);
    std::normal_distribution<float> noise(0.0f, 0.002f);
    std::vector<uint8_t> bytes;
    bytes.reserve(size);
    // Each row adds eight 4-byte floats, 32 bytes, so 3 MiB takes 98,304 rows.
    for (uint32_t row = 0; bytes.size() < size; ++row) {
        // base climbs by 1/64 per row and wraps every 512 rows, covering 0 up to 7.984375; row 100
        // gives 1.5625.
        const float base = static_cast<float>(row % 512) / 64.0f;
        const float values[8] = {std::sin(base), std::cos(base) * 0.5f, base * 0.35f, 1.0f + noise(rng),
                                 static_cast<float>(row % 7) * 0.25f, 0.35f, -base, std::round(base * 100.0f) / 100.0f};
        for (float v : values) {
            uint8_t raw[4];
            std::memcpy(raw, &v, 4);
            bytes.insert(bytes.end(), raw, raw + 4);
        }
    }
    // Trims a partial last row when size is not a multiple of 32.
    bytes.resize(size);
    return bytes;
}

// Incompressible: bytes from a fixed-seed generator, the worst case for every packer.
std::vector<uint8_t> Random(size_t size) {
    std::mt19937 rng(7);
    std::vector<uint8_t> bytes(size);
    // Keeps the top eight bits of each 32-bit draw.
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng() >> 24);
    return bytes;
}

// The global data file as the installer leaves it: unpacked.
std::vector<uint8_t> Unpacked(std::vector<uint8_t> file) {
    // A file too short for a container header, or without jdlzMagic, is returned unchanged.
    if (file.size() < containerHeaderSize || ReadContainerHeader(file.data()).magic != jdlzMagic) return file;
    // The output buffer is sized from the header's uncompressed size.
    std::vector<uint8_t> raw(ReadContainerHeader(file.data()).uncompressedSize);
    // A zero from Decode is treated as failure and leaves this corpus empty.
    if (Decode(file.data(), file.size(), raw.data(), raw.size()) == 0) return {};
    return raw;
}

}  // namespace

std::vector<BenchData> MakeBenchData(const std::string& globalData) {
    std::vector<BenchData> sets;
    // An empty path skips the game file, leaving four corpora.
    if (!globalData.empty()) sets.push_back({"GlobalB", Unpacked(ReadFile(globalData))});
    sets.push_back({"text", Text(dataSize, 11)});
    sets.push_back({"executable", Executable(dataSize)});
    sets.push_back({"floats", FloatTables(dataSize)});
    sets.push_back({"random", Random(dataSize)});
    return sets;
}

std::vector<uint8_t> MakeMixedData(const std::string& globalData) {
    // Each added text and float part is 14 MiB.
    constexpr size_t part = 14u << 20;
    std::vector<uint8_t> mixed = Unpacked(ReadFile(globalData));
    // SIZE_MAX keeps the whole executable, untrimmed.
    for (const std::vector<uint8_t>& more : {Executable(SIZE_MAX), Text(part, 13), FloatTables(part)}) {
        mixed.insert(mixed.end(), more.begin(), more.end());
    }
    return mixed;
}
