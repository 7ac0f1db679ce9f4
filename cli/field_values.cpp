// Numbers are read with std::from_chars, which no locale can change; the shape is
// checked first because from_chars also takes "inf", "nan" and hexadecimal forms.
#include "cli/field_values.h"

#include <charconv>
#include <cmath>

#include "config/windows_1252.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Advances `at` past a run of digits; false when there is none.
bool SkipDigits(const std::string& text, size_t& at) {
    const size_t start = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at > start;
}

// Accepts an optional sign, then digits with an optional "." that needs digits on at least one
// side, then an optional exponent that must have digits. So ".5" and "5." pass, while ".", "1e",
// "1e+" and "1,5" fail. The final check refuses anything left over, such as a trailing space.
bool IsDecimal(const std::string& text) {
    size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    bool digits = SkipDigits(text, at);
    if (at < text.size() && text[at] == '.') {
        ++at;
        digits = SkipDigits(text, at) || digits;
    }
    if (!digits) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        if (!SkipDigits(text, at)) return false;
    }
    return at == text.size();
}

}  // namespace

// text is assigned only on success. The size check is in bytes after conversion, and Windows-1252
// has one byte per character: with room 32, 31 characters pass and 32 are refused. An empty value
// passes.
bool ParseTextValue(const std::string& utf8, size_t room, std::string& text, std::string& reason) {
    std::string converted;
    if (!Utf8ToWindows1252(utf8, converted, reason)) return false;
    for (const char c : converted) {
        if (!IsPrintableWindows1252(static_cast<uint8_t>(c))) {
            reason = "control characters are not allowed";
            return false;
        }
    }
    if (converted.size() >= room) {
        reason = "longer than " + std::to_string(room - 1) + " characters";
        return false;
    }
    text = converted;
    return true;
}

// SkipDigits makes sure the whole value is decimal digits, so "", "+1", "-1" and " 1" are refused.
// from_chars refuses what does not fit in 32 bits, such as "4294967296". The INT32_MAX bound then
// refuses "3000000000", which fits uint32_t but not the slot. Leading zeros are allowed: "007"
// gives 7.
bool ParseSlotValue(const std::string& value, int32_t& slot, std::string& reason) {
    size_t at = 0;
    uint32_t number = 0;
    const char* end = value.data() + value.size();
    const std::from_chars_result read = std::from_chars(value.data(), end, number);
    if (!SkipDigits(value, at) || at != value.size() || read.ec != std::errc() || read.ptr != end ||
        number > INT32_MAX) {
        reason = "not a whole number from 0 to 2147483647";
        return false;
    }
    slot = static_cast<int32_t>(number);
    return true;
}

bool ParseFloatValue(const std::string& value, float& number, std::string& reason) {
    // Set before any check, so every false return carries it. number is left unchanged on failure.
    reason = "not a finite decimal number that a 4-byte float holds";
    if (!IsDecimal(value)) return false;
    // from_chars takes no "+".
    const size_t start = value[0] == '+' ? 1 : 0;
    const char* end = value.data() + value.size();
    float parsed = 0;
    const std::from_chars_result read = std::from_chars(value.data() + start, end, parsed);
    // "1e39" is past the float range, so from_chars reports it out of range and it is refused. The
    // isfinite test also refuses any infinite result.
    if (read.ec != std::errc() || read.ptr != end || !std::isfinite(parsed)) return false;
    number = parsed;
    return true;
}
