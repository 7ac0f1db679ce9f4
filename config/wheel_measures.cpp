/*
 * Derives the wheelbase and the two track widths from the four wheel blocks, and writes lengths as
 * three-decimal text followed by " m". CompareWheelMeasures formats each side with FormatLength
 * and compares those texts, so values that differ by less than the shown millimetre count as the
 * same. Difference rounds each side to whole millimetres before it subtracts, so the change it
 * reports matches the two texts shown.
 */
#include "config/wheel_measures.h"

#include <charconv>
#include <cmath>

WheelMeasures MeasureWheels(const CarConfig& record) {
    const WheelBlock frontLeft = record.frontLeftWheel();
    const WheelBlock frontRight = record.frontRightWheel();
    const WheelBlock rearLeft = record.rearLeftWheel();
    const WheelBlock rearRight = record.rearRightWheel();
    WheelMeasures measures;
    // Mean front x minus mean rear x: front wheels at 1.3 and rear wheels at -1.2 give 2.5.
    // Because fabs is applied, the tracks do not depend on which side comes first.
    measures.wheelbase = (frontLeft.x + frontRight.x) / 2 - (rearLeft.x + rearRight.x) / 2;
    measures.frontTrack = std::fabs(frontLeft.y - frontRight.y);
    measures.rearTrack = std::fabs(rearLeft.y - rearRight.y);
    return measures;
}

namespace {

// A '+' is added only when the sign bit is clear, so a negative value keeps the minus sign that
// to_chars writes.
std::string Millimetres(float metres, bool withSign) {
    if (!std::isfinite(metres)) return "?";
    // The widest result, for the largest finite float, is 44 characters.
    char buffer[64];
    char* at = buffer;
    if (withSign && !std::signbit(metres)) *at++ = '+';
    const std::to_chars_result result = std::to_chars(at, buffer + sizeof(buffer), static_cast<double>(metres),
                                                      std::chars_format::fixed, 3);
    return std::string(buffer, result.ptr) + " m";
}

// mod - now of the two values as shown, so that the three texts agree to the millimetre.
std::string Difference(float now, float mod) {
    // The 1e12 limit keeps value * 1000 well within the range of long long for llround.
    constexpr double largest = 1e12;
    if (!std::isfinite(now) || !std::isfinite(mod) || std::fabs(now) > largest || std::fabs(mod) > largest) {
        return "?";
    }
    // For example, now 1.5604 rounds to 1560, mod 1.6004 rounds to 1600, and the difference of 40
    // prints as "+0.040 m".
    const long long millimetres = std::llround(static_cast<double>(mod) * 1000) - std::llround(static_cast<double>(now) * 1000);
    return Millimetres(static_cast<float>(static_cast<double>(millimetres) / 1000), true);
}

}  // namespace

std::string FormatLength(float metres) { return Millimetres(metres, false); }

std::vector<MeasureComparison> CompareWheelMeasures(const WheelMeasures* now, const WheelMeasures* mod) {
    const struct {
        const char* name;
        float WheelMeasures::*field;
    } measures[] = {{"Wheelbase", &WheelMeasures::wheelbase},
                    {"Front track", &WheelMeasures::frontTrack},
                    {"Rear track", &WheelMeasures::rearTrack}};
    std::vector<MeasureComparison> lines;
    for (const auto& measure : measures) {
        // A null side leaves its text empty, and change and differs keep "" and false unless both
        // sides are present.
        MeasureComparison line{measure.name, now ? FormatLength(now->*measure.field) : std::string(),
                               mod ? FormatLength(mod->*measure.field) : std::string(), std::string(), false};
        if (now && mod) {
            line.differs = line.now != line.mod;
            line.change = line.differs ? Difference(now->*measure.field, mod->*measure.field) : "same";
        }
        lines.push_back(line);
    }
    return lines;
}
