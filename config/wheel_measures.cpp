#include "config/wheel_measures.h"

#include <cmath>

#include "config/property_rows.h"

WheelMeasures MeasureWheels(const CarConfig& record) {
    const WheelBlock frontLeft = record.frontLeftWheel();
    const WheelBlock frontRight = record.frontRightWheel();
    const WheelBlock rearLeft = record.rearLeftWheel();
    const WheelBlock rearRight = record.rearRightWheel();
    WheelMeasures measures;
    measures.wheelbase = (frontLeft.x + frontRight.x) / 2 - (rearLeft.x + rearRight.x) / 2;
    measures.frontTrack = std::fabs(frontLeft.y - frontRight.y);
    measures.rearTrack = std::fabs(rearLeft.y - rearRight.y);
    return measures;
}

std::string WheelMeasuresText(const WheelMeasures& measures) {
    return "wheelbase " + FormatFloat(measures.wheelbase) + ", track " + FormatFloat(measures.frontTrack) +
           " front, " + FormatFloat(measures.rearTrack) + " rear";
}
