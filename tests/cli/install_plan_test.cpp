// Guards that every face of the install plan tells one story: for each set of mods, the
// preview, `diff --json`, `rimsetter-cli install` and the Garage's install of the rows
// it ticks give each mod the same verdict and the same reason, and the installs write
// exactly the mods they say they wrote (the command line all or none, the Garage its
// ticked rows, naming those it left out).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/config_file_format.h"
#include "install/batch_install.h"
#include "install/install_preview.h"
#include "tests/cli/cli_fixture.h"
#include "tools/demo_game.h"

namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class InstallPlanFaces : public Cli {
protected:
    void SetUp() override {
        packed_ = ReadFileBytes(DataFile());
        // A mod for slot 3 made for another car, and a second tuning of slot 3's car.
        CarConfig stranger = DemoCarRecord(1, 5);
        std::memset(stranger.bytes + carField::path, 0, carField::pathRoom);
        ASSERT_TRUE(WriteFixedText(stranger.bytes + carField::path, carField::pathRoom, "CARS\\PROTOTYPE_Z"));
        WriteFileBytes(SampleFile("stranger3.u2cfg"), BuildU2cfgFile(stranger, 3, "Tuner"));
        CarConfig drift = DemoCarRecord(1, 3);
        ASSERT_TRUE(WriteFixedText(drift.bytes + carField::carName, carField::carNameRoom, "Drift 3"));
        WriteFileBytes(SampleFile("drift3.u2car"), BuildU2carFile(drift, 3, "Tuner"));
    }

    void ResetGame() {
        for (const std::string& name : Names(GlobalFolder())) {
            if (name != "GlobalB.lzc") fs::remove_all(fs::path(GlobalFolder()) / name);
        }
        WriteFileBytes(DataFile(), packed_);
    }

    // The game's data, decoded when it is still packed.
    Bytes Content() const {
        const Bytes data = ReadFileBytes(DataFile());
        return data.size() >= 4 && std::memcmp(data.data(), "JDLZ", 4) == 0 ? DecodeWhole(data) : data;
    }

    std::string Folder() const { return Game() + static_cast<char>(fs::path::preferred_separator); }

    Bytes packed_;
};

struct Verdict {
    const char* file;
    const char* result;  // "ready", or how the reason begins
};

struct PlanCase {
    const char* what;
    std::vector<Verdict> mods;
};

TEST_F(InstallPlanFaces, PreviewDiffAndBothInstallsAgreeOnEveryMod) {
    const PlanCase cases[] = {
        {"one ready", {{"slot03.u2car", "ready"}}},
        {"one for another car", {{"other_car.u2car", "Slot 5 holds"}}},
        {"ready and another car", {{"slot03.u2car", "ready"}, {"other_car.u2car", "Slot 5 holds"}}},
        // The stranger is refused for its own reason and claims no slot.
        {"another car named the same slot", {{"slot03.u2car", "ready"}, {"stranger3.u2cfg", "Slot 3 holds"}}},
        {"two tunings of one slot",
         {{"slot03.u2car", "It names slot 3, as drift3.u2car does"}, {"drift3.u2car", "It names slot 3, as slot03.u2car does"},
          {"slot07.u2cfg", "ready"}}},
        {"a broken file", {{"slot07.u2cfg", "ready"}, {"broken.u2car", "Can't process file: "}}},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> paths;
        for (const Verdict& mod : c.mods) paths.push_back(SampleFile(mod.file));
        bool allReady = true;
        for (const Verdict& mod : c.mods) allReady = allReady && std::string(mod.result) == "ready";

        // The preview.
        ResetGame();
        std::vector<PlanRow> rows;
        ASSERT_EQ(PreviewInstall(Folder(), paths, rows).kind, OutcomeKind::done);
        ASSERT_EQ(rows.size(), c.mods.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::string expected = c.mods[i].result;
            EXPECT_EQ(rows[i].ready, expected == "ready") << c.mods[i].file;
            if (expected != "ready") {
                EXPECT_EQ(rows[i].reason.rfind(expected, 0), 0u) << rows[i].reason;
            }
        }

        // diff: the same verdicts and reasons, word for word.
        std::vector<std::string> diffArgs = {"diff", "--json"};
        diffArgs.insert(diffArgs.end(), paths.begin(), paths.end());
        diffArgs.push_back(Game());
        const ChildResult diff = Run(diffArgs);
        EXPECT_EQ(diff.exitCode, allReady ? 0 : 1);
        const nlohmann::json shown = nlohmann::json::parse(diff.out);
        ASSERT_EQ(shown.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(shown[i]["ready"], rows[i].ready) << c.mods[i].file;
            if (!rows[i].ready) {
                EXPECT_EQ(WithoutCr(shown[i]["reason"].get<std::string>()), WithoutCr(rows[i].reason)) << c.mods[i].file;
            }
        }

        // rimsetter-cli install: every mod or none, each refusal in the plan's words.
        std::vector<std::string> installArgs = {"install"};
        installArgs.insert(installArgs.end(), paths.begin(), paths.end());
        installArgs.push_back(Game());
        const ChildResult install = Run(installArgs);
        EXPECT_EQ(install.exitCode, allReady ? 0 : 1);
        const std::string said = WithoutCr(install.out + install.err);
        for (const PlanRow& row : rows) {
            const std::string named = fs::path(row.modPath).filename().string() + " (slot " + std::to_string(row.slot) + "): ";
            if (!row.ready) {
                EXPECT_TRUE(Contains(said, WithoutCr(row.reason))) << said;
            } else {
                EXPECT_FALSE(Contains(said, named)) << "a ready mod is not named as refused: " << said;
            }
        }
        Bytes expected = BuildDemoGlobalData(1);
        for (const PlanRow& row : rows) {
            if (!allReady || !row.ready) continue;
            std::memcpy(expected.data() + slotTableOffset + static_cast<size_t>(row.slot) * CarConfig::size,
                        row.mod.bytes, CarConfig::size);
        }
        EXPECT_TRUE(Content() == expected) << "all or none";

        // The Garage's Install with the rows ticked as the window starts: the ready ones
        // go in, and every other one is named with its reason.
        ResetGame();
        std::vector<bool> ticked;
        bool anyReady = false;
        for (const PlanRow& row : rows) {
            ticked.push_back(row.ready);
            anyReady = anyReady || row.ready;
        }
        const Outcome garage = InstallPicked(Folder(), rows, ticked);
        if (!anyReady) {
            EXPECT_EQ(garage.kind, OutcomeKind::refused);
            EXPECT_TRUE(ReadFileBytes(DataFile()) == packed_);
            continue;
        }
        ASSERT_EQ(garage.kind, OutcomeKind::done) << garage.message;
        EXPECT_EQ(garage.message.substr(0, garage.message.find('\n')), "Installation successful");
        Bytes written = BuildDemoGlobalData(1);
        for (const PlanRow& row : rows) {
            const std::string name = fs::path(row.modPath).filename().string();
            if (!row.ready) {
                EXPECT_TRUE(Contains(garage.message, name)) << garage.message;
                EXPECT_TRUE(Contains(garage.message, row.reason)) << garage.message;
                continue;
            }
            EXPECT_TRUE(Contains(garage.message, "slot " + std::to_string(row.slot) + ": ")) << garage.message;
            std::memcpy(written.data() + slotTableOffset + static_cast<size_t>(row.slot) * CarConfig::size,
                        row.mod.bytes, CarConfig::size);
        }
        EXPECT_TRUE(ReadFileBytes(DataFile()) == written) << "the ticked rows, and nothing else";
    }
}

