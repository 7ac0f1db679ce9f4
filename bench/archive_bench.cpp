// Reading car mods from archives: one car among 100,000 entries of a zip, a car at the
// front of a solid 7z beside a large file that needs no decoding, and a 2 GB zip bomb
// named like a car, refused at the cap (with its peak memory, measured in a child).
// The archives are written once by libarchive's own writers into a scratch folder.
// Usage: archive_bench plus Google Benchmark's own flags.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "config/config_file_format.h"
#include "install/mod_archive.h"
#include "tests/support/archive_fixtures.h"

namespace fs = std::filesystem;

namespace {

fs::path scratch;
double bombPeakMegabytes = 0;

std::string ArchivePath(const char* name) { return (scratch / name).string(); }

void Save(const std::string& path, const ArchiveBytes& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

std::vector<uint8_t> Car() {
    CarConfig record;
    std::memcpy(record.bytes + carField::carName, "KESTREL", 7);
    return BuildU2carFile(record, 3, "bench");
}

// Bytes that compress only a little, so that decoding them costs what game data costs.
std::vector<uint8_t> Filler(size_t size) {
    std::vector<uint8_t> bytes(size);
    uint32_t state = 2463534242u;
    for (size_t i = 0; i < size; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        bytes[i] = static_cast<uint8_t>((state & 0x0F) + 'a');
    }
    return bytes;
}

void WriteArchives() {
    std::vector<ArchiveMember> many;
    many.reserve(100001);
    for (int i = 0; i < 100000; ++i) many.push_back({"TRACKS/PIECE" + std::to_string(i) + ".BIN", {uint8_t(i)}});
    many.push_back({"CARS/KESTREL/slot03.u2car", Car()});
    Save(ArchivePath("many.zip"), WriteArchive(ArchiveKind::zipDeflated, many));
    const std::vector<uint8_t> filler = Filler(16 << 20);
    Save(ArchivePath("solid.7z"), WriteArchive(ArchiveKind::sevenZip, {{"slot03.u2car", Car()}, {"TEXTURES.BIN", filler}}));
    Save(ArchivePath("solid-last.7z"), WriteArchive(ArchiveKind::sevenZip, {{"TEXTURES.BIN", filler}, {"slot03.u2car", Car()}}));
    Save(ArchivePath("bomb.zip"), ZipBomb("slot03.u2car", uint64_t(2048) << 20));
}

void Scan(benchmark::State& state, const char* name, bool carReadable) {
    const std::string path = ArchivePath(name);
    for (auto _ : state) {
        const ArchiveScan scan = ScanModArchive(path);
        if (scan.cars.size() != 1 || scan.cars[0].refusal.empty() != carReadable) state.SkipWithError(scan.message.c_str());
    }
}

void OneCarAmongManyEntries(benchmark::State& state) { Scan(state, "many.zip", true); }
void SolidCarFirst(benchmark::State& state) { Scan(state, "solid.7z", true); }
// The floor for the one above: the same solid stream decoded to the car at its end.
void SolidCarLast(benchmark::State& state) { Scan(state, "solid-last.7z", true); }
void Bomb(benchmark::State& state) {
    Scan(state, "bomb.zip", false);
    state.counters["peak_mb"] = bombPeakMegabytes;
}

double PeakMegabytes(const std::string& path) {
    const pid_t child = fork();
    if (child == 0) _exit(ScanModArchive(path).cars.size() == 1 ? 0 : 1);
    int status = 0;
    struct rusage usage {};
    wait4(child, &status, 0, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

BENCHMARK(OneCarAmongManyEntries)->Name("archive/zip 100000 entries")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SolidCarFirst)->Name("archive/7z solid, car first")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SolidCarLast)->Name("archive/7z solid, car last")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Bomb)->Name("archive/zip bomb 2 GB")->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    scratch = fs::temp_directory_path() / ("rimsetter-archive-bench-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    WriteArchives();
    bombPeakMegabytes = PeakMegabytes(ArchivePath("bomb.zip"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(scratch);
    return 0;
}
