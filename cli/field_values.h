// Values typed on the command line for the fields of a configuration file, checked
// before anything is written. Each returns false with `reason` set when it refuses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// UTF-8 in, Windows-1252 out: printable characters only, and short enough to leave
// room for the NUL in a field of `room` bytes.
bool ParseTextValue(const std::string& utf8, size_t room, std::string& text, std::string& reason);

// A slot number: decimal digits only, 0 to 2147483647. A negative slot is never
// installable, and ".u2cfg" files cannot even hold one.
bool ParseSlotValue(const std::string& value, int32_t& slot, std::string& reason);

// A finite decimal number that a 4-byte float can hold: an optional sign, digits with
// an optional fraction, an optional exponent ("1.5", "-0.25", "1e-05"). No "inf",
// "nan", hexadecimal, spaces or decimal comma.
bool ParseFloatValue(const std::string& value, float& number, std::string& reason);
