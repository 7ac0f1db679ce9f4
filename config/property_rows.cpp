// Builds the property rows. Numbers go through std::to_chars so that no locale can
// change the decimal point or add grouping.
#include "config/property_rows.h"

#include <charconv>

std::string FormatFloat(float value) {
    // The widest result, for the largest finite float, is 47 characters.
    char buffer[64];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(value), std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

std::string FormatPosition(const WheelBlock& wheel) {
    return FormatFloat(wheel.x) + "; " + FormatFloat(wheel.y) + "; " + FormatFloat(wheel.z);
}

std::vector<PropertyRow> BuildPropertyRows(const CarConfig& record, const std::string& creatorText) {
    const WheelBlock frontLeft = record.frontLeftWheel();
    const WheelBlock frontRight = record.frontRightWheel();
    const WheelBlock rearLeft = record.rearLeftWheel();
    const WheelBlock rearRight = record.rearRightWheel();
    return {
        {"Created by", creatorText},
        {"Car name", record.carName()},
        {"Model name", record.modelName()},
        {"Path", record.path()},
        {"Front left wheel position X, Y, Z", FormatPosition(frontLeft)},
        {"Front left wheel diameter", FormatFloat(frontLeft.diameter)},
        {"Front right wheel position X, Y, Z", FormatPosition(frontRight)},
        {"Front right wheel diameter", FormatFloat(frontRight.diameter)},
        {"Rear left wheel position X, Y, Z", FormatPosition(rearLeft)},
        {"Rear left wheel diameter", FormatFloat(rearLeft.diameter)},
        {"Rear right wheel position X, Y, Z", FormatPosition(rearRight)},
        {"Rear right wheel diameter", FormatFloat(rearRight.diameter)},
    };
}
