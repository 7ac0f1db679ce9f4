/*
 * Names the record's visible fields and where they lie, and resolves a table entry to its bytes.
 * TextOf hands the entry's offset and room to ReadFixedText, and WheelValueOf adds a value's
 * offset inside the block to the wheel's block offset. Code that walks these arrays follows their
 * order, so reordering entries reorders the rows.
 */
#include "config/record_fields.h"

#include "codec/byte_order.h"

const std::array<TextField, 3> textFields = {{
    {"carName", "Car name", "car name", carField::carName, carField::carNameRoom, false},
    {"modelName", "Model name", "model name", carField::modelName, carField::modelNameRoom, true},
    {"path", "Path", "path", carField::path, carField::pathRoom, true},
}};

// The rear left entry comes before the rear right one, although its block at 432 follows the rear
// right block at 384.
const std::array<WheelField, 4> wheelFields = {{
    {"frontLeft", "Front left wheel", "front left wheel", carField::frontLeftWheel},
    {"frontRight", "Front right wheel", "front right wheel", carField::frontRightWheel},
    {"rearLeft", "Rear left wheel", "rear left wheel", carField::rearLeftWheel},
    {"rearRight", "Rear right wheel", "rear right wheel", carField::rearRightWheel},
}};

// For example, y of the front left wheel is read at byte 288 + 28 = 316.
const std::array<WheelValue, 4> wheelValues = {{
    {"x", carField::wheelX},
    {"y", carField::wheelY},
    {"z", carField::wheelZ},
    {"diameter", carField::wheelDiameter},
}};

std::string TextOf(const CarConfig& record, const TextField& field) {
    return ReadFixedText(record.bytes + field.offset, field.room);
}

float WheelValueOf(const CarConfig& record, const WheelField& wheel, const WheelValue& value) {
    return ReadLeFloat(record.bytes + wheel.offset + value.offset);
}

// When both names are empty, the result is empty.
std::string ShownName(const CarConfig& record) {
    return record.carName().empty() ? record.modelName() : record.carName();
}
