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

void ShowMessage(const std::string& text, const std::string& caption) {
    ++shown;
    std::FILE* stream = IsError(text) ? stderr : stdout;
    PrintLine(stream, caption.empty() ? text : caption + ": " + text, TextCoding::ansi);
    std::fflush(stream);
}
