#include "bench/demo_main.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

int RunOnDemo(int argc, char** argv, const char* program,
              void (*prepare)(const std::string& demo, const std::filesystem::path& scratch)) {
    std::string demo;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--demo=", 7) == 0) {
            demo = argv[i] + 7;
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (demo.empty()) {
        std::fprintf(stderr, "usage: %s --demo=DIR [benchmark flags]\n", program);
        return 2;
    }
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / (std::string("rimsetter-") + program + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);
    prepare(demo, scratch);
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(scratch);
    return 0;
}
