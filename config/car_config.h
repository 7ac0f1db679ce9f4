// The game's 2192-byte car record, byte for byte as it lies in the configuration files
// and in the unpacked global data file. Only a few fields are interpreted; the rest
// travels unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct WheelBlock {
    float x = 0;
    float y = 0;
    float z = 0;
    float diameter = 0;
};

struct CarConfig {
    static constexpr size_t size = 2192;

    uint8_t bytes[size] = {};  // zero-filled on creation

    std::string modelName() const;
    std::string path() const;
    std::string carName() const;

    // The rear right block comes before the rear left one in the record.
    WheelBlock frontLeftWheel() const;
    WheelBlock frontRightWheel() const;
    WheelBlock rearRightWheel() const;
    WheelBlock rearLeftWheel() const;
};
static_assert(sizeof(CarConfig) == CarConfig::size, "the car record is exactly 2192 bytes");

// Field offsets inside the record.
namespace carField {
constexpr size_t modelName = 0;
constexpr size_t modelNameRoom = 64;
constexpr size_t path = 64;
constexpr size_t pathRoom = 128;
constexpr size_t carName = 192;
constexpr size_t carNameRoom = 96;
constexpr size_t frontLeftWheel = 288;
constexpr size_t frontRightWheel = 336;
constexpr size_t rearRightWheel = 384;
constexpr size_t rearLeftWheel = 432;
// Inside a 48-byte wheel block: y lies after the diameter.
constexpr size_t wheelX = 0;
constexpr size_t wheelZ = 8;
constexpr size_t wheelDiameter = 16;
constexpr size_t wheelY = 28;
}  // namespace carField

// Text from `field` up to its first NUL, never past `room` bytes.
std::string ReadFixedText(const uint8_t* field, size_t room);

// Puts `text` and one NUL at the start of `field`; the bytes after the NUL stay. False,
// with nothing written, when the text and its NUL do not fit in `room`.
bool WriteFixedText(uint8_t* field, size_t room, const std::string& text);
