/*
 * Converts between UTF-8 and UTF-16 with the Win32 calls in two passes: the first, with no buffer,
 * returns the length, and the second fills a string of that size.
 */
#include "tests/support/wide_text_win32.h"

#include <windows.h>

std::wstring WideFromUtf8(const std::string& utf8) {
    const int utf8Length = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), utf8Length, nullptr, 0);
    // Lengths come from size(), so embedded NULs survive and no terminator is counted; zero on
    // failure or on empty input gives an empty string.
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), utf8Length, &wide[0], length);
    return wide;
}

std::string Utf8FromWide(const std::wstring& wide) {
    const int wideLength = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, &utf8[0], length, nullptr, nullptr);
    return utf8;
}
