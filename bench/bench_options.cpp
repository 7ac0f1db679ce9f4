/*
 * Checks a benchmark's arguments in two passes before any work starts, never looking at argv[0].
 */
#include "bench/bench_options.h"

#include <cstdio>
#include <cstring>

int CheckBenchOptions(int argc, char** argv, const char* usage, bool (*known)(const char* arg)) {
    // Help is looked for first, so it wins even beside an unknown option.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("%s", usage);
            return 0;
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (!known(argv[i])) {
            std::fprintf(stderr, "%s: unknown option: %s\n\n%s", argv[0], argv[i], usage);
            return 2;
        }
    }
    return -1;
}
