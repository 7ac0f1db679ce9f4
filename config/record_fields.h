// The record's fields that a player sees, in one table: the names the property rows,
// "What changes", `set`, `show --json` and `diff` give them, and where each lies. The
// rows list the rear left wheel before the rear right one, and so does every user of
// this table.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "config/car_config.h"

struct TextField {
    const char* key;     // in `show --json`, `diff --json` and `set`: "carName"
    const char* row;     // the property row: "Car name"
    const char* change;  // in "What changes": "car name"
    size_t offset;
    size_t room;
    bool required;  // the game needs it non-empty; `set` refuses an empty one
};

// In the rows' order: car name, model name, path.
extern const std::array<TextField, 3> textFields;

struct WheelField {
    const char* key;     // "frontLeft"
    const char* row;     // "Front left wheel", before " position X, Y, Z" and " diameter"
    const char* change;  // "front left wheel"
    size_t offset;       // of its 48-byte block
};

extern const std::array<WheelField, 4> wheelFields;

struct WheelValue {
    const char* key;  // "x", "y", "z", "diameter"
    size_t offset;    // inside the block
};

// x, y, z, diameter: the order of the position row and of `show --json`.
extern const std::array<WheelValue, 4> wheelValues;
constexpr size_t positionValues = 3;  // x, y and z, before the diameter

std::string TextOf(const CarConfig& record, const TextField& field);
float WheelValueOf(const CarConfig& record, const WheelField& wheel, const WheelValue& value);

// The car as a player knows it: its car name, or its model name when it has none.
std::string ShownName(const CarConfig& record);
