// The console programs' form of ShowMessage. Error texts (they all begin with "ERROR: ")
// go to standard error, every other outcome ("Installation successful") to standard
// output, so that scripts can tell them apart without parsing. Texts stay unchanged.
#include <cstdio>
#include <string>

#include "config/show_message.h"
#include "platform/console_output.h"

namespace {

bool IsError(const std::string& text) { return text.compare(0, 7, "ERROR: ") == 0; }

}  // namespace

void ShowMessage(const std::string& text, const std::string& caption) {
    std::FILE* stream = IsError(text) ? stderr : stdout;
    PrintLine(stream, caption.empty() ? text : caption + ": " + text, TextCoding::ansi);
    std::fflush(stream);
}
