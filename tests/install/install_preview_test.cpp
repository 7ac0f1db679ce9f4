// Guards the install preview: which properties it names as changed, the six cells of
// each row for every kind of mod (ready, already installed, another car, no such slot,
// broken files, two mods for one slot), the slot's state next to the backup, and that
// previewing writes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "config/config_file_format.h"
#include "install/batch_install.h"
#include "install/car_installer.h"
#include "install/install_preview.h"
#include "report/reported_operations.h"
#include "tests/install/game_folder.h"
#include "tests/support/message_recorder.h"

namespace {

using Names = std::vector<std::string>;
using Cells = std::array<std::string, previewColumnCount>;
using Change = std::function<void(CarConfig&)>;

// Stores the float's four raw bytes in host byte order, with no conversion.
void SetFloat(CarConfig& record, size_t offset, float value) { std::memcpy(record.bytes + offset, &value, 4); }

// ASSERT in a void helper returns only from this helper, and the failure is still recorded for the
// test.
void SetCarName(CarConfig& record, const std::string& name) {
    ASSERT_TRUE(WriteFixedText(record.bytes + carField::carName, carField::carNameRoom, name));
}

// Moves x on all four wheels, which ChangedProperties reports as the single name "wheels" rather
// than four wheel names.
void MoveAllWheels(CarConfig& record) {
    for (const size_t wheel : {carField::frontLeftWheel, carField::frontRightWheel, carField::rearLeftWheel,
                               carField::rearRightWheel}) {
        SetFloat(record, wheel + carField::wheelX, 1.25f);
    }
}

// One comparison: a change applied to a copy of the base record, and the property names it must
// give, in order.
struct ChangeCase {
    const char* what;
    Change change;
    Names expected;
};

// The order of names follows the rows, not the order of the edits. In "wheels and car name", the
// wheels are named first although the name is set second.
TEST(ChangedProperties, NamesWhatDiffersAsTheRowsDo) {
    const ChangeCase cases[] = {
        {"equal", [](CarConfig&) {}, {}},
        {"car name", [](CarConfig& r) { SetCarName(r, "Fixture STANCE"); }, {"car name"}},
        {"shorter car name", [](CarConfig& r) { SetCarName(r, "Fix"); }, {"car name"}},
        {"model name and path",
         [](CarConfig& r) {
             r.bytes[carField::modelName] = 'D';
             r.bytes[carField::path + 1] = 'x';
         },
         {"model name", "path"}},
        {"all four wheels", MoveAllWheels, {"wheels"}},
        {"wheels and car name",
         [](CarConfig& r) {
             MoveAllWheels(r);
             SetCarName(r, "Fixture STANCE");
         },
         {"wheels", "car name"}},
        {"two wheels, by y and diameter",
         [](CarConfig& r) {
             SetFloat(r, carField::frontLeftWheel + carField::wheelDiameter, 0.7f);
             SetFloat(r, carField::rearRightWheel + carField::wheelY, -0.5f);
         },
         {"front left wheel", "rear right wheel"}},
        {"negative zero", [](CarConfig& r) { SetFloat(r, carField::rearLeftWheel + carField::wheelZ, -0.0f); },
         {"rear left wheel"}},
        {"uninterpreted wheel byte", [](CarConfig& r) { r.bytes[carField::frontLeftWheel + 4] ^= 1; },
         {"other data"}},
        {"opaque tail", [](CarConfig& r) { r.bytes[CarConfig::size - 1] ^= 1; }, {"other data"}},
        {"after the car name's NUL", [](CarConfig& r) { r.bytes[carField::carName + 50] = 'z'; }, {"other data"}},
    };
    // +0.0 is set explicitly so that the -0.0 case differs only in its sign bit. Since it is
    // expected to name the rear left wheel, floats are compared by their bits, not by ==.
    CarConfig base;
    SetFloat(base, carField::rearLeftWheel + carField::wheelZ, 0.0f);
    SetCarName(base, "Fixture");
    // Known first bytes, so the edits at 716 and 717 give a real difference ('C' to 'D', and a new
    // byte after 'P').
    base.bytes[carField::modelName] = 'C';
    base.bytes[carField::path] = 'P';
    for (const ChangeCase& c : cases) {
        // Each case starts from a fresh copy, so no edit carries over to the next case.
        CarConfig changed = base;
        c.change(changed);
        EXPECT_EQ(ChangedProperties(base, changed), c.expected) << c.what;
    }
}

// Each test gets its own GameFolder holding the unpacked fixture and no backup. Its messages start
// empty, so Run can require that previewing showed nothing.
class Preview : public ::testing::Test {
public:
    void SetUp() override {
        RecordedMessages().clear();
        game.WriteData(FixtureGlobalData());
    }

