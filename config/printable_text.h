// Which bytes of the game's texts can be shown. The record's texts are in the game's
// code page, Windows-1252.
#pragma once

#include <cstdint>

// A character that the game can show: no control character (C0, DEL, or one of the
// five bytes the code page leaves unused, which map to C1 controls).
bool IsPrintableWindows1252(uint8_t byte);
