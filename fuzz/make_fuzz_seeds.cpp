// Writes the seed corpora: valid blocks and configuration files made by our encoders.
// Usage: make_fuzz_seeds DECODE_DIR LOAD_DIR JOURNAL_DIR
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "codec/encoders.h"
#include "codec/jdlz_encoder.h"
#include "config/config_file_format.h"
#include "install/journal.h"

namespace {

bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

std::vector<uint8_t> Sample(size_t n, unsigned seed) {
    std::vector<uint8_t> data(n);
    for (size_t i = 0; i < n; ++i) data[i] = static_cast<uint8_t>((i / (1 + seed % 7)) * seed ^ (i % 13));
    return data;
}

}  // namespace

int main(int argc, char** argv) {
    const char usage[] = "usage: make_fuzz_seeds DECODE_DIR LOAD_DIR JOURNAL_DIR\n";
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage, stdout);
        return 0;
    }
    // No option is known: a folder named like one would be a mistake.
    if (argc != 4 || argv[1][0] == '-' || argv[2][0] == '-' || argv[3][0] == '-') {
        std::fputs(usage, stderr);
        return 2;
    }
    const std::string decodeDir = argv[1];
    const std::string loadDir = argv[2];
    const std::string journalDir = argv[3];
    bool ok = true;
    // A valid block of every kind and header variant, so mutations start from each.
    for (unsigned seed = 1; seed <= 4; ++seed) {
        const std::vector<uint8_t> data = Sample(64u << (2 * seed), seed);  // up to 16 KiB: long enough for the fast loops
        const std::string n = std::to_string(seed);
        const uint8_t* d = data.data();
        const size_t size = data.size();
        const bool odd = seed & 1;
        ok &= Save(decodeDir + "/jdlz" + n, EncodeJdlz(d, size));
        ok &= Save(decodeDir + "/rfpk" + n, EncodeRfpk(d, size, {seed > 2, odd}));
        ok &= Save(decodeDir + "/comp" + n, EncodeComp(d, size, odd ? CompForm::stored : CompForm::stream));
        ok &= Save(decodeDir + "/raww" + n, EncodeRaww(d, size));
        const HuffDelta deltas[] = {HuffDelta::none, HuffDelta::once, HuffDelta::twice};
        ok &= Save(decodeDir + "/huff" + n, EncodeHuff(d, size, {deltas[seed % 3], seed > 2, odd}));
    }
    // Incompressible bytes, so that the decoders' runs of literal-only groups are there
    // from the start.
    std::vector<uint8_t> noise(12000);
    uint32_t state = 2463534242u;
    for (uint8_t& b : noise) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        b = static_cast<uint8_t>(state >> 24);
    }
    ok &= Save(decodeDir + "/jdlz-noise", EncodeJdlz(noise.data(), noise.size()));
    ok &= Save(decodeDir + "/comp-noise", EncodeComp(noise.data(), noise.size()));
    const std::vector<uint8_t> longer = Sample(3000, 11);
    ok &= Save(decodeDir + "/comp-stream", EncodeComp(longer.data(), longer.size()));
    ok &= Save(decodeDir + "/huff-twice", EncodeHuff(longer.data(), longer.size(), {HuffDelta::twice, false, false}));

    CarConfig record;
    const std::vector<uint8_t> fill = Sample(CarConfig::size, 3);
    std::copy(fill.begin(), fill.end(), record.bytes);
    // The load fuzzer takes its first byte as the format: even ".u2cfg", odd ".u2car".
    std::vector<uint8_t> cfg{0};
    const std::vector<uint8_t> cfgFile = BuildU2cfgFile(record, 2, "Quillmark by Halvard");
    cfg.insert(cfg.end(), cfgFile.begin(), cfgFile.end());
    std::vector<uint8_t> car{1};
    const std::vector<uint8_t> carFile = BuildU2carFile(record, 5, "Halvard");
    car.insert(car.end(), carFile.begin(), carFile.end());
    ok &= Save(loadDir + "/u2cfg", cfg) && Save(loadDir + "/u2car", car);

    // Journal lines as our writer makes them: an install with a named mod and a kept
    // copy, and an undo of it.
    CarConfig changed = record;
    for (size_t at = 300; at < 340; at += 3) changed.bytes[at] ^= 0x5A;
    JournalEntry install = {"2026-12-17T22:40:35Z", "install", {RecordChange(3, record, changed, "cars/slot03.u2car",
                                                                             "Halvard \xE9")}};
    install.slots[0].kept = "mods/0123456789abcdef/slot03.u2car";
    JournalEntry undo = {"2026-12-17T22:41:00Z", "undo", {RecordChange(3, changed, record, "", "")}, 0};
    for (const JournalEntry* entry : {&install, &undo}) {
        const std::string line = JournalLine(*entry);
        ok &= Save(journalDir + "/" + entry->operation, std::vector<uint8_t>(line.begin(), line.end()));
    }
    return ok ? 0 : 1;
}
