/*
 * Builds one car record whose names and wheel values all differ, plus the twelve property rows
 * expected from it with exampleCreator, so tests can compare the two directly; ExampleRows has to
 * be edited together with MakeExampleRecord.
 */
#include "tests/support/example_record.h"

#include <cstring>

#include "codec/byte_order.h"

const char* const exampleCreator = "Quillmark by Halvard";

namespace {

void WriteWheel(CarConfig& record, size_t block, float x, float y, float z, float diameter) {
    WriteLeFloat(record.bytes + block + carField::wheelX, x);
    // Code that read y from just after x would get -99 here, a value no row expects.
    WriteLeFloat(record.bytes + block + carField::wheelX + 4, -99.0f);  // the float after x is not y
    WriteLeFloat(record.bytes + block + carField::wheelY, y);
    WriteLeFloat(record.bytes + block + carField::wheelZ, z);
    WriteLeFloat(record.bytes + block + carField::wheelDiameter, diameter);
}

}  // namespace

CarConfig MakeExampleRecord() {
    CarConfig record;
    // Each length counts the terminating NUL: nine characters plus one, then eleven plus one
    // twice.
    std::memcpy(record.bytes + carField::modelName, "PEUGOT206", 10);
    std::memcpy(record.bytes + carField::path, "CARS\\PEUGOT", 12);
    std::memcpy(record.bytes + carField::carName, "Peugeot 206", 12);
    // The diameters 0.35, -1.0, 0.75 and 2.0 differ per wheel, so a block written to the wrong
    // place shows in its row.
    WriteWheel(record, carField::frontLeftWheel, 1.5f, -0.25f, 0.375f, 0.35f);
    WriteWheel(record, carField::frontRightWheel, -1.5f, -0.25f, 0.375f, -1.0f);
    WriteWheel(record, carField::rearRightWheel, -1.5f, 0.5f, -1.25f, 0.75f);
    WriteWheel(record, carField::rearLeftWheel, 1.5f, 0.5f, -1.25f, 2.0f);
    return record;
}

std::vector<PropertyRow> ExampleRows() {
    // The rows list rear left before rear right, unlike the write order above.
    return {
        {"Created by", "Quillmark by Halvard"},
        {"Car name", "Peugeot 206"},
        {"Model name", "PEUGOT206"},
        {"Path", "CARS\\PEUGOT"},
        {"Front left wheel position X, Y, Z", "1.500000; -0.250000; 0.375000"},
        {"Front left wheel diameter", "0.350000"},
        {"Front right wheel position X, Y, Z", "-1.500000; -0.250000; 0.375000"},
        {"Front right wheel diameter", "-1.000000"},
        {"Rear left wheel position X, Y, Z", "1.500000; 0.500000; -1.250000"},
        {"Rear left wheel diameter", "2.000000"},
        {"Rear right wheel position X, Y, Z", "-1.500000; 0.500000; -1.250000"},
        {"Rear right wheel diameter", "0.750000"},
    };
}
