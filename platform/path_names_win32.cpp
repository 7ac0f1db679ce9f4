/*
 * Windows path helpers: both '\' and '/' separate, and paths are scanned from the first byte so
 * that a double-byte character's trail byte is never taken for a separator.
 */
#include <windows.h>

#include "platform/path_names.h"

char NativeSeparator() { return '\\'; }

bool EndsInSeparator(const std::string& path) {
    // Walked from the start: only there is it known which bytes begin a character.
    size_t last = 0;
    size_t at = 0;
    while (at < path.size()) {
        last = at;
        at += IsDBCSLeadByte(static_cast<BYTE>(path[at])) && at + 1 < path.size() ? 2 : 1;
    }
    // last is where the final character starts: for "C:" followed by 0x95 0x5C, last = 2 and at =
    // 4, so that path does not end in a separator.
    if (path.empty() || at - last != 1) return false;
    return path[last] == '\\' || path[last] == '/';
}

std::string ParentFolder(const std::string& path) {
    size_t last = std::string::npos;
    for (size_t at = 0; at < path.size(); ++at) {
        const char c = path[at];
        if (c == '\\' || c == '/') {
            last = at;
        } else if (IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(c))) {
            ++at;
        }
    }
    return last == std::string::npos ? std::string() : path.substr(0, last);
}

std::string ArchiveEntryMark() {
    const wchar_t mark = 0x203A;
    char text[4] = {};
    BOOL lossy = FALSE;
    // With no best fit, a look-alike character in the code page does not pass as the mark.
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &mark, 1, text, sizeof text, nullptr,
                                           GetACP() == CP_UTF8 ? nullptr : &lossy);
    if (length <= 0 || lossy) return " > ";
    return " " + std::string(text, static_cast<size_t>(length)) + " ";
}
