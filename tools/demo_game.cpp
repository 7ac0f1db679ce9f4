// The generator mixes the kinds of content a game data file holds (chunk headers,
// tables of rows, resource names, float arrays, noisy bitmaps) so that the packed file
// compresses like real data rather than like zeros. One small PRNG drives everything;
// every float is a whole number of small units converted once (Units below), so every
// build gives the same bytes.
#include "tools/demo_game.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "codec/byte_order.h"
#include "codec/jdlz_encoder.h"
#include "config/config_file_format.h"
#include "install/car_installer.h"
#include "install/slot_table.h"

namespace {

// splitmix64: tiny, well mixed, and the same everywhere.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x6A09E667F3BCC909ull) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint32_t Below(uint32_t bound) { return static_cast<uint32_t>(Next() % bound); }
    // A multiple of `step` in [low, low + steps * step).
    int32_t Step(int32_t low, int32_t step, uint32_t steps) { return low + step * static_cast<int32_t>(Below(steps)); }

private:
    uint64_t state_;
};

// `count` units of 1/`per` as a float: two exact conversions and one division, so the
// result is rounded once on any build. Chained float arithmetic is not: an i686 build
// keeps x87 intermediates in extended precision and gives other bits than SSE2 does.
float Units(int32_t count, int32_t per) { return static_cast<float>(count) / static_cast<float>(per); }

class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}
    void U8(uint8_t v) { out_.push_back(v); }
    void U16(uint16_t v) { Put(&v, 2, [](uint8_t* p, uint16_t x) { WriteLe16(p, x); }); }
    void U32(uint32_t v) { Put(&v, 4, [](uint8_t* p, uint32_t x) { WriteLe32(p, x); }); }
    void F32(float v) { Put(&v, 4, [](uint8_t* p, float x) { WriteLeFloat(p, x); }); }
    void Text(const std::string& text) {
        out_.insert(out_.end(), text.begin(), text.end());
        out_.push_back(0);
    }
    void Align(size_t to) {
        while (out_.size() % to) out_.push_back(0);
    }

private:
    template <typename T, typename F>
    void Put(const T* v, size_t width, F write) {
        uint8_t bytes[4];
        write(bytes, *v);
        out_.insert(out_.end(), bytes, bytes + width);
    }
    std::vector<uint8_t>& out_;
};

const char* const words[] = {"ROAD",   "ASPHALT", "BRIDGE", "TUNNEL", "NEON",  "SKYLINE", "HARBOR", "DOWNTOWN",
                             "BEACON", "COASTAL", "AIRPORT", "SIGN",  "LAMP",  "TREE",    "FENCE",  "BILLBOARD",
                             "RAMP",   "GARAGE",  "SHOP",   "DECAL",  "SPOILER", "HOOD",  "MIRROR", "EXHAUST"};
const char* const folders[] = {"TEXTURES", "SOUND\\FX", "TRACKS\\L4RA", "FRONTEND\\TEXTURES", "CARS\\PARTS", "SCRIPTS"};

std::string ResourceName(Random& random) {
    char number[16];
    std::snprintf(number, sizeof number, "_%02u", random.Below(40));
    return std::string(folders[random.Below(6)]) + "\\" + words[random.Below(24)] + "_" + words[random.Below(24)] +
           number;
}

// Rows of a table: an id that counts up, a hash, a few slowly varying floats, flags.
void TableChunk(Random& random, ByteWriter& w, uint32_t rows) {
    const int32_t baseQuarters = random.Step(-2000, 1, 4000);
    const uint32_t flags = random.Below(16);
    for (uint32_t i = 0; i < rows; ++i) {
        w.U32(0x1000 + i);
        w.U32(static_cast<uint32_t>(random.Next()) & 0x00FFFFFF);
        w.F32(Units(baseQuarters + 2 * static_cast<int32_t>(i), 4));
        w.F32(Units(random.Step(0, 1, 64), 8));
        w.F32(1.0f);
        w.U16(static_cast<uint16_t>(flags | (random.Below(4) << 4)));
        w.U16(static_cast<uint16_t>(i % 7));
    }
}

void NameChunk(Random& random, ByteWriter& w, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) w.Text(ResourceName(random));
    w.Align(4);
}

// Vertices along a path: position, normal, texture coordinates.
void VertexChunk(Random& random, ByteWriter& w, uint32_t count) {
    // In eighths (x, z) and quarters (y) of a unit.
    int32_t x = random.Step(-16000, 8, 4000);
    int32_t z = random.Step(-16000, 8, 4000);
    const int32_t y = random.Step(0, 2, 100);
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t odd = static_cast<int32_t>(i % 2);
        x += random.Step(-8, 1, 16);
        z += random.Step(0, 2, 8);
        w.F32(Units(x, 8));
        w.F32(Units(y + odd, 4));
        w.F32(Units(z, 8));
        w.F32(0.0f);
        w.F32(1.0f);
        w.F32(0.0f);
        w.F32(Units(odd, 1));
        w.F32(Units(static_cast<int32_t>(i / 2), 16));
    }
}

