#include "config/printable_text.h"

bool IsPrintableWindows1252(uint8_t byte) {
    if (byte < 0x20 || byte == 0x7F) return false;
    // The five bytes that Windows-1252 leaves unused.
    return byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 && byte != 0x9D;
}
