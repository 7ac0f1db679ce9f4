// The garage window in-process under Wine: the list of a game's cars with their state,
// the buttons' enabling rules, the status texts, and uninstall and restore with their
// questions answered by the recorder (Yes, No) and the game file checked on disk.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/car_config_loader.h"
#include "garage/garage_form.h"
#include "install/car_installer.h"
#include "install/global_data.h"
#include "install/slot_table.h"
#include "tests/gui/gui_driver.h"
#include "tests/support/message_recorder.h"
#include "tests/support/question_recorder.h"
#include "tests/support/scratch_dir.h"
#include "tools/demo_game.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t demoSeed = 1;
const char* const restoreQuestion =
    "Put back GlobalB.lzc as it was before the first install? Every car installed since is taken out.";

class GarageWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(WriteDemoFolder(dir.Path("demo"), demoSeed, error)) << error;
        game = dir.Path("demo") + "\\game\\";
        form = std::make_unique<GarageForm>();
        ASSERT_TRUE(CreateShown(*form, garageWindowTitle));
        TakeMessageTexts();
        AskedQuestions().clear();
        AnswerQuestions(false);
    }

    void TearDown() override {
        DestroyApplicationWindow(*form);
        form.reset();
    }

    std::string Sample(const std::string& name) const { return dir.Path("demo") + "\\samples\\" + name; }
    std::string DataPath() const { return GlobalDataPath(game); }

    // Installs two samples through the core: slots 3 and 7 change, and the backup is made.
    void InstallTwo() {
        for (const char* name : {"slot03.u2car", "slot07.u2cfg"}) {
            std::string creator;
            int32_t slot = 0;
            const std::unique_ptr<CarConfig> record = LoadCarConfig(Sample(name), creator, slot);
            ASSERT_NE(record, nullptr);
            ASSERT_TRUE(InstallCarConfig(game, *record, slot));
        }
        TakeMessageTexts();
    }

    std::vector<std::string> Column(int column) const {
        std::vector<std::string> texts;
        for (const auto& row : ListViewCells(form->listView->window)) texts.push_back(row[column]);
        return texts;
    }

    void SelectSlot(int32_t slot) {
        for (const auto& row : form->listView->rows) {
            if (row->GetData() == slot) row->Select();
        }
    }

    bool Enabled(const std::unique_ptr<Button>& button) const { return IsWindowEnabled(button->window) != FALSE; }
    std::string Status(int part) const { return StatusText(form->statusBar->window, part); }

    Bytes SlotBytes(const std::string& path, int32_t slot) const {
        PlainData data;
        EXPECT_EQ(ReadGlobalData(path, data), 0);
        const uint8_t* at = data.bytes.get() + SlotPosition(slot);
        return Bytes(at, at + CarConfig::size);
    }

    ScratchDir dir;
    std::string game;
    std::unique_ptr<GarageForm> form;
};

TEST_F(GarageWindow, StartsWithItsControlsAndNothingToActOn) {
    EXPECT_EQ(WindowText(form->window), "Rimsetter Garage");
    const std::vector<IControl*> expected = {form->statusBar.get(),     form->listView.get(),
                                             form->chooseButton.get(),  form->uninstallButton.get(),
                                             form->exportButton.get(), form->restoreButton.get()};
    EXPECT_EQ(form->children, expected);
    const char* const titles[] = {"Slot", "Car name", "Model", "Path", "State"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ColumnTitle(form->listView->window, i), titles[i]);
    EXPECT_EQ(WindowText(form->chooseButton->window), "&Choose game folder");
    EXPECT_EQ(WindowText(form->uninstallButton->window), "&Uninstall");
    EXPECT_EQ(WindowText(form->exportButton->window), "&Export...");
    EXPECT_EQ(WindowText(form->restoreButton->window), "&Restore original game");
    EXPECT_TRUE(Enabled(form->chooseButton));
    EXPECT_FALSE(Enabled(form->uninstallButton));
    EXPECT_FALSE(Enabled(form->exportButton));
    EXPECT_FALSE(Enabled(form->restoreButton));
    for (IControl* control : expected) {
        const bool tabStop = (GetWindowLongPtrA(control->window, GWL_STYLE) & WS_TABSTOP) != 0;
        EXPECT_EQ(tabStop, control != form->statusBar.get()) << control->className;
    }
    EXPECT_EQ(Status(0), "");
    EXPECT_EQ(Status(1), "");
}