// A small bitmap: a gradient with a little noise, as textures are.
void BitmapChunk(Random& random, ByteWriter& w, uint32_t side) {
    const uint32_t tint = random.Below(64);
    for (uint32_t row = 0; row < side; ++row) {
        for (uint32_t column = 0; column < side; ++column) {
            w.U8(static_cast<uint8_t>(row * 2 + tint + random.Below(4)));
            w.U8(static_cast<uint8_t>(column * 2 + random.Below(4)));
            w.U8(static_cast<uint8_t>(tint * 2));
            w.U8(0xFF);
        }
    }
}

// Chunks with an id and a length until `size` bytes are there; the last one is cut.
void FillWithChunks(Random& random, std::vector<uint8_t>& out, size_t size) {
    ByteWriter w(out);
    while (out.size() < size) {
        const uint32_t kind = random.Below(4);
        w.U32(0x80034000 + kind * 0x100 + random.Below(16));
        const size_t lengthAt = out.size();
        w.U32(0);
        switch (kind) {
            case 0: TableChunk(random, w, 64 + random.Below(1500)); break;
            case 1: NameChunk(random, w, 16 + random.Below(400)); break;
            case 2: VertexChunk(random, w, 64 + random.Below(1200)); break;
            default: BitmapChunk(random, w, 16 + random.Below(48)); break;
        }
        WriteLe32(out.data() + lengthAt, static_cast<uint32_t>(out.size() - lengthAt - 4));
    }
    out.resize(size);
}

struct CarName {
    const char* model;
    const char* name;
};
const CarName carNames[] = {
    {"AURIGA", "Auriga GT"},      {"BRISANT", "Brisant RS"},   {"CALDERA", "Caldera V6"},
    {"DELTAFOX", "Deltafox"},     {"EMBERLINE", "Emberline"},  {"FALCONET", "Falconet 2.0"},
    {"GRANITO", "Granito Coupe"}, {"HALCYON", "Halcyon"},      {"IBEXA", "Ibexa Sport"},
    {"JAVELINA", "Javelina SE"},  {"KESTREL", "Kestrel GTS"},  {"LUMINA", "Lumina"},
    {"MISTRAL", "Mistral Type-S"}, {"NOVARO", "Novaro 1.8T"},  {"ORCHID", "Orchid Si"},
    {"PANTERRA", "Panterra V8"},  {"QUASAR", "Quasar Evo"},    {"RIVALE", "Rivale ST"},
    {"SABRE", "Sabre"},           {"TEMPESTA", "Tempesta"},
};
constexpr size_t carNameCount = sizeof carNames / sizeof carNames[0];
static_assert(carNameCount * 2 == demoSlotCount, "each name comes as a base and an R trim");

void PutText(CarConfig& record, size_t offset, size_t room, const std::string& text) {
    std::memcpy(record.bytes + offset, text.data(), std::min(text.size(), room - 1));
}

void PutWheel(CarConfig& record, size_t block, float x, float y, float z, float diameter) {
    uint8_t* p = record.bytes + block;
    WriteLeFloat(p + carField::wheelX, x);
    WriteLeFloat(p + carField::wheelY, y);
    WriteLeFloat(p + carField::wheelZ, z);
    WriteLeFloat(p + carField::wheelDiameter, diameter);
    WriteLeFloat(p + 4, 0.215f);  // tyre width, carried but not shown
    WriteLeFloat(p + 12, 1.0f);
}

}  // namespace

CarConfig DemoCarRecord(uint32_t seed, size_t slot) {
    Random random(seed * 1000003ull + slot);
    // The seed rotates which car sits in which slot.
    const size_t pick = (slot + seed * 7) % demoSlotCount;
    const CarName& car = carNames[pick % carNameCount];
    const bool trim = pick >= carNameCount;
    const std::string model = std::string(car.model) + (trim ? "_R" : "");

    CarConfig record;
    PutText(record, carField::modelName, carField::modelNameRoom, model);
    PutText(record, carField::path, carField::pathRoom, "CARS\\" + model);
    PutText(record, carField::carName, carField::carNameRoom, std::string(car.name) + (trim ? " R" : ""));

    // Lengths in centimetres, the height in millimetres.
    const int32_t halfBase = random.Step(120, 1, 30);
    const int32_t halfTrack = random.Step(72, 1, 12);
    const float height = Units(random.Step(280, 5, 12), 1000);
    const int32_t diameter = random.Step(60, 1, 12);
    PutWheel(record, carField::frontLeftWheel, Units(halfBase, 100), Units(halfTrack, 100), height,
             Units(diameter, 100));
    PutWheel(record, carField::frontRightWheel, Units(halfBase, 100), Units(-halfTrack, 100), height,
             Units(diameter, 100));
    PutWheel(record, carField::rearRightWheel, Units(-halfBase, 100), Units(-halfTrack, 100), height,
             Units(diameter + 2, 100));
    PutWheel(record, carField::rearLeftWheel, Units(-halfBase, 100), Units(halfTrack, 100), height,
             Units(diameter + 2, 100));

    // The opaque rest: gear ratios, a torque curve, tuning tables and flags.
    std::vector<uint8_t> rest;
    ByteWriter w(rest);
    const size_t restStart = carField::rearLeftWheel + 48;
    for (int32_t gear = 0; gear < 7; ++gear) w.F32(Units(350 - 45 * gear + random.Step(0, 1, 20), 100));
    const int32_t peak = random.Step(180, 5, 40);
    for (int32_t rpm = 0; rpm < 20; ++rpm) w.F32(Units(peak * (20 - (rpm - 12) * (rpm - 12) / 8), 20));
    while (rest.size() + restStart < CarConfig::size) {
        w.U16(static_cast<uint16_t>(random.Below(6)));
        w.U16(static_cast<uint16_t>(slot));
        w.F32(Units(random.Step(0, 1, 16), 2));
    }
    std::memcpy(record.bytes + restStart, rest.data(), CarConfig::size - restStart);
    return record;
}

