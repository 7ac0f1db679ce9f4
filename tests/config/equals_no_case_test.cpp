// Case folding follows code page 1252 on every host.
#include <gtest/gtest.h>

#include "config/equals_no_case.h"

TEST(EqualsNoCase, Table) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {".u2cfg", ".U2CFG", true},
        {".u2car", ".U2Car", true},
        {"", "", true},
        {"cars\\peugot", "CARS\\PEUGOT", true},
        {"\xe9t\xe9", "\xc9T\xc9", true},  // accented small letters
        {"\x9a\x9c\x9e\xff", "\x8a\x8c\x8e\x9f", true},
        {"\xf7", "\xd7", false},  // division sign is not a letter
        {"\xdf", "\xff", false},
        {"abc", "abcd", false},
        {"abc", "abd", false},
        {"a[", "A{", false},
    };
    for (const Case& c : cases) EXPECT_EQ(EqualsNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
}
