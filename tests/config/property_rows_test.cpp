// The property rows: their order and texts, and the "%f" number format, which must not
// follow the host's locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "config/property_rows.h"
#include "config/wheel_measures.h"
#include "tests/support/example_record.h"

namespace {

std::string PrintfF(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%f", static_cast<double>(value));
    return buffer;
}

}  // namespace

TEST(FormatFloat, FixedWithSixDecimals) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0.000000"},
        {-0.0f, "-0.000000"},
        {0.35f, "0.350000"},
        {-1.0f, "-1.000000"},
        {1.5f, "1.500000"},
        {-0.25f, "-0.250000"},
        {1e-7f, "0.000000"},
        {0.00000051f, "0.000001"},  // just above one half of the last digit
        {16777216.0f, "16777216.000000"},
        {std::numeric_limits<float>::max(), "340282346638528859811704183484516925440.000000"},
        {std::numeric_limits<float>::lowest(), "-340282346638528859811704183484516925440.000000"},
        // What "%f" prints for them too, on every system the program is built for.
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
        {-std::numeric_limits<float>::quiet_NaN(), "-nan"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;
    EXPECT_EQ(FormatFloat(std::numeric_limits<float>::lowest()).size(), 47u);  // the widest
}

TEST(FormatFloat, MatchesPrintfOnRandomFloats) {
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        const uint32_t pattern = bits(random);
        float value;
        std::memcpy(&value, &pattern, sizeof(value));
        if (value != value || value - value != 0.0f) continue;  // NaN and infinity
        ASSERT_EQ(FormatFloat(value), PrintfF(value)) << std::hex << pattern;
    }
}

TEST(FormatFloat, IgnoresTheHostLocale) {
    const char* const commaLocales[] = {"German", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"};
    const char* chosen = nullptr;
    for (const char* name : commaLocales) {
        if (std::setlocale(LC_ALL, name)) {
            chosen = name;
            break;
        }
    }
    if (!chosen) GTEST_SKIP() << "no locale with a decimal comma on this host";
    const bool comma = PrintfF(1.5f) == "1,500000";
    const std::string formatted = FormatFloat(1234.5f);
    std::setlocale(LC_ALL, "C");
    EXPECT_TRUE(comma) << chosen << " does not use a decimal comma";
    EXPECT_EQ(formatted, "1234.500000");
}

TEST(PropertyRows, TwelveRowsInOrder) {
    const std::vector<PropertyRow> expected = ExampleRows();
    const std::vector<PropertyRow> rows = BuildPropertyRows(MakeExampleRecord(), exampleCreator);
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].property, expected[i].property) << i;
        EXPECT_EQ(rows[i].value, expected[i].value) << i;
    }
}

TEST(PropertyRows, ZeroRecordShowsEmptyTextsAndZeros) {
    const std::vector<PropertyRow> rows = BuildPropertyRows(CarConfig(), "someone");
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0].value, "someone");
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(rows[i].value, "") << i;
    for (size_t i = 4; i < 12; i += 2) {
        EXPECT_EQ(rows[i].value, "0.000000; 0.000000; 0.000000") << i;
        EXPECT_EQ(rows[i + 1].value, "0.000000") << i;
    }
}

// The demo's cars put the front wheels ahead (larger X) and the left ones at larger Y;
// a record laid out the other way round measures the same.
TEST(WheelMeasures, WheelbaseAndTracksFromThePositions) {
    const struct {
        float frontX, rearX, frontLeftY, frontRightY, rearLeftY, rearRightY;
        const char* text;
    } cases[] = {
        {1.3f, -1.3f, 0.78f, -0.78f, 0.77f, -0.77f, "wheelbase 2.600000, track 1.560000 front, 1.540000 rear"},
        {1.3f, -1.3f, -0.78f, 0.78f, -0.75f, 0.75f, "wheelbase 2.600000, track 1.560000 front, 1.500000 rear"},
        {0, 0, 0, 0, 0, 0, "wheelbase 0.000000, track 0.000000 front, 0.000000 rear"},
    };
    for (const auto& c : cases) {
        CarConfig record;
        const auto put = [&record](size_t block, float x, float y) {
            std::memcpy(record.bytes + block + carField::wheelX, &x, 4);
            std::memcpy(record.bytes + block + carField::wheelY, &y, 4);
        };
        put(carField::frontLeftWheel, c.frontX, c.frontLeftY);
        put(carField::frontRightWheel, c.frontX, c.frontRightY);
        put(carField::rearLeftWheel, c.rearX, c.rearLeftY);
        put(carField::rearRightWheel, c.rearX, c.rearRightY);
        EXPECT_EQ(WheelMeasuresText(MeasureWheels(record)), c.text);
    }
}
