// UTF-8 and wide text, for Windows tests that pass names the ANSI code page may not hold.
#pragma once

#include <string>

std::wstring WideFromUtf8(const std::string& utf8);
std::string Utf8FromWide(const std::wstring& wide);
