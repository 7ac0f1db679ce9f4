// The record's texts are 8-bit strings in the game's code page, Windows-1252; JSON and
// the command line use UTF-8. Every byte has a mapping to UTF-8, so that direction never
// fails or loses text; the other way, most characters have no byte.
#pragma once

#include <cstdint>
#include <string>

#include "config/printable_text.h"

std::string Windows1252ToUtf8(const std::string& text);

// False, with `text` untouched and `error` set, when `utf8` is not valid UTF-8 or holds
// a character that Windows-1252 has no byte for.
bool Utf8ToWindows1252(const std::string& utf8, std::string& text, std::string& error);

// Texts for the terminal: UTF-8 where terminals expect it, the bytes as they are on
// Windows, where PrintLine shows them in a console as the characters they stand for.
std::string ConsoleText(const std::string& text);

// The same for texts that may hold anything (a slot past the table, a hand-made file):
// control characters become "?", so that the terminal shows them rather than acts on them.
std::string PrintableConsoleText(const std::string& text);

// The same for texts that name paths, which are UTF-8 outside Windows: taken as UTF-8
// where they are valid and have Windows-1252 bytes, as Windows-1252 otherwise.
std::string PrintableConsolePathText(const std::string& text);
