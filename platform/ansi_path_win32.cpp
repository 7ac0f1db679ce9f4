// The exact conversion is checked both ways: a character without a form of its own
// comes back as another one, whatever the code page (a UTF-8 ANSI code page takes no
// best-fit flag at all).
#include "platform/ansi_path_win32.h"

#include <windows.h>

namespace {

std::string ToAnsi(const std::wstring& wide, DWORD flags) {
    const int wideLength = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_ACP, flags, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::string();
    std::string out(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, flags, wide.data(), wideLength, &out[0], length, nullptr, nullptr);
    return out;
}

DWORD NoBestFit() { return GetACP() == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS; }

}  // namespace

std::wstring WideFromAnsi(const std::string& text) {
    const int textLength = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), textLength, nullptr, 0);
    if (length <= 0) return std::wstring();
    std::wstring out(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), textLength, &out[0], length);
    return out;
}

bool ExactAnsiPath(const std::wstring& wide, std::string& path) {
    if (wide.empty()) {
        path.clear();
        return true;
    }
    const std::string converted = ToAnsi(wide, NoBestFit());
    if (converted.empty() || WideFromAnsi(converted) != wide) return false;
    path = converted;
    return true;
}
