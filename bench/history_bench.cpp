// What the game's history costs: reading the game as `list` and the Garage do, on the
// demo game with one installed car, without a journal and with 1,000 recorded changes;
// and one install with each. Usage: history_bench --demo=DIR plus Google Benchmark's
// own flags.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/demo_main.h"
#include "config/car_config_loader.h"
#include "report/show_message.h"
#include "install/car_installer.h"
#include "install/game_state.h"
#include "install/journal.h"

namespace fs = std::filesystem;

void ShowMessage(const std::string&, const std::string&) {}

namespace {

constexpr int recordedChanges = 1000;

std::string demo;
fs::path scratch;

std::string GameFolder(const char* name) { return (scratch / name).string() + "/"; }

// The demo game with slot 3 installed, and `entries` changes in its history: the
// sample's install and uninstall in turn, as a player trying a mod would leave them.
void MakeGame(const char* name, int entries) {
    fs::create_directories(scratch / name / "GLOBAL");
    fs::copy_file(demo + "/game/GLOBAL/GlobalB.lzc", GlobalDataPath(GameFolder(name)));
    std::string creator;
    int32_t slot = 0;
    const auto record = LoadCarConfig(demo + "/samples/slot03.u2car", creator, slot);
    GameState before = ReadGameState(GameFolder(name), false);
    if (!record || !InstallCarConfig(GameFolder(name), *record, slot)) return;
    if (entries == 0) {
        fs::remove_all(HistoryFolder(GlobalDataPath(GameFolder(name))));
        return;
    }
    const CarConfig original = before.slots[static_cast<size_t>(slot)].record;
    {
        std::ofstream out(JournalPath(GlobalDataPath(GameFolder(name))), std::ios::binary | std::ios::trunc);
        for (int i = 0; i + 1 < entries; ++i) {
            const bool install = i % 2 == 0;
            JournalEntry entry = {JournalTime(), install ? "install" : "uninstall", {}};
            entry.slots.push_back(install ? RecordChange(slot, original, *record, "slot03.u2car", creator)
                                          : RecordChange(slot, *record, original, "", ""));
            out << JournalLine(entry);
        }
    }
    // The last one a real install, as the game file holds it.
    InstallCar(GameFolder(name), *record, slot, "slot03.u2car", creator);
}

void List(benchmark::State& state, const char* name) {
    for (auto _ : state) {
        const GameState game = ReadGameState(GameFolder(name), false);
        if (game.slots.size() < 4) state.SkipWithError("no cars");
        benchmark::DoNotOptimize(game.slots.data());
    }
    state.counters["journal_bytes"] = static_cast<double>(
        fs::exists(JournalPath(GlobalDataPath(GameFolder(name)))) ? fs::file_size(JournalPath(GlobalDataPath(GameFolder(name)))) : 0);
}

void Install(benchmark::State& state, const char* name) {
    std::string creator;
    int32_t slot = 0;
    const auto record = LoadCarConfig(demo + "/samples/slot03.u2car", creator, slot);
    for (auto _ : state) {
        if (!record || InstallCar(GameFolder(name), *record, slot, "slot03.u2car", creator).kind != OutcomeKind::done) {
            state.SkipWithError("install failed");
        }
    }
}

}  // namespace

BENCHMARK_CAPTURE(List, no_history, "plain")->Name("list/no history")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(List, history, "history")->Name("list/1000 changes")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Install, no_history, "plain")->Name("install/no history")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Install, history, "history")->Name("install/1000 changes")->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr char usageText[] =
    "usage: history_bench --demo=DIR [--benchmark_...]\n"
    "The demo game read as list and the garage read it, and one install, without a history and\n"
    "with 1,000 recorded changes.\n"
    "  --demo=DIR        a folder written by make_demo (DIR/game, DIR/samples)\n"
    "  --benchmark_...   Google Benchmark's own flags\n";

int main(int argc, char** argv) {
    return RunOnDemo(argc, argv, usageText, [](const std::string& folder, const fs::path& scratchFolder) {
        demo = folder;
        scratch = scratchFolder;
        MakeGame("plain", 0);
        MakeGame("history", recordedChanges);
    });
}