// Two tunings of one slot: the player picks one, and the other is named as left out.
// What the player ticked is planned again at the write, against the game as it is then.
TEST_F(InstallPlanFaces, GarageWritesThePickOfTwoModsForASlotAndChecksItAgain) {
    std::vector<PlanRow> rows;
    ASSERT_EQ(PreviewInstall(Folder(), {SampleFile("slot03.u2car"), SampleFile("drift3.u2car")}, rows).kind,
              OutcomeKind::done);
    ASSERT_TRUE(rows[0].sharesSlot && rows[1].sharesSlot);
    EXPECT_EQ(PreviewCells(rows[1])[5].rfind("refused: It names slot 3", 0), 0u);
    EXPECT_EQ(PreviewCells(rows[1], true)[5], "ready");
    EXPECT_EQ(PreviewCells(rows[1], true)[4], "car name");

    const Outcome outcome = InstallPicked(Folder(), rows, {false, true});
    ASSERT_EQ(outcome.kind, OutcomeKind::done) << outcome.message;
    EXPECT_TRUE(Contains(outcome.message, "\nslot 3: Drift 3 (drift3.u2car)")) << outcome.message;
    EXPECT_TRUE(Contains(outcome.message, "slot03.u2car (slot 3): Not ticked: slot 3 takes drift3.u2car"))
        << outcome.message;
    Bytes expected = BuildDemoGlobalData(1);
    std::memcpy(expected.data() + slotTableOffset + 3 * CarConfig::size, rows[1].mod.bytes, CarConfig::size);
    EXPECT_TRUE(ReadFileBytes(DataFile()) == expected);

    // Both ticked (no window allows it): one slot takes one car, so neither goes in.
    ResetGame();
    const Outcome both = InstallPicked(Folder(), rows, {true, true});
    EXPECT_EQ(both.kind, OutcomeKind::refused);
    EXPECT_TRUE(ReadFileBytes(DataFile()) == packed_);

    // The game changed while the window was open: the ticked mod no longer fits its
    // slot, so it is refused with that reason and nothing is written.
    std::vector<PlanRow> seen;
    ASSERT_EQ(PreviewInstall(Folder(), {SampleFile("slot03.u2car")}, seen).kind, OutcomeKind::done);
    ASSERT_TRUE(seen[0].ready);
    Bytes changed = BuildDemoGlobalData(1);
    changed[slotTableOffset + 3 * CarConfig::size + carField::path] = 'X';
    WriteFileBytes(DataFile(), changed);
    const Outcome stale = InstallPicked(Folder(), seen, {true});
    EXPECT_EQ(stale.kind, OutcomeKind::refused);
    EXPECT_TRUE(Contains(stale.message, "slot03.u2car (slot 3): Slot 3 holds")) << stale.message;
    EXPECT_TRUE(ReadFileBytes(DataFile()) == changed);
}

}  // namespace
