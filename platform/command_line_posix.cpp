// POSIX hosts pass the bytes the user typed, which are UTF-8 on every current system.
#include "platform/command_line.h"

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
}

std::string NativePath(const std::string& utf8) { return utf8; }
