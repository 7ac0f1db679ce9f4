// The command-line form of ShowMessage. Error texts (they all begin with "ERROR: ") go
// to standard error, every other outcome ("Installation successful") to standard
// output, so that scripts can tell them apart without parsing. Texts stay unchanged.
#include "cli/console_messages.h"

#include <cstdio>
#include <string>

#include "config/show_message.h"

namespace {

int shown = 0;

bool IsError(const std::string& text) { return text.compare(0, 7, "ERROR: ") == 0; }

}  // namespace

int MessagesShown() { return shown; }

void ShowMessage(const std::string& text, const std::string& caption) {
    ++shown;
    std::FILE* stream = IsError(text) ? stderr : stdout;
    if (!caption.empty()) std::fprintf(stream, "%s: ", caption.c_str());
    std::fprintf(stream, "%s\n", text.c_str());
    std::fflush(stream);
}

void ShowError(const std::string& text) { ShowMessage("ERROR: " + text, ""); }