    // A name ending in ".u2car", longer than the suffix itself, gives the packed format; any other
    // name gives a .u2cfg. "Tuner" is the creator the fourth cell shows. Mods go to a scratch
    // folder outside the game folder.
    std::string Mod(const std::string& name, const CarConfig& record, int32_t slot) const {
        const std::string path = dir.Path(name);
        const bool packed = name.size() > 6 && name.substr(name.size() - 6) == ".u2car";
        WriteFileBytes(path, packed ? BuildU2carFile(record, slot, "Tuner") : BuildU2cfgFile(record, slot, "Tuner"));
        return path;
    }

    // Only the preview as a whole must succeed silently. Each mod's refusal is carried in its
    // row's reason, not in the outcome or a shown message.
    std::vector<PlanRow> Run(const Names& paths) {
        std::vector<PlanRow> rows;
        const Outcome read = PreviewInstall(game.folder(), paths, rows);
        EXPECT_EQ(read.kind, OutcomeKind::done);
        EXPECT_EQ(read.message, "");
        EXPECT_TRUE(TakeMessageTexts().empty());
        return rows;
    }

    // The slot's own car with every wheel moved and a new name, so it matches its slot and differs
    // in exactly "wheels, car name".
    static CarConfig Tuned(int32_t slot) {
        CarConfig record = FixtureRecord(slot, 0);
        MoveAllWheels(record);
        SetCarName(record, "Fixture STANCE");
        return record;
    }

