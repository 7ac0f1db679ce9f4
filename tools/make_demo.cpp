// make_demo OUTPUT_DIR [SEED]: writes the synthetic demo game folder and sample
// configurations (see demo_game.h). The default seed is 1.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/demo_game.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: make_demo OUTPUT_DIR [SEED]\n");
        return 2;
    }
    uint32_t seed = 1;
    if (argc == 3) {
        char* end = nullptr;
        const unsigned long value = std::strtoul(argv[2], &end, 10);
        if (*argv[2] == '\0' || *end != '\0' || value > UINT32_MAX) {
            std::fprintf(stderr, "make_demo: the seed must be a number from 0 to %u\n", UINT32_MAX);
            return 2;
        }
        seed = static_cast<uint32_t>(value);
    }
    std::string error;
    if (!WriteDemoFolder(argv[1], seed, error)) {
        std::fprintf(stderr, "make_demo: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
