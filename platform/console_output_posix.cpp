// Terminals here take the bytes the programs already made for them (UTF-8).
#include "platform/console_output.h"

void PrintLine(std::FILE* stream, const std::string& text, TextCoding) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
}