    ScratchDir dir;
    GameFolder game;
};

// The cells run: slot, the slot's car now, the mod's car, creator, changes, result.
struct RowCase {
    const char* what;
    std::function<std::string(Preview&)> makeMod;
    Cells expected;  // a Result ending in "..." is compared up to there
};

TEST_F(Preview, OneRowPerKindOfMod) {
    const RowCase cases[] = {
        {"tuned", [](Preview& p) { return p.Mod("tuned.u2car", Tuned(2), 2); },
         {"2", "Fixture", "Fixture STANCE", "Tuner", "wheels, car name", "ready"}},
        {"already installed", [](Preview& p) { return p.Mod("same.u2cfg", FixtureRecord(1, 0), 1); },
         {"1", "Fixture", "Fixture", "Tuner", "nothing: already installed", "ready"}},
        {"another car", [](Preview& p) { return p.Mod("other.u2cfg", Tuned(4), 3); },
         {"3", "Fixture", "Fixture STANCE", "Tuner", "",
          "refused: Slot 3 holds \"Fixture\" (path CARS\\CAR_3), but this mod is for \"Fixture STANCE\" (path "
          "CARS\\CAR_4). Install a mod made for the car in slot 3, or ask the mod's maker for the right slot."}},
        {"another car of the same name", [](Preview& p) { return p.Mod("twin.u2cfg", FixtureRecord(4, 0), 3); },
         {"3", "Fixture", "Fixture", "Tuner", "",
          "refused: Slot 3 holds \"Fixture\" (path CARS\\CAR_3), but this mod is for \"Fixture\" (path "
          "CARS\\CAR_4): they are two cars with the same name, told apart by their paths. Install a mod..."}},
        {"no such slot", [](Preview& p) { return p.Mod("far.u2cfg", Tuned(2), 900); },
         {"900", "", "Fixture STANCE", "Tuner", "", "refused: The game's file ends before slot 900..."}},
        {"broken u2car",
         [](Preview& p) {
             WriteFileBytes(p.dir.Path("broken.u2car"), {'C', 'F', 'G', ' ', 1, 0, 0, 0});
             return p.dir.Path("broken.u2car");
         },
         {"", "", "", "", "", "refused: The file is corrputed or not supported: ..."}},
        {"silent u2cfg",
         [](Preview& p) {
             WriteFileBytes(p.dir.Path("silent.u2cfg"), Bytes(300, 7));
             return p.dir.Path("silent.u2cfg");
         },
         {"", "", "", "", "", "refused: Not a configuration file that can be read: ..."}},
        {"missing", [](Preview& p) { return p.dir.Path("gone.u2car"); },
         {"", "", "", "", "", "refused: Failed to open the file: ..."}},
    };
    for (const RowCase& c : cases) {
        const std::vector<PlanRow> rows = Run({c.makeMod(*this)});
        ASSERT_EQ(rows.size(), 1u) << c.what;
        Cells cells = PreviewCells(rows[0]);
        const std::string& result = c.expected[5];
        // A result such as "refused: Failed to open the file: ..." is checked only up to its
        // "...". The actual cell is cut to that length and "..." is appended, which hides the path
        // that varies.
        if (result.size() > 3 && result.compare(result.size() - 3, 3, "...") == 0) {
            cells[5] = cells[5].substr(0, std::min(cells[5].size(), result.size() - 3)) + "...";
        }
        EXPECT_EQ(cells, c.expected) << c.what;
        EXPECT_EQ(rows[0].ready, result == "ready") << c.what;
        // A row is ready exactly when it has no reason.
        EXPECT_EQ(rows[0].reason.empty(), rows[0].ready) << c.what;
    }
    // Previewing wrote nothing: the data is byte-equal and GLOBAL holds no backup or temporary
    // file.
    EXPECT_EQ(game.Data(), FixtureGlobalData());
    EXPECT_EQ(game.GlobalFiles(), Names{"GlobalB.lzc"});
}

// Mods a and b name slot 2 for its own car. Mod c names slot 2 for car 4. Mod d names slot 0.
TEST_F(Preview, TwoModsForOneSlotAreBothRefusedAndTheOthersStay) {
    CarConfig second = Tuned(2);
    SetCarName(second, "Fixture DRIFT");
    const std::vector<PlanRow> rows = Run({Mod("a.u2car", Tuned(2), 2), Mod("b.u2cfg", second, 2),
                                              Mod("c.u2cfg", Tuned(4), 2), Mod("d.u2car", Tuned(0), 0)});
    ASSERT_EQ(rows.size(), 4u);
    // In the install's words: each names the other.
    EXPECT_EQ(rows[0].reason,
              "It names slot 2, as b.u2cfg does: one slot takes one car.\nChoose one of the two mods for this slot.");
    EXPECT_EQ(rows[1].reason, SharedSlotRefusal(2, "a.u2car"));
    EXPECT_EQ(PreviewCells(rows[1])[4], "");
    // The mod for another car is refused for that alone and does not count for the slot.
    EXPECT_EQ(rows[2].reason.compare(0, 12, "Slot 2 holds"), 0);
    EXPECT_TRUE(rows[3].ready);
    // The records stay for the picture, refused or not.
    EXPECT_EQ(rows[1].mod.carName(), "Fixture DRIFT");
    EXPECT_EQ(rows[1].current.carName(), "Fixture");
}

// With no backup, the second cell is the bare name.
TEST_F(Preview, SlotStateComesFromAUsableBackup) {
    const std::string mod = Mod("tuned.u2cfg", Tuned(1), 1);
    const std::string other = Mod("zero.u2car", Tuned(0), 0);
    EXPECT_EQ(PreviewCells(Run({mod})[0])[1], "Fixture");

    // The install writes the backup that the next preview compares against. Its messages are
    // drained so that Run's emptiness check holds.
    ASSERT_TRUE(InstallCarConfig(game.folder(), Tuned(1), 1));
    TakeMessageTexts();
    const std::vector<PlanRow> rows = Run({mod, other});
    // Slot 1 now differs from the backup, and slot 0 matches it.
    EXPECT_EQ(PreviewCells(rows[0])[1], "Fixture STANCE (changed)");
    EXPECT_EQ(PreviewCells(rows[0])[4], "nothing: already installed");
    EXPECT_EQ(PreviewCells(rows[1])[1], "Fixture (original)");

    // A backup that is no whole game file says nothing about the slots.
    WriteFileBytes(game.BackupPath(), Bytes(10, 1));
    // A 10-byte backup is no whole game file, so no state is shown. The name is the tuned car now
    // in slot 1.
    EXPECT_EQ(PreviewCells(Run({mod})[0])[1], "Fixture STANCE");
}

// The packed file stays byte for byte, and no unpacked copy or backup is left beside it.
TEST_F(Preview, PackedGameIsReadWithoutBeingUnpacked) {
    game.WriteData(PackedFixtureGlobalData());
    const std::vector<PlanRow> rows = Run({Mod("tuned.u2car", Tuned(3), 3)});
    EXPECT_TRUE(rows[0].ready);
    EXPECT_EQ(game.Data(), PackedFixtureGlobalData());
    EXPECT_EQ(game.GlobalFiles(), Names{"GlobalB.lzc"});
}

TEST_F(Preview, UnreadableGameFailsWithItsReason) {
    // An empty game file cannot be read.
    WriteFileBytes(game.DataPath(), {});
    std::vector<PlanRow> rows;
    const Outcome read = PreviewInstall(game.folder(), {Mod("tuned.u2car", Tuned(3), 3)}, rows);
    EXPECT_EQ(read.kind, OutcomeKind::failed);
    EXPECT_EQ(FirstLine(read.message), "ERROR: Unable to process the file: " + game.DataPath());
    EXPECT_NE(ReasonOf(read.message), "");
    // The failure comes back in the outcome's message with no message shown, and no rows are
    // produced.
    EXPECT_TRUE(TakeMessageTexts().empty());
    EXPECT_TRUE(rows.empty());
}

}  // namespace
