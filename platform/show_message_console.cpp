// Console programs report on standard error; the caption, always empty, is left out.
#include <cstdio>

#include "config/show_message.h"

void ShowMessage(const std::string& text, const std::string& caption) {
    if (!caption.empty()) std::fprintf(stderr, "%s: ", caption.c_str());
    std::fprintf(stderr, "%s\n", text.c_str());
}
