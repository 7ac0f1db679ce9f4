// POSIX hosts pass the bytes the user typed, which are UTF-8 on every current system.
#include "platform/command_line.h"

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
}

bool NativePath(std::string&) { return true; }

std::string FolderArgument(const std::string& folder) { return folder; }
