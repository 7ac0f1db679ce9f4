// make_demo OUTPUT_DIR [SEED]: writes the synthetic demo game folder and sample
// configurations (see demo_game.h). The default seed is 1.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/demo_game.h"

namespace {

const char usage[] =
    "usage: make_demo OUTPUT_DIR [SEED]\n"
    "Writes OUTPUT_DIR/game/GLOBAL/GlobalB.lzc (packed, 40 cars in its slot table) and four\n"
    "sample configurations in OUTPUT_DIR/samples. The same SEED (default 1, 0 to 4294967295)\n"
    "gives the same bytes on every build. A path that begins with '-' goes after \"--\".\n";

}  // namespace

int main(int argc, char** argv) {
    // Index of the first positional argument; a leading "--" moves it to 2, so a path beginning
    // with '-' is read as a path.
    int first = 1;
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--") == 0) {
        first = 2;
    } else if (argc > 1 && argv[1][0] == '-' && argv[1][1] != '\0') {
        std::fprintf(stderr, "make_demo: unknown option: %s\n%s", argv[1], usage);
        return 2;
    }
    // Only OUTPUT_DIR and an optional SEED are accepted; any other count is a usage error with
    // exit code 2.
    const int count = argc - first;
    if (count < 1 || count > 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    uint32_t seed = 1;
    if (count == 2) {
        // Digits only: strtoul would take a sign, spaces, and wrap on a 32-bit long.
        const char* text = argv[first + 1];
        const char* end = text + std::strlen(text);
        // from_chars sets ec for an empty or non-numeric text and result_out_of_range above
        // 4294967295; ptr short of end rejects trailing text such as "12x".
        const std::from_chars_result read = std::from_chars(text, end, seed);
        if (read.ec != std::errc() || read.ptr != end) {
            std::fprintf(stderr, "make_demo: the seed must be a number from 0 to %u\n", UINT32_MAX);
            return 2;
        }
    }
    std::string error;
    if (!WriteDemoFolder(argv[first], seed, error)) {
        std::fprintf(stderr, "make_demo: %s\n", error.c_str());
        // Exit code 1 sets write failures apart from the usage errors, which return 2.
        return 1;
    }
    return 0;
}
