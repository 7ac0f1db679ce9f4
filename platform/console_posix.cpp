// POSIX hosts pass the bytes the user typed, which are UTF-8 on every current system,
// and terminals here take the bytes the programs already made for them.
#include "platform/command_line.h"
#include "platform/console_output.h"

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
}

std::string FolderArgument(const std::string& folder) { return folder; }

void PrintLine(std::FILE* stream, const std::string& text, TextCoding) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
}
