// The property rows: their order and texts, and the "%f" number format, which must not
// follow the host's locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>
#include <random>
#include <string>

#include "config/property_rows.h"
#include "config/wheel_measures.h"
#include "tests/support/example_record.h"

namespace {

// This reference formatter uses the host's printf with "%f" on the value widened to double, so it
// follows the current C locale. IgnoresTheHostLocale relies on that to detect a decimal comma. The
// widest output, 47 characters plus the NUL, fits in 64 bytes.
std::string PrintfF(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%f", static_cast<double>(value));
    return buffer;
}

}  // namespace

// The table pins rounding at the sixth decimal: 1e-7 gives 0.000000 and 0.00000051 gives 0.000001.
// The float limits print every one of their 39 integer digits exactly.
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
    // The widest output is 1 sign, 39 digits, a point and 6 decimals, which makes 47.
    EXPECT_EQ(FormatFloat(std::numeric_limits<float>::lowest()).size(), 47u);  // the widest
}

// Random 32-bit patterns read as floats reach subnormals and the largest exponents. The fixed seed
// 7 makes any failing pattern repeatable, and it is printed in hex.
TEST(FormatFloat, MatchesPrintfOnRandomFloats) {
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        const uint32_t pattern = bits(random);
        float value;
        std::memcpy(&value, &pattern, sizeof(value));
        // NaN is the only value unequal to itself, and infinity minus itself is NaN rather than 0.
        // Both are skipped because their texts are pinned in the table above.
        if (value != value || value - value != 0.0f) continue;  // NaN and infinity
        ASSERT_EQ(FormatFloat(value), PrintfF(value)) << std::hex << pattern;
    }
}

// The locale names cover the naming styles of different hosts; the first one setlocale accepts is
// used.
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
    // Both texts are taken while the comma locale is active. The locale returns to "C" before any
    // check, so the rest of the run gets "C" whatever the results.
    const bool comma = PrintfF(1.5f) == "1,500000";
    const std::string formatted = FormatFloat(1234.5f);
    std::setlocale(LC_ALL, "C");
    EXPECT_TRUE(comma) << chosen << " does not use a decimal comma";
    EXPECT_EQ(formatted, "1234.500000");
}

// Each row is compared against ExampleRows by its property name and its value, in order.
TEST(PropertyRows, TwelveRowsInOrder) {
    const std::vector<PropertyRow> expected = ExampleRows();
    const std::vector<PropertyRow> rows = BuildPropertyRows(MakeExampleRecord(), exampleCreator);
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].property, expected[i].property) << i;
        EXPECT_EQ(rows[i].value, expected[i].value) << i;
    }
}

// A default record is zero-filled. Row 0 holds the given creator and rows 1 to 3 hold empty texts.
// Rows 4 to 11 come in pairs for the four wheels: a position "x; y; z" and then a diameter, 1 + 3
// + 8 = 12 rows.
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
    // The wheelbase is the gap between front and rear X: 1.3 and -1.3 give 2.6. Each track is the
    // gap between left and right Y: 0.78 and -0.78 give 1.56 whichever side is larger. The zero
    // record measures zero.
    const struct {
        float frontX, rearX, frontLeftY, frontRightY, rearLeftY, rearRightY;
        float wheelbase, frontTrack, rearTrack;
    } cases[] = {
        {1.3f, -1.3f, 0.78f, -0.78f, 0.77f, -0.77f, 2.6f, 1.56f, 1.54f},
        {1.3f, -1.3f, -0.78f, 0.78f, -0.75f, 0.75f, 2.6f, 1.56f, 1.5f},
        {0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        CarConfig record;
        // Writes the floats' raw bytes at the block's offset plus the field's offset, leaving
        // every other byte of the zero record as it was.
        const auto put = [&record](size_t block, float x, float y) {
            std::memcpy(record.bytes + block + carField::wheelX, &x, 4);
            std::memcpy(record.bytes + block + carField::wheelY, &y, 4);
        };
        put(carField::frontLeftWheel, c.frontX, c.frontLeftY);
        put(carField::frontRightWheel, c.frontX, c.frontRightY);
        put(carField::rearLeftWheel, c.rearX, c.rearLeftY);
        put(carField::rearRightWheel, c.rearX, c.rearRightY);
        const WheelMeasures measures = MeasureWheels(record);
        EXPECT_FLOAT_EQ(measures.wheelbase, c.wheelbase);
        EXPECT_FLOAT_EQ(measures.frontTrack, c.frontTrack);
        EXPECT_FLOAT_EQ(measures.rearTrack, c.rearTrack);
    }
}

// The preview's numbers: metres to the millimetre, and a change of a few millimetres
// named with its sign beside the two values; the same values are "same".
TEST(WheelMeasures, TwoCarsSideBySideShowEvenASmallChange) {
    // The change is judged on values rounded to the millimetre. For example, 1.5604 and 1.5601
    // both show "1.560 m", so they count as "same" with differs false. A NaN shows "?" with a "?"
    // change and counts as differing.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        WheelMeasures now, mod;
        std::vector<std::string> texts;  // now, mod, change for each of the three measures
        std::vector<bool> differs;
    } cases[] = {
        {"a wider front track", {2.6f, 1.56f, 1.54f}, {2.6f, 1.6f, 1.54f},
         {"2.600 m", "2.600 m", "same", "1.560 m", "1.600 m", "+0.040 m", "1.540 m", "1.540 m", "same"},
         {false, true, false}},
        {"shorter by a millimetre, and below it", {2.6f, 1.5604f, 1.5f}, {2.599f, 1.5601f, 1.4996f},
         {"2.600 m", "2.599 m", "-0.001 m", "1.560 m", "1.560 m", "same", "1.500 m", "1.500 m", "same"},
         {true, false, false}},
        {"no number", {nan, 0, 0}, {1, 0, 0},
         {"?", "1.000 m", "?", "0.000 m", "0.000 m", "same", "0.000 m", "0.000 m", "same"},
         {true, false, false}},
    };
    for (const auto& c : cases) {
        // Both sides are passed by pointer, so either can be missing, as the last check shows.
        const std::vector<MeasureComparison> lines = CompareWheelMeasures(&c.now, &c.mod);
        ASSERT_EQ(lines.size(), 3u) << c.what;
        std::vector<std::string> texts;
        std::vector<bool> differs;
        for (const MeasureComparison& line : lines) {
            texts.insert(texts.end(), {line.now, line.mod, line.change});
            differs.push_back(line.differs);
        }
        EXPECT_EQ(texts, c.texts) << c.what;
        EXPECT_EQ(differs, c.differs) << c.what;
    }
    // One side missing: its column stays empty and no change is named.
    const WheelMeasures only{2.6f, 1.56f, 1.54f};
    // With no current measures, the wheelbase line keeps its name. The current column and the
    // change stay empty and nothing is marked as differing.
    const std::vector<MeasureComparison> modOnly = CompareWheelMeasures(nullptr, &only);
    EXPECT_EQ(std::string(modOnly[0].name), "Wheelbase");
    EXPECT_EQ(modOnly[0].now, "");
    EXPECT_EQ(modOnly[0].mod, "2.600 m");
    EXPECT_EQ(modOnly[0].change, "");
    EXPECT_FALSE(modOnly[0].differs);
}
