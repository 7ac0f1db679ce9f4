// The column sort order: digit-only texts by length, everything else by signed
// character codes, and a text above its own extensions.
#include <gtest/gtest.h>

#include "ui/text_greater.h"

TEST(TextGreater, Table) {
    const struct {
        const char* a;
        const char* b;
        bool greater;
    } cases[] = {
        {"10", "9", true},   {"9", "10", false},  {"100", "10", true},      {"", "1", false},
        {"1", "", true},     {"09", "10", false}, {"1.5", "10.25", false},  {"2", "10.25", true},
        {"ab", "abc", true}, {"abc", "ab", false}, {"ab", "ab", false},     {"", "", false},
        {"b", "a", true},    {"B", "a", false},   {"\xE9", "z", false},     {"z", "\xE9", true},
    };
    for (const auto& c : cases) EXPECT_EQ(TextGreater(c.a, c.b), c.greater) << c.a << " > " << c.b;
}
