// The console programs' form of ShowMessage. Error texts (they all begin with "ERROR: ")
// go to standard error, every other outcome ("Installation successful") to standard
// output, so that scripts can tell them apart without parsing. Texts stay unchanged but
// for their line breaks.
#include <cstdio>
#include <string>

#include "report/show_message.h"
#include "platform/console_output.h"

namespace {

bool IsError(const std::string& text) { return text.compare(0, 7, "ERROR: ") == 0; }

// The window's texts break a line with CR LF; a console line break is the platform's
// own, which the stream writes for a LF.
void Show(const std::string& text, TextCoding coding) {
    std::FILE* stream = IsError(text) ? stderr : stdout;
    std::string lines;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' || i + 1 == text.size() || text[i + 1] != '\n') lines += text[i];
    }
    PrintLine(stream, lines, coding);
    std::fflush(stream);
}

}  // namespace

void ShowMessage(const std::string& text, const std::string& caption) {
    Show(caption.empty() ? text : caption + ": " + text, TextCoding::ansi);
}

// A console gets the characters; a file or a pipe gets UTF-8.
void ShowMessageUtf8(const std::string& text) { Show(text, TextCoding::utf8); }