std::vector<uint8_t> BuildDemoGlobalData(uint32_t seed) {
    std::vector<uint8_t> data;
    data.reserve(demoGlobalDataSize + 65536);
    Random random(seed);
    FillWithChunks(random, data, carSlotTableOffset);
    for (size_t slot = 0; slot < demoSlotCount; ++slot) {
        const CarConfig record = DemoCarRecord(seed, slot);
        data.insert(data.end(), record.bytes, record.bytes + CarConfig::size);
    }
    std::vector<uint8_t> trailer;
    FillWithChunks(random, trailer, demoGlobalDataSize - data.size());
    data.insert(data.end(), trailer.begin(), trailer.end());
    return data;
}

namespace {

// The same car with another stance: bigger wheels, lower, wider; new names.
CarConfig Restyled(const CarConfig& original, const std::string& suffix) {
    CarConfig record = original;
    const std::string model = original.modelName() + "_" + suffix;
    std::memset(record.bytes + carField::modelName, 0, carField::modelNameRoom);
    PutText(record, carField::modelName, carField::modelNameRoom, model);
    std::memset(record.bytes + carField::carName, 0, carField::carNameRoom);
    PutText(record, carField::carName, carField::carNameRoom, original.carName() + " " + suffix);
    const size_t blocks[] = {carField::frontLeftWheel, carField::frontRightWheel, carField::rearRightWheel,
                             carField::rearLeftWheel};
    for (size_t block : blocks) {
        // One rounded operation on two floats each: the same bits on every build.
        uint8_t* p = record.bytes + block;
        WriteLeFloat(p + carField::wheelDiameter, ReadLeFloat(p + carField::wheelDiameter) + 0.05f);
        WriteLeFloat(p + carField::wheelZ, ReadLeFloat(p + carField::wheelZ) - 0.03f);
        const float y = ReadLeFloat(p + carField::wheelY);
        WriteLeFloat(p + carField::wheelY, y + (y < 0 ? -0.02f : 0.02f));
    }
    return record;
}

bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string& error) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.string().c_str(), "wb"), std::fclose);
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
        std::fflush(file.get()) != 0) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace

bool WriteDemoFolder(const std::string& outputDir, uint32_t seed, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path root(outputDir);
    std::error_code failed;
    fs::create_directories(root / "game" / "GLOBAL", failed);
    if (!failed) fs::create_directories(root / "samples", failed);
    if (failed) {
        error = "cannot create folders below " + outputDir + ": " + failed.message();
        return false;
    }

    const std::vector<uint8_t> data = BuildDemoGlobalData(seed);
    if (!WriteBytes(root / "game" / "GLOBAL" / "GlobalB.lzc", EncodeJdlz(data.data(), data.size()), error)) {
        return false;
    }

    const std::string creator = "Rimsetter demo garage";
    const fs::path samples = root / "samples";
    // A car that is in no slot of the table, offered for slot 5.
    CarConfig stranger = DemoCarRecord(seed, 5);
    std::memset(stranger.bytes + carField::path, 0, carField::pathRoom);
    PutText(stranger, carField::path, carField::pathRoom, "CARS\\PROTOTYPE_Z");
    // A valid ".u2car" cut short: "CFG " header, payload that no longer decodes.
    std::vector<uint8_t> broken = BuildU2carFile(DemoCarRecord(seed, 2), 2, creator);
    broken.resize(u2car::headerSize + (broken.size() - u2car::headerSize) / 4);

    return WriteBytes(samples / "slot03.u2car", BuildU2carFile(Restyled(DemoCarRecord(seed, 3), "STANCE"), 3, creator),
                      error) &&
           WriteBytes(samples / "slot07.u2cfg", BuildU2cfgFile(Restyled(DemoCarRecord(seed, 7), "WIDEBODY"), 7, creator),
                      error) &&
           WriteBytes(samples / "other_car.u2car", BuildU2carFile(stranger, 5, creator), error) &&
           WriteBytes(samples / "broken.u2car", broken, error);
}
