// Lines for standard output and standard error. A Windows console gets them as
// characters, so that its own code page (437 or 850 where the ANSI one is 1252) does
// not show "é" as another letter; a file or a pipe, and every stream on other systems,
// gets the bytes as they are, which scripts rely on.
#pragma once

#include <cstdio>
#include <string>

// What a text's bytes are in on Windows.
enum class TextCoding { ansi, windows1252, utf8 };

// `text` and a line end on `stream`.
void PrintLine(std::FILE* stream, const std::string& text, TextCoding coding);
