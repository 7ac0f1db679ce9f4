// The console programs' form of ShowMessage. Error texts (they all begin with "ERROR: ")
// go to standard error, every other outcome ("Installation successful") to standard
// output, so that scripts can tell them apart without parsing. Texts stay unchanged.
#include <cstdio>
#include <string>

#include "report/show_message.h"
#include "platform/console_output.h"

namespace {

bool IsError(const std::string& text) { return text.compare(0, 7, "ERROR: ") == 0; }

void Show(const std::string& text, TextCoding coding) {
    std::FILE* stream = IsError(text) ? stderr : stdout;
    PrintLine(stream, text, coding);
    std::fflush(stream);
}

}  // namespace

void ShowMessage(const std::string& text, const std::string& caption) {
    Show(caption.empty() ? text : caption + ": " + text, TextCoding::ansi);
}

// A console gets the characters; a file or a pipe gets UTF-8.
void ShowMessageUtf8(const std::string& text) { Show(text, TextCoding::utf8); }
