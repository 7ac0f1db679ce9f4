// The record's field map: texts end at their NUL or their room, wheels read y from
// block offset 28, and the rear right block comes before the rear left one.
#include <gtest/gtest.h>

#include <cstring>

#include "codec/byte_order.h"
#include "config/car_config.h"

TEST(CarConfig, ZeroFilledRecordReadsEmpty) {
    const CarConfig record;
    EXPECT_EQ(record.modelName(), "");
    EXPECT_EQ(record.path(), "");
    EXPECT_EQ(record.carName(), "");
    for (const WheelBlock& w : {record.frontLeftWheel(), record.frontRightWheel(), record.rearRightWheel(),
                                record.rearLeftWheel()}) {
        EXPECT_EQ(w.x, 0.0f);
        EXPECT_EQ(w.y, 0.0f);
        EXPECT_EQ(w.z, 0.0f);
        EXPECT_EQ(w.diameter, 0.0f);
    }
}

TEST(CarConfig, TextsStopAtTheirNulOrTheirRoom) {
    CarConfig record;
    std::memset(record.bytes, 'A', 64);
    std::memcpy(record.bytes + 64, "CARS\\PEUGOT", 12);
    std::memset(record.bytes + 192, 'C', 96);  // fills its room with no NUL
    std::memset(record.bytes + 288, 0xEE, CarConfig::size - 288);
    EXPECT_EQ(record.modelName(), std::string(64, 'A'));
    EXPECT_EQ(record.path(), "CARS\\PEUGOT");
    EXPECT_EQ(record.carName(), std::string(96, 'C'));
}

TEST(CarConfig, WheelValuesComeFromTheirOffsets) {
    CarConfig record;
    struct Slot {
        size_t x, y, z, diameter;
    };
    const Slot offsets[] = {{288, 316, 296, 304}, {336, 364, 344, 352}, {384, 412, 392, 400}, {432, 460, 440, 448}};
    float v = 1.0f;
    for (const Slot& s : offsets) {
        WriteLeFloat(record.bytes + s.x, v);
        WriteLeFloat(record.bytes + s.x + 4, -99.0f);  // the float after x is not y
        WriteLeFloat(record.bytes + s.y, v + 0.25f);
        WriteLeFloat(record.bytes + s.z, v + 0.5f);
        WriteLeFloat(record.bytes + s.diameter, v + 0.75f);
        v += 1.0f;
    }
    const WheelBlock wheels[] = {record.frontLeftWheel(), record.frontRightWheel(), record.rearRightWheel(),
                                 record.rearLeftWheel()};
    v = 1.0f;
    for (const WheelBlock& w : wheels) {
        EXPECT_EQ(w.x, v);
        EXPECT_EQ(w.y, v + 0.25f);
        EXPECT_EQ(w.z, v + 0.5f);
        EXPECT_EQ(w.diameter, v + 0.75f);
        v += 1.0f;
    }
}