TEST_F(GarageWindow, ListsTheCarsWithTheirStateAndEnablesWhatCanAct) {
    // No backup yet: no state, nothing to restore.
    form->OpenGameFolder(game);
    EXPECT_EQ(form->listView->rows.size(), demoSlotCount);
    EXPECT_EQ(Column(4), std::vector<std::string>(demoSlotCount, ""));
    EXPECT_EQ(Status(0), game);
    EXPECT_EQ(Status(1), "No backup yet: Rimsetter has not changed this game");
    EXPECT_FALSE(Enabled(form->restoreButton));

    InstallTwo();
    form->OpenGameFolder(game);
    const auto cells = ListViewCells(form->listView->window);
    ASSERT_EQ(cells.size(), demoSlotCount);
    for (size_t slot = 0; slot < demoSlotCount; ++slot) {
        const bool changed = slot == 3 || slot == 7;
        EXPECT_EQ(cells[slot][0], std::to_string(slot));
        EXPECT_EQ(cells[slot][4], changed ? "changed" : "original") << slot;
        if (!changed) {
            EXPECT_EQ(cells[slot][1], DemoCarRecord(demoSeed, slot).carName()) << slot;
        }
    }
    EXPECT_EQ(Status(1), "Backup: GLOBAL\\GlobalB.lzc.bak");
    EXPECT_TRUE(Enabled(form->restoreButton));
    EXPECT_FALSE(Enabled(form->exportButton));

    SelectSlot(3);
    EXPECT_TRUE(WaitFor([&] { return Enabled(form->uninstallButton); }));
    EXPECT_TRUE(Enabled(form->exportButton));
    SelectSlot(4);
    EXPECT_TRUE(WaitFor([&] { return !Enabled(form->uninstallButton); }));
    EXPECT_TRUE(Enabled(form->exportButton));

    // Slots sort as numbers: descending on the second sort runs 39, ..., 10, 9, ..., 0.
    form->listView->SortByColumn(0);
    form->listView->SortByColumn(0);
    const std::vector<std::string> slots = Column(0);
    for (size_t i = 0; i < demoSlotCount; ++i) EXPECT_EQ(slots[i], std::to_string(demoSlotCount - 1 - i));

    // A backup that is not a file is not trusted: no state, no restore, and the status
    // says so.
    std::filesystem::remove(GlobalDataBackupPath(game));
    std::filesystem::create_directory(GlobalDataBackupPath(game));
    form->OpenGameFolder(game);
    EXPECT_EQ(Column(4), std::vector<std::string>(demoSlotCount, ""));
    EXPECT_FALSE(Enabled(form->restoreButton));
    EXPECT_EQ(Status(1), "GLOBAL\\GlobalB.lzc.bak cannot be used: not a game file");
    EXPECT_TRUE(TakeMessageTexts().empty());

    // A folder without the game: reported, and nothing listed.
    form->OpenGameFolder(dir.Path("demo") + "\\samples\\");
    EXPECT_TRUE(form->listView->rows.empty());
    EXPECT_EQ(TakeMessageFirstLines(),
              std::vector<std::string>{"ERROR: Unable to process the file: " + dir.Path("demo") +
                                       "\\samples\\GLOBAL\\GlobalB.lzc"});
    EXPECT_FALSE(Enabled(form->restoreButton));
}

TEST_F(GarageWindow, UninstallAndRestoreAskFirstAndNoChangesNothing) {
    InstallTwo();
    const Bytes original3 = SlotBytes(GlobalDataBackupPath(game), 3);
    const Bytes installed7 = SlotBytes(DataPath(), 7);
    form->OpenGameFolder(game);
    SelectSlot(3);
    ASSERT_TRUE(WaitFor([&] { return Enabled(form->uninstallButton); }));
    const std::string carName = form->slots[3].record.carName();

    const Bytes before = ReadFileBytes(DataPath());
    form->OnUninstallClicked();
    form->OnRestoreClicked();
    EXPECT_EQ(AskedQuestions(), (std::vector<std::string>{"Put back the original car in slot 3 (" + carName + ")?",
                                                          restoreQuestion}));
    EXPECT_TRUE(ReadFileBytes(DataPath()) == before);
    EXPECT_TRUE(TakeMessageTexts().empty());

    AnswerQuestions(true);
    form->OnUninstallClicked();
    EXPECT_EQ(TakeMessageTexts(), std::vector<std::string>{"Uninstallation successful"});
    EXPECT_TRUE(SlotBytes(DataPath(), 3) == original3);
    EXPECT_TRUE(SlotBytes(DataPath(), 7) == installed7);
    // Read again, with the same slot still selected: now original, so no uninstall.
    EXPECT_EQ(Column(4)[3], "original");
    EXPECT_EQ(Column(4)[7], "changed");
    EXPECT_FALSE(Enabled(form->uninstallButton));
    EXPECT_TRUE(Enabled(form->exportButton));

    form->OnRestoreClicked();
    EXPECT_EQ(TakeMessageTexts(), std::vector<std::string>{"Original file restored: " + DataPath()});
    EXPECT_TRUE(ReadFileBytes(DataPath()) == ReadFileBytes(GlobalDataBackupPath(game)));
    EXPECT_EQ(Column(4), std::vector<std::string>(demoSlotCount, "original"));
}

TEST_F(GarageWindow, ShowsTheSelectedCarsRowsInAWindowOfTheirOwn) {
    form->OpenGameFolder(game);
    SelectSlot(5);
    form->ShowSelectedProperties();
    ASSERT_NE(form->propertiesWindow, nullptr);
    HWND popup = form->propertiesWindow->window;
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(popup) != FALSE; }));
    const CarConfig car = DemoCarRecord(demoSeed, 5);
    EXPECT_EQ(WindowText(popup), "Slot 5: " + car.carName());
    EXPECT_EQ(GetWindow(popup, GW_OWNER), form->window);
    const std::vector<PropertyRow> rows = BuildPropertyRows(car, "");
    const auto cells = ListViewCells(form->propertiesWindow->listView->window);
    ASSERT_EQ(cells.size(), 12u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(cells[i][0], rows[i].property) << i;
        EXPECT_EQ(cells[i][1], rows[i].value) << i;
    }
    // Esc reaches it as IDCANCEL and closes it; the garage stays.
    form->propertiesWindow->OnCommand(IDCANCEL, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(popup); }));
    EXPECT_TRUE(IsWindowVisible(form->window));
}

}  // namespace
