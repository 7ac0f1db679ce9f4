// Whole-file reads and all-or-nothing writes for the commands that take and produce
// plain files (decode, pack, export, set).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// False when the file cannot be opened or read whole, or does not fit in memory.
bool ReadFileWhole(const std::string& path, std::vector<uint8_t>& bytes);

// Writes `length` bytes to a new file beside `path` and only then puts it in the place
// of `path`. On any failure the new file is removed and `path` is left as it was. An
// existing `path` that is read-only or not a file is refused.
bool WriteFileWhole(const std::string& path, const uint8_t* data, size_t length);
