// Accessors that read the record's few known fields without leaving their room.
#include "config/car_config.h"

#include <cstring>

#include "codec/byte_order.h"

// Finds the first NUL with memchr inside `room` only, so a field with no NUL yields all `room`
// bytes: in a 64-byte room "abc" followed by a NUL gives 3 characters, 64 non-zero bytes give 64,
// and a leading NUL gives an empty string.
std::string ReadFixedText(const uint8_t* field, size_t room) {
    const void* nul = std::memchr(field, 0, room);
    const size_t length = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - field) : room;
    return std::string(reinterpret_cast<const char*>(field), length);
}

// The test rejects a text whose length equals `room`, so a 64-byte room takes at most 63
// characters before its NUL.
bool WriteFixedText(uint8_t* field, size_t room, const std::string& text) {
    if (text.size() >= room) return false;
    std::memcpy(field, text.data(), text.size());
    field[text.size()] = 0;
    return true;
}

namespace {

// The four floats are little-endian at block offsets 0 (x), 28 (y), 8 (z) and 16 (diameter), so
// the struct's order is not the bytes' order.
WheelBlock ReadWheel(const uint8_t* block) {
    WheelBlock wheel;
    wheel.x = ReadLeFloat(block + carField::wheelX);
    wheel.y = ReadLeFloat(block + carField::wheelY);
    wheel.z = ReadLeFloat(block + carField::wheelZ);
    wheel.diameter = ReadLeFloat(block + carField::wheelDiameter);
    return wheel;
}

}  // namespace

// Each text is read with its own room, so a field that holds no NUL stops at the start of the next
// field.
std::string CarConfig::modelName() const { return ReadFixedText(bytes + carField::modelName, carField::modelNameRoom); }
std::string CarConfig::path() const { return ReadFixedText(bytes + carField::path, carField::pathRoom); }
std::string CarConfig::carName() const { return ReadFixedText(bytes + carField::carName, carField::carNameRoom); }

// The wheel blocks start at 288, 336, 384 and 432, each 48 bytes after the one before.
WheelBlock CarConfig::frontLeftWheel() const { return ReadWheel(bytes + carField::frontLeftWheel); }
WheelBlock CarConfig::frontRightWheel() const { return ReadWheel(bytes + carField::frontRightWheel); }
WheelBlock CarConfig::rearRightWheel() const { return ReadWheel(bytes + carField::rearRightWheel); }
WheelBlock CarConfig::rearLeftWheel() const { return ReadWheel(bytes + carField::rearLeftWheel); }
