// Guards the demo game folder: the same seed gives the same bytes, the slot table holds
// distinct cars, and each sample does what the demo promises when installed through
// the core API (and the backup brings the packed original back).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "codec/codec.h"
#include "codec/container_header.h"
#include "config/car_config_loader.h"
#include "install/car_installer.h"
#include "install/slot_table.h"
#include "platform/file_system.h"
#include "platform/path_names.h"
#include "report/reported_operations.h"
#include "tests/install/game_folder.h"
#include "tests/support/message_recorder.h"
#include "tools/demo_game.h"

namespace {

TEST(Demo, GlobalDataIsDeterministicWithDistinctCars) {
    // The same seed must give identical bytes, and seed 2 must give different ones.
    const Bytes data = BuildDemoGlobalData(1);
    EXPECT_EQ(data.size(), demoGlobalDataSize);
    EXPECT_TRUE(data == BuildDemoGlobalData(1));
    EXPECT_FALSE(data == BuildDemoGlobalData(2));

    std::set<std::string> paths;
    for (size_t slot = 0; slot < demoSlotCount; ++slot) {
        CarConfig record;
        // Copies slot `slot` out of the plain data at carSlotTableOffset + slot × CarConfig::size.
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(carSlotTableOffset + slot * CarConfig::size),
                    CarConfig::size, record.bytes);
        // rfind at position 0 checks that the path begins with CARS\.
        EXPECT_EQ(record.path().rfind("CARS\\", 0), 0u) << slot;
        EXPECT_GT(record.frontLeftWheel().diameter, 0.5f) << slot;
        paths.insert(record.path());
    }
    // As many distinct paths as slots means no two slots hold the same car.
    EXPECT_EQ(paths.size(), demoSlotCount);
}

TEST(Demo, SamplesInstallIntoTheDemoFolder) {
    ScratchDir dir;
    std::string error;
    ASSERT_TRUE(WriteDemoFolder(dir.Path("demo"), 1, error)) << error;
    const std::string gameFolder = dir.Path("demo") + NativeSeparator() + "game" + NativeSeparator();
    const std::string samples = dir.Path("demo") + NativeSeparator() + "samples" + NativeSeparator();
    const Bytes packed = ReadFileBytes(GlobalDataPath(gameFolder));
    const Bytes plain = BuildDemoGlobalData(1);
    Bytes decoded(plain.size());
    // Decode must fill exactly the plain size, and the result must equal seed 1's data, so the
    // folder was written packed from that seed.
    ASSERT_EQ(Decode(packed.data(), packed.size(), decoded.data(), decoded.size()), plain.size());
    EXPECT_TRUE(decoded == plain);
    // Drops messages from the writing and decoding steps, so each take below sees only one
    // install.
    RecordedMessages().clear();

    Bytes expected = plain;
    for (const char* name : {"slot03.u2car", "slot07.u2cfg"}) {
        std::string creator;
        int32_t slot = -1;
        // The loader fills the target slot from the sample; it starts at -1 so that a sample
        // without a slot would not land in slot 0.
        const auto record = LoadCarConfig(samples + name, creator, slot);
        ASSERT_TRUE(record) << name;
        EXPECT_TRUE(InstallCarConfig(gameFolder, *record, slot)) << name;
        EXPECT_EQ(TakeMessageTexts(), std::vector<std::string>{"Installation successful"});
        const size_t at = carSlotTableOffset + static_cast<size_t>(slot) * CarConfig::size;
        // The sample must differ from the slot's current bytes, so the successful install is a
        // real change and not a no-op.
        EXPECT_FALSE(std::equal(record->bytes, record->bytes + CarConfig::size, expected.begin() + at)) << name;
        // The expected file gathers both installs, since the second one builds on the first.
        std::copy_n(record->bytes, CarConfig::size, expected.begin() + static_cast<std::ptrdiff_t>(at));
    }
    EXPECT_TRUE(ReadFileBytes(GlobalDataPath(gameFolder)) == expected);

    std::string creator;
    int32_t slot = -1;
    const auto stranger = LoadCarConfig(samples + "other_car.u2car", creator, slot);
    ASSERT_TRUE(stranger);
    // This sample names a car that its slot does not hold, so it is refused with error code 0.
    EXPECT_FALSE(InstallCarConfig(gameFolder, *stranger, slot));
    EXPECT_EQ(TakeMessageFirstLines(), std::vector<std::string>{"ERROR: Mod installation failed, error code: 0"});

    EXPECT_FALSE(LoadCarConfig(samples + "broken.u2car", creator, slot));
    // The whole message, including its \r\n line break and the second line.
    EXPECT_EQ(TakeMessageTexts(), std::vector<std::string>{"ERROR: Can't process file: " + samples +
                                                           "broken.u2car\r\nProbably corrupted."});

    // After two unpacking installs, the restore brings back the exact packed bytes that were read
    // before them.
    EXPECT_EQ(RestoreGlobalData(gameFolder), RestoreResult::restored);
    EXPECT_TRUE(ReadFileBytes(GlobalDataPath(gameFolder)) == packed);
}

}  // namespace
