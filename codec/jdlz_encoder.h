// Our own JDLZ compressor: writes a complete container block (header, interleaved flag
// bytes, both match forms) that the game's decoder reads back to the same bytes. Used
// for test fixtures, the demo game folder, ".u2car" files and the command-line "pack".
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// length must fit the header's 32-bit size field.
std::vector<uint8_t> EncodeJdlz(const uint8_t* data, size_t length);
