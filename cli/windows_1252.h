// The record's texts are 8-bit strings in the game's code page, Windows-1252; JSON
// wants UTF-8. Every byte has a mapping, so the conversion never fails or loses text.
#pragma once

#include <string>

std::string Windows1252ToUtf8(const std::string& text);
