// The whole install of a packed demo game (load the sample, back up, unpack, check the
// slot, write, flush) beside the floor any install pays: copying the unpacked file and
// flushing it to disk. Also the install's peak memory, measured in a child process.
// Usage: install_bench --demo=DIR plus Google Benchmark's own flags.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/demo_main.h"
#include "config/car_config_loader.h"
#include "report/reported_operations.h"
#include "report/show_message.h"
#include "install/car_installer.h"
#include "platform/file_system.h"

namespace fs = std::filesystem;

void ShowMessage(const std::string&, const std::string&) {}

namespace {

std::string demo;
fs::path scratch;
double installPeakMegabytes = 0;

constexpr char usageText[] =
    "usage: install_bench --demo=DIR [--benchmark_...]\n"
    "A whole install of the packed demo game beside copying the unpacked file and syncing it,\n"
    "and the install's peak memory.\n"
    "  --demo=DIR        a folder written by make_demo (DIR/game, DIR/samples)\n"
    "  --benchmark_...   Google Benchmark's own flags\n";

std::string PackedPath() { return demo + "/game/GLOBAL/GlobalB.lzc"; }
std::string Sample() { return demo + "/samples/slot03.u2car"; }
std::string GameFolder() { return (scratch / "game").string() + "/"; }

// A fresh, still packed game folder.
void ResetGame() {
    fs::remove_all(scratch / "game");
    fs::create_directories(scratch / "game" / "GLOBAL");
    fs::copy_file(PackedPath(), GlobalDataPath(GameFolder()));
}

bool InstallSample() {
    std::string creator;
    int32_t slot = 0;
    const auto record = LoadCarConfig(Sample(), creator, slot);
    return record && InstallCarConfig(GameFolder(), *record, slot);
}

bool CopyAndSync(const std::string& from, const std::string& to) {
    std::FILE* in = std::fopen(from.c_str(), "rb");
    std::FILE* out = std::fopen(to.c_str(), "wb");
    bool ok = in && out;
    static std::vector<char> buffer(1 << 20);
    size_t got;
    while (ok && (got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) ok = std::fwrite(buffer.data(), 1, got, out) == got;
    ok = ok && !FlushToDisk(out).Failed();
    if (in) std::fclose(in);
    if (out) ok = std::fclose(out) == 0 && ok;
    return ok;
}

// Peak resident memory in MB of a child that runs `work`, less that of a child that
// only loads the sample: what the install itself adds. A child starts from its parent's
// high-water mark, so this runs before anything large has been allocated here.
double PeakMegabytes(bool (*work)()) {
    auto peak = [](bool (*job)()) -> double {
        const pid_t child = fork();
        if (child == 0) _exit(job() ? 0 : 1);
        int status = 0;
        struct rusage usage {};
        wait4(child, &status, 0, &usage);
        return static_cast<double>(usage.ru_maxrss) / 1024.0;
    };
    ResetGame();
    const double baseline = peak([] {
        std::string creator;
        int32_t slot = 0;
        return LoadCarConfig(Sample(), creator, slot) != nullptr;
    });
    ResetGame();
    return peak(work) - baseline;
}

void Install(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ResetGame();
        state.ResumeTiming();
        if (!InstallSample()) state.SkipWithError("install failed");
    }
    state.counters["peak_mb"] = installPeakMegabytes;
}

void Copy(benchmark::State& state) {
    ResetGame();
    const std::string unpacked = (scratch / "unpacked").string();
    InstallSample();
    fs::copy_file(GlobalDataPath(GameFolder()), unpacked, fs::copy_options::overwrite_existing);
    for (auto _ : state) {
        if (!CopyAndSync(unpacked, (scratch / "copy").string())) state.SkipWithError("copy failed");
    }
}

}  // namespace

BENCHMARK(Install)->Name("install/GlobalB")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Copy)->Name("copy/GlobalB")->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return RunOnDemo(argc, argv, usageText, [](const std::string& folder, const fs::path& scratchFolder) {
        demo = folder;
        scratch = scratchFolder;
        installPeakMegabytes = PeakMegabytes(InstallSample);
    });
}
