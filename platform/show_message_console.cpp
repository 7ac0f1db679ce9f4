#include "platform/show_message_console.h"

#include <cstdio>
#include <string>

#include "config/show_message.h"
#include "platform/console_output.h"

namespace {

int shown = 0;

bool IsError(const std::string& text) { return text.compare(0, 7, "ERROR: ") == 0; }

}  // namespace

int MessagesShown() { return shown; }

namespace {

void Show(const std::string& text, TextCoding coding) {
    ++shown;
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
