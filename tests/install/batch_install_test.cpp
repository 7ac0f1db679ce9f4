// Guards InstallCarConfigs: all or none. A batch with any refused car leaves every byte
// of the game as it was and makes no backup; a ready batch lands in one rewrite, each
// car in its slot and nothing else changed, behind the one backup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/batch_install.h"
#include "install/outcome.h"
#include "install/slot_table.h"
#include "tests/install/game_folder.h"

namespace {

// Builds a loaded mod whose record is FixtureRecord(recordSlot, variant) but which is aimed at
// `slot`. When recordSlot differs from slot, the record names a car other than the one the slot
// holds. A different variant gives a second record for the same car with different bytes. The
// label fills every name field, so any message can name it.
ModFile Car(const std::string& label, int32_t recordSlot, int32_t slot, uint8_t variant = 1) {
    ModFile mod;
    mod.modPath = label;
    mod.label = label;
    mod.shownPath = label;
    mod.loaded = true;
    mod.slot = slot;
    mod.mod = FixtureRecord(recordSlot, variant);
    return mod;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(BatchInstall, WritesEveryReadyCarOnceBehindOneBackup) {
    GameFolder game;
    game.WriteData(PackedFixtureGlobalData());
    // Each record matches its own slot, so the batch is ready.
    const std::vector<ModFile> cars = {Car("one.u2car", 1, 1), Car("three.u2cfg", 3, 3)};
    const Outcome outcome = InstallCarConfigs(game.folder(), cars);
    ASSERT_EQ(outcome.kind, OutcomeKind::done) << outcome.message;
    // The first line is exactly the success text, and each installed car then gets its own line
    // naming its slot and, in parentheses, its label.
    EXPECT_EQ(outcome.message.substr(0, outcome.message.find('\n')), "Installation successful");
    EXPECT_TRUE(Contains(outcome.message, "\nslot 1: ") && Contains(outcome.message, "(one.u2car)"));
    EXPECT_TRUE(Contains(outcome.message, "\nslot 3: ") && Contains(outcome.message, "(three.u2cfg)"));
    // The game started packed, so comparing with the unpacked fixture shows the single rewrite
    // also leaves the file unpacked.
    Bytes expected = WithSlot(WithSlot(FixtureGlobalData(), 1, cars[0].mod), 3, cars[1].mod);
    EXPECT_TRUE(game.Data() == expected) << "unpacked, the two slots written, every other byte kept";
    // The backup holds the packed bytes from before the rewrite.
    EXPECT_TRUE(ReadFileBytes(game.BackupPath()) == PackedFixtureGlobalData());
    EXPECT_EQ(game.GlobalFiles(), (std::vector<std::string>{"GlobalB.lzc", "GlobalB.lzc.bak"}));

    // Already in place, on the unpacked file: nothing to write, still done.
    const Outcome again = InstallCarConfigs(game.folder(), cars);
    // The second call finds both records already in their slots, so it reports done and the bytes
    // stay as they were.
    EXPECT_EQ(again.kind, OutcomeKind::done) << again.message;
    EXPECT_TRUE(game.Data() == expected);
}

TEST(BatchInstall, AnyRefusedCarLeavesTheGameUntouched) {
    const struct {
        const char* what;
        std::vector<ModFile> cars;
        std::vector<std::string> named;  // labels the refusal must name
    } cases[] = {
        {"another car in a slot", {Car("good.u2car", 1, 1), Car("wrong.u2car", 2, 3)}, {"wrong.u2car (slot 3)"}},
        {"two mods for one slot", {Car("a.u2car", 2, 2), Car("b.u2car", 2, 2, 2)}, {"a.u2car (slot 2)", "b.u2car (slot 2)"}},
        {"a slot past the file", {Car("far.u2car", 1, 1), Car("past.u2car", 1, 5000)}, {"past.u2car (slot 5000)"}},
        {"a negative slot", {Car("neg.u2car", 1, -1), Car("good.u2car", 2, 2)}, {"neg.u2car (slot -1)"}},
    };
    // Each case pairs a car that could be installed with one that is refused, so one refusal is
    // shown to block the ready car as well.
    for (const auto& c : cases) {
        // Both the packed and the unpacked start are tried, so a refusal is shown not to unpack
        // the file either.
        for (const Bytes* content : {&PackedFixtureGlobalData(), &FixtureGlobalData()}) {
            GameFolder game;
            game.WriteData(*content);
            const Outcome outcome = InstallCarConfigs(game.folder(), c.cars);
            EXPECT_EQ(outcome.kind, OutcomeKind::refused) << c.what;
            // rfind with position 0 returns 0 only when the message begins with this prefix, which
            // names the data path and ends in a blank line.
            EXPECT_EQ(outcome.message.rfind("ERROR: No mod was installed: " + game.DataPath() + "\n\n", 0), 0u)
                << c.what << ": " << outcome.message;
            for (const std::string& label : c.named) EXPECT_TRUE(Contains(outcome.message, label)) << c.what;
            EXPECT_TRUE(game.Data() == *content) << c.what << ": no byte changes, not even the packing";
            EXPECT_EQ(game.GlobalFiles(), std::vector<std::string>{"GlobalB.lzc"}) << c.what << ": no backup";
        }
    }
}

}  // namespace
