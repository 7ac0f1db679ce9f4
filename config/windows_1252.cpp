// Windows-1252 to UTF-8 and back. Bytes below 0x80 and from 0xA0 up are their own code points;
// 0x80 to 0x9F are the typographic characters of the code page, and its five unused
// bytes map to the C1 controls of the same value, as Windows itself converts them.
#include "config/windows_1252.h"

#include <cstdio>

namespace {

constexpr uint16_t highControlRange[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

void AppendUtf8(std::string& out, uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// One code point from `text` at `at`, which moves past it; false on any malformed,
// overlong or surrogate sequence.
bool NextCodePoint(const std::string& text, size_t& at, uint32_t& codePoint) {
    const uint8_t lead = static_cast<uint8_t>(text[at]);
    // Sequence length by the lead byte; C0, C1 and F5 to FF never lead.
    size_t length = 0;
    if (lead < 0x80) {
        length = 1;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        length = 2;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
    } else {
        return false;
    }
    static constexpr uint32_t leadMask[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    static constexpr uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    codePoint = lead & leadMask[length];
    if (text.size() - at < length) return false;
    for (size_t i = 1; i < length; ++i) {
        const uint8_t next = static_cast<uint8_t>(text[at + i]);
        if ((next & 0xC0) != 0x80) return false;
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    if (codePoint < minimum[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint < 0xE000)) return false;
    at += length;
    return true;
}

bool ToWindows1252(uint32_t codePoint, uint8_t& byte) {
    for (uint8_t i = 0; i < 32; ++i) {
        if (highControlRange[i] == codePoint) {
            byte = static_cast<uint8_t>(0x80 + i);
            return true;
        }
    }
    if (codePoint >= 0x80 && codePoint < 0xA0) return false;
    byte = static_cast<uint8_t>(codePoint);
    return codePoint <= 0xFF;
}

}  // namespace

std::string Windows1252ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const uint8_t byte = static_cast<uint8_t>(c);
        AppendUtf8(out, byte >= 0x80 && byte < 0xA0 ? highControlRange[byte - 0x80] : byte);
    }
    return out;
}

bool Utf8ToWindows1252(const std::string& utf8, std::string& text, std::string& error) {
    std::string out;
    for (size_t at = 0; at < utf8.size();) {
        uint32_t codePoint = 0;
        if (!NextCodePoint(utf8, at, codePoint)) {
            error = "not valid UTF-8";
            return false;
        }
        uint8_t byte = 0;
        if (!ToWindows1252(codePoint, byte)) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04lX", static_cast<unsigned long>(codePoint));
            error = std::string("the character ") + name + " has no Windows-1252 form";
            return false;
        }
        out += static_cast<char>(byte);
    }
    text = out;
    return true;
}

std::string ConsoleText(const std::string& text) {
#ifdef _WIN32
    return text;
#else
    return Windows1252ToUtf8(text);
#endif
}

std::string PrintableConsoleText(const std::string& text) {
    std::string printable = text;
    for (char& c : printable) {
        if (!IsPrintableWindows1252(static_cast<uint8_t>(c))) c = '?';
    }
    return ConsoleText(printable);
}

std::string PrintableConsolePathText(const std::string& text) {
#ifndef _WIN32
    std::string asWindows1252;
    std::string error;
    if (Utf8ToWindows1252(text, asWindows1252, error)) return PrintableConsoleText(asWindows1252);
#endif
    return PrintableConsoleText(text);
}
