// Text order for sorting rows by a column.
#include "ui/text_greater.h"

#include <algorithm>

namespace {

bool DigitsOnly(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool TextGreater(const std::string& a, const std::string& b) {
    // Empty text counts as digits only. "10" is greater than "9" by length, where codes alone
    // would make "9" greater.
    if (DigitsOnly(a) && DigitsOnly(b) && a.size() != b.size()) return a.size() > b.size();
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        // Signed, so bytes from 0x80 up order below every ASCII character.
        const auto ca = static_cast<signed char>(a[i]);
        const auto cb = static_cast<signed char>(b[i]);
        if (ca != cb) return ca > cb;
    }
    return a.size() < b.size();
}
