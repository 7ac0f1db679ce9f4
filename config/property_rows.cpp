// Builds the property rows. Numbers go through std::to_chars so that no locale can
// change the decimal point or add grouping.
#include "config/property_rows.h"

#include <charconv>

#include "config/record_fields.h"

std::string FormatFloat(float value) {
    // The widest result, for the largest finite float, is 47 characters.
    char buffer[64];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(value), std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

std::vector<PropertyRow> BuildPropertyRows(const CarConfig& record, const std::string& creatorText) {
    std::vector<PropertyRow> rows = {{"Created by", creatorText}};
    for (const TextField& field : textFields) rows.push_back({field.row, TextOf(record, field)});
    for (const WheelField& wheel : wheelFields) {
        std::string position;
        for (size_t value = 0; value < positionValues; ++value) {
            position += (value == 0 ? "" : "; ") + FormatFloat(WheelValueOf(record, wheel, wheelValues[value]));
        }
        rows.push_back({std::string(wheel.row) + " position X, Y, Z", position});
        rows.push_back({std::string(wheel.row) + " diameter", FormatFloat(WheelValueOf(record, wheel, wheelValues[positionValues]))});
    }
    return rows;
}
