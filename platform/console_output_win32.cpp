// A console shows bytes in its output code page, which is the OEM one (437, 850, 866,
// ...) unless the user changed it, not the ANSI one the programs' texts are in:
// WriteConsoleW sidesteps both. Only a real console takes it; redirected output keeps
// the C runtime's bytes and line ends.
#include "platform/console_output.h"

#include <windows.h>

#include <io.h>

namespace {

UINT CodePageOf(TextCoding coding) {
    switch (coding) {
        case TextCoding::windows1252: return 1252;
        case TextCoding::utf8: return CP_UTF8;
        case TextCoding::ansi: break;
    }
    return CP_ACP;
}

HANDLE ConsoleOf(std::FILE* stream) {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

}  // namespace

void PrintLine(std::FILE* stream, const std::string& text, TextCoding coding) {
    const HANDLE console = ConsoleOf(stream);
    if (!console) {
        std::fprintf(stream, "%s\n", text.c_str());
        return;
    }
    const UINT codePage = CodePageOf(coding);
    const int textLength = static_cast<int>(text.size());
    const int length = text.empty() ? 0 : MultiByteToWideChar(codePage, 0, text.data(), textLength, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) MultiByteToWideChar(codePage, 0, text.data(), textLength, &wide[0], length);
    wide += L'\n';
    // What went through the C runtime earlier must come first.
    std::fflush(stream);
    DWORD written = 0;
    WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}
