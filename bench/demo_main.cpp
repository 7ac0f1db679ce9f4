/*
 * Shared main for the demo-folder benchmarks: it screens the options, pulls --demo= out of the
 * arguments, lets the caller's prepare step fill a fresh scratch folder, and only then hands the
 * rest to Google Benchmark, which runs what the program registered.
 */
#include "bench/demo_main.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/bench_options.h"

namespace {

bool KnownOption(const char* arg) {
    return std::strncmp(arg, "--demo=", 7) == 0 || std::strncmp(arg, "--benchmark_", 12) == 0 ||
           std::strncmp(arg, "--v=", 4) == 0;
}

}  // namespace

int RunOnDemo(int argc, char** argv, const char* usage,
              void (*prepare)(const std::string& demo, const std::filesystem::path& scratch)) {
    const int status = CheckBenchOptions(argc, argv, usage, KnownOption);
    if (status >= 0) return status;
    std::string demo;
    std::vector<char*> rest;
    // Starting at 0 keeps argv[0] first, the program name Initialize expects.
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--demo=", 7) == 0) {
            demo = argv[i] + 7;
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (demo.empty()) {
        std::fprintf(stderr, "%s", usage);
        return 2;
    }
    // The process id in the name keeps simultaneous runs apart.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("rimsetter-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);
    prepare(demo, scratch);
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(scratch);
    return 0;
}
