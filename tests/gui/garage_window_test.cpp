// The garage window in-process under Wine: the list of a game's cars with their state,
// the buttons' enabling rules, the status texts, uninstall and restore with their
// questions answered by the recorder (Yes, No) and the game file checked on disk, the
// list following changes made behind its back, the layout at several DPIs, the one
// setting, and the ways mods reach the install preview (stood in for here).
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <cstring>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/car_config_loader.h"
#include "garage/game_folder_setting.h"
#include "garage/garage_form.h"
#include "garage/install_mods.h"
#include "ui/window_dpi.h"
#include "install/car_installer.h"
#include "install/global_data.h"
#include "install/slot_table.h"
#include "tests/gui/gui_driver.h"
#include "tests/support/install_sample.h"
#include "tests/support/message_recorder.h"
#include "tests/support/question_recorder.h"
#include "tests/support/scratch_dir.h"
#include "tools/demo_game.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Seed for both the demo folder written in SetUp and every DemoCarRecord the tests compare
// against, so the two must use this same value for the expected car names to match.
constexpr uint32_t demoSeed = 1;

// What reached the install preview, which this test stands in for.
struct PreviewCall {
    // Window that was passed as the preview's owner; the tests expect the garage's own window.
    HWND owner;
    // Game folder as handed over, with the trailing backslash the garage keeps.
    std::string gameFolder;
    // Mod paths in the order they were handed over.
    std::vector<std::string> mods;
};
// Filled only by InstallModsWithPreview at the end of the file; SetUp clears it, so each test sees
// only its own calls.
std::vector<PreviewCall> previewCalls;

// The command that a key of the garage's accelerator table sends.
uint16_t KeyCommand(WORD key) {
    // A fresh table is built and destroyed here, so the lookup reads the same table the garage
    // uses without touching the window's own copy.
    HACCEL table = CreateGarageAccelerators();
    ACCEL keys[8] = {};
    // At most eight entries are copied; count is how many actually were, so the loop never reads
    // past the filled ones.
    const int count = CopyAcceleratorTableA(table, keys, 8);
    DestroyAcceleratorTable(table);
    // Matches on the key alone, without the modifier flags: 'Z' finds the Ctrl+Z entry. The first
    // match wins, and 0 comes back when no entry uses the key.
    for (int i = 0; i < count; ++i) {
        if (keys[i].key == key) return keys[i].cmd;
    }
    return 0;
}

// Files dropped on a window, as the shell hands them over.
HGLOBAL DroppedFiles(const std::vector<std::string>& paths) {
    // Starts at 1 for the empty string that ends the double-null list. For "a.zip" and "b" this
    // gives 1 + 6 + 2 = 9 wide characters.
    size_t characters = 1;
    for (const std::string& path : paths) characters += path.size() + 1;
    // GHND includes zero-initialising, so the final terminating null is already in place and the
    // loop below never writes it.
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + characters * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    // pFiles is the offset from the start of the DROPFILES header to the first name, which here
    // follows the header directly.
    drop->pFiles = sizeof(DROPFILES);
    // The names are written as wchar_t, and fWide tells the reader so.
    drop->fWide = TRUE;
    wchar_t* at = reinterpret_cast<wchar_t*>(drop + 1);
    for (const std::string& path : paths) {
        // Each byte of the path becomes the wide character of the same value, so only single-byte
        // paths come through unchanged.
        for (char c : path) *at++ = static_cast<wchar_t>(static_cast<unsigned char>(c));
        *at++ = L'\0';
    }
    // Returned unlocked, ready to go out as the WPARAM of WM_DROPFILES.
    GlobalUnlock(memory);
    return memory;
}

// Clears the three remembered values so that a folder, size or column widths stored by one test
// never reach the next; SetUp and TearDown both call it.
void ForgetSettings() {
    HKEY key = nullptr;
    // When the key cannot be opened there is nothing stored to forget, so the function simply
    // returns.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Rimsetter", 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    // Results are ignored: a value that was never written is as good as one deleted.
    for (const char* value : {"GameFolder", "WindowSize", "ColumnWidths"}) RegDeleteValueA(key, value);
    RegCloseKey(key);
}

// Each test gets a freshly written demo game in a scratch folder and a newly created garage
// window, with the recorders set so that unanswered questions change nothing.
class GarageWindow : public ::testing::Test {
protected:
    // The order matters: the demo folder must exist before any test opens it, and the recorders
    // are reset only after the window is created, so nothing left over from creation counts
    // against a test.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(WriteDemoFolder(dir.Path("demo"), demoSeed, error)) << error;
        // The trailing backslash is part of the expected status text, the remembered folder and
        // the preview's gameFolder.
        game = dir.Path("demo") + "\\game\\";
        form = std::make_unique<GarageForm>();
        ASSERT_TRUE(CreateShown(*form, garageWindowTitle));
        // Wide enough for the scratch folder's whole path in the status bar.
        SetWindowPos(form->window, nullptr, 0, 0, 1000, 500, SWP_NOMOVE | SWP_NOZORDER);
        // Discards any messages raised while the window was being created.
        TakeMessageTexts();
        AskedQuestions().clear();
        // Questions are answered No and three-way choices Cancel by default, so a test that asks
        // without setting an answer leaves the file alone.
        AnswerQuestions(false);
        AnswerChoices(Choice::cancel);
        previewCalls.clear();
        // No hook runs while a question is open unless a test sets one.
        WhileAsking() = nullptr;
        ForgetSettings();
    }

    // The window is destroyed before the form object that owns its controls, and the settings are
    // cleared afterwards, so whatever the run stored is gone too.
    void TearDown() override {
        DestroyApplicationWindow(*form);
        form.reset();
        ForgetSettings();
    }

    // The restore question naming `changed` (slot and car name).
    static std::string RestoreQuestionFor(const std::vector<std::pair<int, std::string>>& changed) {
        // Builds the expected text: the fixed head, then one line per pair, in the order given.
        // For example {{7, "X"}} ends in "taken out:\nslot 7: X".
        std::string question = "Put back GlobalB.lzc as it was before the first install?\n\nThese cars are taken out:";
        for (const auto& slot : changed) question += "\nslot " + std::to_string(slot.first) + ": " + slot.second;
        return question;
    }

    // Installs through the core, not the window, so the form learns of it only when it reads the
    // game again. A failed ASSERT here ends only this helper.
    void Install(const char* sample) {
        ASSERT_TRUE(InstallSample(game, Sample(sample)));
        // Drops the core's own messages so that later checks see only what the window says.
        TakeMessageTexts();
    }

    std::string Sample(const std::string& name) const { return dir.Path("demo") + "\\samples\\" + name; }
    // The game file's path inside the current game folder; every byte check reads from it.
    std::string DataPath() const { return GlobalDataPath(game); }

    // Installs two samples through the core: slots 3 and 7 change, and the backup is made.
    void InstallTwo() {
        // The first install is the one that makes the backup, so slot 3 is installed first and
        // slot 7 second.
        Install("slot03.u2car");
        Install("slot07.u2cfg");
    }

    // Cell texts of one column in the list's current display order, so after a sort they come out
    // sorted.
    std::vector<std::string> Column(int column) const {
        std::vector<std::string> texts;
        for (const auto& row : ListViewCells(form->listView->window)) texts.push_back(row[column]);
        return texts;
    }

    // Rows carry their slot number as data; every row holding that number gets selected.
    void SelectSlot(int32_t slot) {
        for (const auto& row : form->listView->rows) {
            if (row->GetData() == slot) row->Select();
        }
    }

    bool Enabled(const std::unique_ptr<Button>& button) const { return IsWindowEnabled(button->window) != FALSE; }
    // Only the grayed bit is tested. GetMenuState returns -1 for a missing item, which has that
    // bit set, so a missing item reads as disabled.
    bool MenuEnabled(HistoryCommand item) const {
        return (GetMenuState(GetMenu(form->window), static_cast<UINT>(item), MF_BYCOMMAND) & MF_GRAYED) == 0;
    }
    // The History menu's item, as a click sends it.
    void Choose(HistoryCommand item) {
        // A notification code of 0 and no control handle is how a menu click arrives; the
        // accelerator tests send 1 instead.
        SendMessageA(form->window, WM_COMMAND, MAKEWPARAM(static_cast<uint16_t>(item), 0), 0);
    }
    // Another program at work on the game file: `count` bytes from `at` turned over.
    void FlipBytes(size_t at, size_t count) {
        // XOR with 0xFF makes every byte surely differ from what it was. The range from at to at +
        // count must lie inside the file.
        Bytes data = ReadFileBytes(DataPath());
        for (size_t i = at; i < at + count; ++i) data[i] ^= 0xFF;
        WriteFileBytes(DataPath(), data);
    }
    // Part 0 holds the game folder or the hint, and part 1 the backup line.
    std::string Status(int part) const { return StatusText(form->statusBar->window, part); }

    // Reads through ReadGlobalData, so it works on either the game file or the backup. It uses
    // EXPECT rather than ASSERT because it returns a value.
    Bytes SlotBytes(const std::string& path, int32_t slot) const {
        PlainData data;
        EXPECT_TRUE(ReadGlobalData(path, data).Ok());
        // Each slot's record is CarConfig::size bytes long, starting at SlotPosition(slot).
        const uint8_t* at = data.bytes.get() + SlotPosition(slot);
        return Bytes(at, at + CarConfig::size);
    }

    // Scratch folder that holds the demo game and its samples; both paths above are built from it.
    ScratchDir dir;
    std::string game;
    // Held by pointer so one test can destroy it and create another, as the layout test does.
    std::unique_ptr<GarageForm> form;
};

TEST_F(GarageWindow, StartsWithItsControlsAndNothingToActOn) {
    EXPECT_EQ(WindowText(form->window), "Rimsetter Garage");
    const std::vector<IControl*> expected = {form->statusBar.get(),         form->listView.get(),
                                             form->chooseButton.get(),      form->installModsButton.get(),
                                             form->uninstallButton.get(),   form->exportButton.get(),
                                             form->openFolderButton.get(),  form->restoreButton.get()};
    // Order as well as membership is checked, since the expected list is compared whole.
    EXPECT_EQ(form->children, expected);
    const char* const titles[] = {"Slot", "Car name", "Model", "Path", "State"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ColumnTitle(form->listView->window, i), titles[i]);
    EXPECT_EQ(WindowText(form->chooseButton->window), "&Choose game folder");
    EXPECT_EQ(WindowText(form->installModsButton->window), "&Install mods...");
    EXPECT_EQ(WindowText(form->uninstallButton->window), "&Uninstall");
    EXPECT_EQ(WindowText(form->exportButton->window), "&Export...");
    EXPECT_EQ(WindowText(form->openFolderButton->window), "&Open game folder");
    EXPECT_EQ(WindowText(form->restoreButton->window), "&Restore original game");
    EXPECT_TRUE(Enabled(form->chooseButton));
    EXPECT_TRUE(Enabled(form->installModsButton));
    EXPECT_FALSE(Enabled(form->uninstallButton));
    EXPECT_FALSE(Enabled(form->exportButton));
    EXPECT_FALSE(Enabled(form->openFolderButton));
    EXPECT_FALSE(Enabled(form->restoreButton));
    // Every control except the status bar must be reachable with Tab.
    for (IControl* control : expected) {
        const bool tabStop = (GetWindowLongPtrA(control->window, GWL_STYLE) & WS_TABSTOP) != 0;
        EXPECT_EQ(tabStop, control != form->statusBar.get()) << control->className;
    }
    // An empty start says what to do, in a part that holds the whole hint, at the size
    // the program opens at and at the smallest.
    EXPECT_EQ(Status(0), "Choose the game folder (the one that holds GLOBAL) to see its cars");
    EXPECT_EQ(Status(1), "");
    // Width of the hint in the form's font, which the first status part must exceed at each size.
    const int hint = TextSize(form->font, chooseGameHint).cx;
    // Checked at the size the program opens at and at the minimum tracking size; at both, the text
    // must be the whole hint, not a shortened one.
    for (const SIZE size : {SIZE{720, 460}, SIZE{form->minTrackWidth, form->minTrackHeight}}) {
        SetWindowPos(form->window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        RECT part{};
        SendMessageA(form->statusBar->window, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&part));
        EXPECT_GT(part.right - part.left, hint) << size.cx;
        EXPECT_EQ(Status(0), chooseGameHint);
    }
}

TEST_F(GarageWindow, ListsTheCarsWithTheirStateAndEnablesWhatCanAct) {
    // No backup yet: no state, nothing to restore.
    form->OpenGameFolder(game);
    // One row per slot as soon as the game is read.
    EXPECT_EQ(form->listView->rows.size(), demoSlotCount);
    // Without a backup nothing tells an installed car from an original one, so every State cell
    // stays empty.
    EXPECT_EQ(Column(4), std::vector<std::string>(demoSlotCount, ""));
    EXPECT_EQ(Status(0), game);
    EXPECT_EQ(Status(1), "No backup yet: Rimsetter has not changed this game");
    EXPECT_FALSE(Enabled(form->restoreButton));

    InstallTwo();
    // The installs went through the core, so the folder is opened again to read them.
    form->OpenGameFolder(game);
    const auto cells = ListViewCells(form->listView->window);
    ASSERT_EQ(cells.size(), demoSlotCount);
    for (size_t slot = 0; slot < demoSlotCount; ++slot) {
        // Only the untouched slots are compared with the demo names, since slots 3 and 7 now hold
        // the samples' cars.
        const bool changed = slot == 3 || slot == 7;
        EXPECT_EQ(cells[slot][0], std::to_string(slot));
        EXPECT_EQ(cells[slot][4], slot == 3 ? "installed: slot03.u2car" : slot == 7 ? "installed: slot07.u2cfg" : "original")
            << slot;
        if (!changed) {
            EXPECT_EQ(cells[slot][1], DemoCarRecord(demoSeed, slot).carName()) << slot;
        }
    }
    EXPECT_EQ(Status(1), "Backup: GLOBAL\\GlobalB.lzc.bak");
    EXPECT_TRUE(Enabled(form->restoreButton));
    EXPECT_FALSE(Enabled(form->exportButton));

    SelectSlot(3);
    // Waits for the button to follow the new selection. Uninstall enables only on an installed
    // slot, while Export works on any selected slot, as slot 4 shows next.
    EXPECT_TRUE(WaitFor([&] { return Enabled(form->uninstallButton); }));
    EXPECT_TRUE(Enabled(form->exportButton));
    SelectSlot(4);
    EXPECT_TRUE(WaitFor([&] { return !Enabled(form->uninstallButton); }));
    EXPECT_TRUE(Enabled(form->exportButton));

    // Slots sort as numbers: descending on the second sort runs 39, ..., 10, 9, ..., 0.
    form->listView->SortByColumn(0);
    // The first call sorts ascending and the second flips it to descending. A text sort would
    // place "9" above "39"; the expected order, demoSlotCount - 1 - i, only holds for a numeric
    // one.
    form->listView->SortByColumn(0);
    const std::vector<std::string> slots = Column(0);
    for (size_t i = 0; i < demoSlotCount; ++i) EXPECT_EQ(slots[i], std::to_string(demoSlotCount - 1 - i));

    // A backup that is not a file is not trusted: no state, no restore, and the status
    // says so.
    std::filesystem::remove(GlobalDataBackupPath(game));
    // A folder now sits at the backup's path.
    std::filesystem::create_directory(GlobalDataBackupPath(game));
    form->OpenGameFolder(game);
    EXPECT_EQ(Column(4), std::vector<std::string>(demoSlotCount, ""));
    EXPECT_FALSE(Enabled(form->restoreButton));
    EXPECT_EQ(Status(1), "GLOBAL\\GlobalB.lzc.bak cannot be used: not a game file");
    // The problem shows only in the status bar, with no message box.
    EXPECT_TRUE(TakeMessageTexts().empty());

    // A folder without the game: refused with its reason; the game shown stays, with
    // its backup line.
    form->OpenGameFolder(dir.Path("demo") + "\\samples\\");
    // The refused folder does not replace the rows of the game already shown.
    EXPECT_EQ(form->listView->rows.size(), demoSlotCount);
    EXPECT_EQ(TakeMessageFirstLines(),
              std::vector<std::string>{"ERROR: Unable to process the file: " + dir.Path("demo") +
                                       "\\samples\\GLOBAL\\GlobalB.lzc"});
    EXPECT_EQ(Status(0), game);
    EXPECT_EQ(Status(1), "GLOBAL\\GlobalB.lzc.bak cannot be used: not a game file");
    // The failed open leaves the remembered folder at the game.
    EXPECT_EQ(RememberedGameFolder(), game);
}

TEST_F(GarageWindow, UninstallAndRestoreAskFirstAndNoChangesNothing) {
    InstallTwo();
    // Slot 3's record before any install, taken from the backup.
    const Bytes original3 = SlotBytes(GlobalDataBackupPath(game), 3);
    const Bytes installed7 = SlotBytes(DataPath(), 7);
    form->OpenGameFolder(game);
    SelectSlot(3);
    ASSERT_TRUE(WaitFor([&] { return Enabled(form->uninstallButton); }));
    // The names are read from the form, since these slots hold the samples' cars.
    const std::string carName = form->game.slots[3].record.carName();
    const std::string carName7 = form->game.slots[7].record.carName();
    const std::string originalName = DemoCarRecord(demoSeed, 3).carName();

    const Bytes before = ReadFileBytes(DataPath());
    // Both answers are still No: each handler asks and then leaves the file untouched, as the next
    // checks show.
    form->OnUninstallClicked();
    form->OnRestoreClicked();
    // Uninstall's question names the installed car and the original it puts back; restore's
    // question lists every changed slot.
    EXPECT_EQ(AskedQuestions(),
              (std::vector<std::string>{"Take " + carName + " out of slot 3 and put back " + originalName + "?",
                                        RestoreQuestionFor({{3, carName}, {7, carName7}})}));
    EXPECT_TRUE(ReadFileBytes(DataPath()) == before);
    EXPECT_TRUE(TakeMessageTexts().empty());

    AnswerQuestions(true);
    form->OnUninstallClicked();
    EXPECT_EQ(TakeMessageTexts(), std::vector<std::string>{"Uninstallation successful"});
    // Only slot 3 goes back; slot 7 keeps its installed car.
    EXPECT_TRUE(SlotBytes(DataPath(), 3) == original3);
    EXPECT_TRUE(SlotBytes(DataPath(), 7) == installed7);
    // Read again, with the same slot still selected: now original, so no uninstall.
    EXPECT_EQ(Column(4)[3], "original");
    EXPECT_EQ(Column(4)[7], "installed: slot07.u2cfg");
    EXPECT_FALSE(Enabled(form->uninstallButton));
    EXPECT_TRUE(Enabled(form->exportButton));

    AskedQuestions().clear();
    // Answers are still Yes. Slot 3 is original now, so the question lists slot 7 alone.
    form->OnRestoreClicked();
    EXPECT_EQ(AskedQuestions(), std::vector<std::string>{RestoreQuestionFor({{7, carName7}})});
    EXPECT_EQ(TakeMessageTexts(), std::vector<std::string>{"Original file restored: " + DataPath()});
    // The whole file is now byte for byte the backup.
    EXPECT_TRUE(ReadFileBytes(DataPath()) == ReadFileBytes(GlobalDataBackupPath(game)));
    EXPECT_EQ(Column(4), std::vector<std::string>(demoSlotCount, "original"));
    // The file is the backup's own bytes now: nothing left to restore.
    EXPECT_FALSE(Enabled(form->restoreButton));

    // Nothing installed: the question says so, and what the file becomes.
    AnswerQuestions(false);
    AskedQuestions().clear();
    form->OnRestoreClicked();
    EXPECT_EQ(AskedQuestions(),
              std::vector<std::string>{"Put back GlobalB.lzc as it was before the first install?\n\nNo car is "
                                       "installed: the file is put back byte for byte as it was."});
}

TEST_F(GarageWindow, AnAnswerGivenWhileTheGameChangedIsNotTaken) {
    Install("slot03.u2car");
    form->OpenGameFolder(game);
    AnswerQuestions(true);
    // The hook runs while the question is open and installs slot 7 behind the window's back. The
    // Yes that follows refers to a file that no longer exists.
    WhileAsking() = [&] { Install("slot07.u2cfg"); };
    form->OnRestoreClicked();
    // Cleared at once, so later questions run no install.
    WhileAsking() = nullptr;
    EXPECT_EQ(TakeMessageFirstLines(),
              std::vector<std::string>{"ERROR: The game changed while the question was open: " + DataPath()});
    // Nothing restored, and the list shows both cars now.
    EXPECT_EQ(Column(4)[3], "installed: slot03.u2car");
    EXPECT_EQ(Column(4)[7], "installed: slot07.u2cfg");
}

TEST_F(GarageWindow, RestoreOverAnotherProgramsWorkOffersBothWaysOutAndCancel) {
    // An immediately invoked lambda lets the name be const while the install and the read happen
    // first.
    const std::string carName3 = [&] {
        Install("slot03.u2car");
        form->OpenGameFolder(game);
        return form->game.slots[3].record.carName();
    }();
    // The backup's bytes, kept for the final whole-file comparison.
    const Bytes backup = ReadFileBytes(GlobalDataBackupPath(game));
    // Another program: 10 bytes before the slot table, and one byte of slot 5's record.
    FlipBytes(1000, 10);
    // One byte inside slot 5's record marks that slot as changed by another program.
    FlipBytes(static_cast<size_t>(SlotPosition(5)) + 100, 1);
    const Bytes changed = ReadFileBytes(DataPath());
    // Refresh reads the file again so the list and the status see the flipped bytes.
    form->Refresh();
    EXPECT_EQ(Column(4)[5], "changed by another program");
    EXPECT_EQ(Column(4)[3], "installed: slot03.u2car");
    // The 10 flipped bytes sit side by side, so they count as one range.
    EXPECT_EQ(Status(1), "Backup: GLOBAL\\GlobalB.lzc.bak; another program changed 10 bytes outside the car slots, "
                         "in 1 range");
    // The note widens the backup's part, never over the path's room at the smallest size.
    SetWindowPos(form->window, nullptr, 0, 0, form->minTrackWidth, form->minTrackHeight, SWP_NOMOVE | SWP_NOZORDER);
    RECT pathPart{};
    SendMessageA(form->statusBar->window, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&pathPart));
    // Even at the minimum width, the path's part keeps at least 150 pixels.
    EXPECT_GE(pathPart.right - pathPart.left, 150);
    // Back to the fixture's size, so the texts below are not shortened.
    SetWindowPos(form->window, nullptr, 0, 0, 1000, 500, SWP_NOMOVE | SWP_NOZORDER);
    const std::string question =
        "Put back GlobalB.lzc as it was before the first install?\n\nThese cars are taken out:\nslot 3: " + carName3 +
        "\nslot 5: " + form->game.slots[5].record.carName() +
        "\n\nAnother program changed the game file since the backup was made: 10 bytes outside the car slots, in 1 "
        "range and slot 5. Putting the whole backup back throws that away.\n\nYes: put the backup back anyway, the "
        "whole file.\nNo: put back only the cars, keeping the rest of the file.\nCancel: change nothing.";

    // Cancel writes nothing and shows no message.
    AnswerChoices(Choice::cancel);
    form->OnRestoreClicked();
    EXPECT_EQ(AskedQuestions(), std::vector<std::string>{question});
    EXPECT_TRUE(ReadFileBytes(DataPath()) == changed);
    EXPECT_TRUE(TakeMessageTexts().empty());

    // No: every changed slot goes back to the backup's car, the 10 bytes stay.
    AnswerChoices(Choice::no);
    form->OnRestoreClicked();
    EXPECT_EQ(TakeMessageTexts().size(), 1u);
    const Bytes kept = ReadFileBytes(DataPath());
    EXPECT_TRUE(SlotBytes(DataPath(), 3) == SlotBytes(GlobalDataBackupPath(game), 3));
    EXPECT_TRUE(SlotBytes(DataPath(), 5) == SlotBytes(GlobalDataBackupPath(game), 5));
    // Bytes 1000 to 1009 keep the flipped values.
    EXPECT_TRUE(Bytes(kept.begin() + 1000, kept.begin() + 1010) == Bytes(changed.begin() + 1000, changed.begin() + 1010));
    EXPECT_EQ(Column(4), std::vector<std::string>(demoSlotCount, "original"));

    // Yes: the whole backup, the 10 bytes too.
    AskedQuestions().clear();
    // Slot 5 is original again, but the 10 bytes still differ, so the three-way question comes
    // back.
    AnswerChoices(Choice::yes);
    form->OnRestoreClicked();
    ASSERT_EQ(AskedQuestions().size(), 1u);
    // A period follows "1 range" directly, so slot 5 is no longer mentioned among the changes.
    EXPECT_NE(AskedQuestions()[0].find("10 bytes outside the car slots, in 1 range."), std::string::npos);
    EXPECT_EQ(TakeMessageFirstLines(), std::vector<std::string>{"Original file restored: " + DataPath()});
    EXPECT_TRUE(ReadFileBytes(DataPath()) == backup);
    EXPECT_EQ(Status(1), "Backup: GLOBAL\\GlobalB.lzc.bak");
    // Put back to Cancel, the default that SetUp also sets.
    AnswerChoices(Choice::cancel);
}

TEST_F(GarageWindow, UndoNamesWhatItPutsBackAndLeavesAnotherProgramsSlotAlone) {
    InstallTwo();
    form->OpenGameFolder(game);
    // Two installs in the history make Undo available.
    EXPECT_TRUE(MenuEnabled(HistoryCommand::undo));
    const Bytes installed3 = SlotBytes(DataPath(), 3);

    // Ctrl+Z, answered No: the question names the step and the car put back.
    SendMessageA(form->window, WM_COMMAND, MAKEWPARAM(KeyCommand('Z'), 1), 0);
    ASSERT_EQ(AskedQuestions().size(), 1u);
    const std::string& question = AskedQuestions()[0];
    // rfind with position 0 matches only at the start, so this checks the question's opening.
    EXPECT_EQ(question.rfind("Take back the install of ", 0), 0u) << question;
    // Undo takes back the latest install, slot 7's, and puts back the demo car for slot 7.
    EXPECT_NE(question.find("?\n\nThese cars are put back:\nslot 7: " + DemoCarRecord(demoSeed, 7).carName()),
              std::string::npos)
        << question;
    // Answering No left slot 7 installed.
    EXPECT_TRUE(SlotBytes(DataPath(), 7) != SlotBytes(GlobalDataBackupPath(game), 7));

    AnswerQuestions(true);
    // With Yes, only the latest step is undone; slot 3 keeps its install.
    Choose(HistoryCommand::undo);
    ASSERT_EQ(TakeMessageFirstLines().size(), 1u);
    EXPECT_EQ(Column(4)[7], "original");
    EXPECT_EQ(Column(4)[3], "installed: slot03.u2car");
    EXPECT_TRUE(SlotBytes(DataPath(), 3) == installed3);

    // Slot 3 changed by another program since: refused with the reason, nothing asked.
    FlipBytes(static_cast<size_t>(SlotPosition(3)) + 100, 1);
    const Bytes before = ReadFileBytes(DataPath());
    AskedQuestions().clear();
    Choose(HistoryCommand::undo);
    // The refusal comes before any question is asked.
    EXPECT_TRUE(AskedQuestions().empty());
    const std::vector<std::string> messages = TakeMessageTexts();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("ERROR: Nothing was undone: " + DataPath() + "\n\nSlot 3 was changed by another program", 0),
              0u)
        << messages[0];
    EXPECT_TRUE(ReadFileBytes(DataPath()) == before);
}

TEST_F(GarageWindow, ReinstallHandsTheKeptCopiesOfTheMissingCarsToThePreview) {
    InstallTwo();
    form->OpenGameFolder(game);
    EXPECT_TRUE(MenuEnabled(HistoryCommand::reinstall));
    // Both cars are still installed, so nothing is missing and the preview is not called.
    Choose(HistoryCommand::reinstall);
    EXPECT_TRUE(previewCalls.empty());
    EXPECT_EQ(TakeMessageFirstLines(), std::vector<std::string>{"Nothing to reinstall"});

    // A restore takes both out; the mod files themselves are gone too.
    ASSERT_EQ(RestoreGame(game, true).kind, OutcomeKind::done);
    // With the mod files gone, the only way to reinstall is from copies the garage kept under
    // GLOBAL\Rimsetter.
    std::filesystem::remove(Sample("slot03.u2car"));
    std::filesystem::remove(Sample("slot07.u2cfg"));
    Choose(HistoryCommand::reinstall);
    ASSERT_EQ(previewCalls.size(), 1u);
    EXPECT_EQ(previewCalls[0].owner, form->window);
    EXPECT_EQ(previewCalls[0].gameFolder, game);
    ASSERT_EQ(previewCalls[0].mods.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const std::string& kept = previewCalls[0].mods[i];
        EXPECT_EQ(kept.rfind(game + "GLOBAL\\Rimsetter\\", 0), 0u) << kept;
        const LoadedConfig loaded = ReadCarConfig(kept);
        ASSERT_TRUE(loaded.record) << kept;
        // The kept copies come in install order: slot 3 first, then slot 7.
        EXPECT_EQ(loaded.slot, i == 0 ? 3 : 7);
    }
}

TEST_F(GarageWindow, AReplacedGameFileIsComparedWithNothingUntilMadeTheOriginal) {
    Install("slot03.u2car");
    form->OpenGameFolder(game);
    // While the backup fits the game file, making a new one is not offered.
    EXPECT_FALSE(MenuEnabled(HistoryCommand::newBackup));
    // A patch: the game file grows.
    Bytes data = ReadFileBytes(DataPath());
    // The game file grows by 4096 bytes, so the backup no longer matches it in size.
    data.resize(data.size() + 4096, 0x5A);
    WriteFileBytes(DataPath(), data);
    const Bytes oldBackup = ReadFileBytes(GlobalDataBackupPath(game));
    form->Refresh();
    // Against a backup of an older file no state can be given, and restore is disabled.
    EXPECT_EQ(Column(4), std::vector<std::string>(demoSlotCount, ""));
    EXPECT_EQ(Status(1), "GLOBAL\\GlobalB.lzc.bak is of an older game file: the game was replaced");
    EXPECT_FALSE(Enabled(form->restoreButton));
    EXPECT_TRUE(MenuEnabled(HistoryCommand::newBackup));

    // The default No answer leaves the old backup untouched.
    Choose(HistoryCommand::newBackup);
    ASSERT_EQ(AskedQuestions().size(), 1u);
    EXPECT_EQ(AskedQuestions()[0].rfind("Make GlobalB.lzc as it is now the original?\n\n", 0), 0u);
    EXPECT_TRUE(ReadFileBytes(GlobalDataBackupPath(game)) == oldBackup);

    AnswerQuestions(true);
    Choose(HistoryCommand::newBackup);
    EXPECT_EQ(TakeMessageFirstLines(), std::vector<std::string>{"New backup made: " + GlobalDataBackupPath(game)});
    EXPECT_TRUE(ReadFileBytes(GlobalDataBackupPath(game)) == data);
    // The old backup stays beside it, byte for byte.
    size_t keptOld = 0;
    // Apart from the new backup, exactly one other .bak file must exist, and it must hold the old
    // backup's bytes.
    for (const auto& entry : std::filesystem::directory_iterator(game + "GLOBAL")) {
        const std::string name = entry.path().filename().string();
        if (name != "GlobalB.lzc.bak" && name.size() > 4 && name.compare(name.size() - 4, 4, ".bak") == 0) {
            EXPECT_TRUE(ReadFileBytes(entry.path().string()) == oldBackup) << name;
            ++keptOld;
        }
    }
    EXPECT_EQ(keptOld, 1u);
    // The new backup is the file as it is, so every slot reads as original.
    EXPECT_EQ(Column(4), std::vector<std::string>(demoSlotCount, "original"));
    EXPECT_EQ(Status(1), "Backup: GLOBAL\\GlobalB.lzc.bak");
    EXPECT_FALSE(MenuEnabled(HistoryCommand::newBackup));
}

TEST_F(GarageWindow, ShowsTheSelectedCarsRowsInAWindowOfTheirOwn) {
    form->OpenGameFolder(game);
    SelectSlot(5);
    form->ShowSelectedProperties();
    // The properties window is created by the call and kept on the form.
    ASSERT_NE(form->propertiesWindow, nullptr);
    HWND popup = form->propertiesWindow->window;
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(popup) != FALSE; }));
    const CarConfig car = DemoCarRecord(demoSeed, 5);
    EXPECT_EQ(WindowText(popup), "Slot 5: " + car.carName());
    // Owned by the garage window, so it stays above it and goes away with it.
    EXPECT_EQ(GetWindow(popup, GW_OWNER), form->window);
    const std::vector<PropertyRow> rows = BuildPropertyRows(car, "");
    const auto cells = ListViewCells(form->propertiesWindow->listView->window);
    // The car's property rows fill exactly 12 lines.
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

TEST_F(GarageWindow, FollowsChangesMadeBehindItsBackAndKeepsWhatThePlayerSees) {
    form->OpenGameFolder(game);
    SelectSlot(3);
    form->ShowSelectedProperties();
    ASSERT_NE(form->propertiesWindow, nullptr);
    HWND popup = form->propertiesWindow->window;
    EXPECT_EQ(WindowText(popup), "Slot 3: " + DemoCarRecord(demoSeed, 3).carName());
    // Scrolls to the last row so that a nonzero top index shows whether the scroll position
    // survives the re-read.
    SendMessageA(form->listView->window, LVM_ENSUREVISIBLE, demoSlotCount - 1, FALSE);
    const LRESULT top = SendMessageA(form->listView->window, LVM_GETTOPINDEX, 0, 0);
    ASSERT_GT(top, 0);

    // Another program installs a car: the window, activated again, shows it.
    Install("slot03.u2car");
    // Activating the window again makes it read the game again; WaitFor allows for the read
    // arriving later.
    SendMessageA(form->window, WM_ACTIVATE, WA_ACTIVE, 0);
    ASSERT_TRUE(WaitFor([&] { return Column(4)[3] == "installed: slot03.u2car"; }));
    EXPECT_EQ(Status(1), "Backup: GLOBAL\\GlobalB.lzc.bak");
    // Slot 3 stays selected and the list stays scrolled where it was.
    EXPECT_TRUE(form->listView->rows[3]->IsSelected());
    EXPECT_EQ(SendMessageA(form->listView->window, LVM_GETTOPINDEX, 0, 0), top);
    // The changed row stands out; the others keep the list's own colour.
    EXPECT_NE(form->listView->rows[3]->GetBackColor(1), RGB(255, 255, 255));
    EXPECT_EQ(form->listView->rows[4]->GetBackColor(1), RGB(255, 255, 255));
    // The properties window shows the car in the slot now.
    EXPECT_EQ(WindowText(popup), "Slot 3: " + form->game.slots[3].record.carName());
    // Where it came from: the mod's creator, its file and when it went in.
    const auto origin = ListViewCells(form->propertiesWindow->listView->window);
    ASSERT_GE(origin.size(), 4u);
    EXPECT_EQ(origin[0], (std::vector<std::string>{"Created by", ReadCarConfig(Sample("slot03.u2car")).creatorText}));
    EXPECT_EQ(origin[1], (std::vector<std::string>{"Mod file", "slot03.u2car"}));
    EXPECT_EQ(origin[2][0], "Installed");
    // The install time cannot be known in advance, so only its length and final 'Z' are checked.
    EXPECT_EQ(origin[2][1].size(), 20u);
    EXPECT_EQ(origin[2][1].back(), 'Z');
    // The rows about the mod's origin come first, before the car's own property rows.
    EXPECT_EQ(origin[3][1], BuildPropertyRows(form->game.slots[3].record, "")[1].value);

    // F5 reads it again too.
    Install("slot07.u2cfg");
    // The command that F5's accelerator sends.
    SendMessageA(form->window, WM_COMMAND, MAKEWPARAM(KeyCommand(VK_F5), 1), 0);
    EXPECT_EQ(Column(4)[7], "installed: slot07.u2cfg");
    EXPECT_TRUE(form->listView->rows[3]->IsSelected());

    // Delete in the list on a changed row is Uninstall, with its question.
    SetFocus(form->listView->window);
    SendMessageA(form->window, WM_COMMAND, MAKEWPARAM(KeyCommand(VK_DELETE), 1), 0);
    EXPECT_EQ(AskedQuestions(), std::vector<std::string>{"Take " + form->game.slots[3].record.carName() +
                                                         " out of slot 3 and put back " +
                                                         DemoCarRecord(demoSeed, 3).carName() + "?"});
}

// The colour on screen at points of `item`'s cells away from their text: the top row
// of pixels at the left, the middle and the right of each cell in view.
std::vector<COLORREF> RowPixels(HWND list, int item, int columns) {
    // Repaints now and synchronously, so the pixels read below are the current drawing.
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT client{};
    GetClientRect(list, &client);
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(list);
    for (int column = 0; column < columns; ++column) {
        RECT cell{};
        // LVM_GETSUBITEMRECT takes the subitem index in top and the kind of rectangle in left.
        cell.top = column;
        // The first column's bounds are the whole row's.
        cell.left = column == 0 ? LVIR_LABEL : LVIR_BOUNDS;
        SendMessageA(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&cell));
        // Three points per cell: 2 pixels inside the left edge, the middle, and 3 pixels inside
        // the right edge. Points past the client area's right edge belong to columns scrolled out
        // of view and are skipped.
        for (LONG x : {cell.left + 2, (cell.left + cell.right) / 2, cell.right - 3}) {
            // One pixel below the cell's top edge, which is above where the text is drawn.
            if (x < client.right) pixels.push_back(GetPixel(dc, x, cell.top + 1));
        }
    }
    ReleaseDC(list, dc);
    return pixels;
}

TEST_F(GarageWindow, AChangedRowIsTintedWholeAndStaysSoAcrossRepaints) {
    Install("slot03.u2car");
    form->OpenGameFolder(game);
    SetForegroundWindow(form->window);
    HWND list = form->listView->window;
    // The tint the row is drawn with, which must differ from the list's white.
    const COLORREF tint = form->listView->rows[3]->rowColor;
    ASSERT_NE(tint, RGB(255, 255, 255));
    // The selection goes to slot 10, so slot 3's row is not drawn highlighted.
    SelectSlot(10);
    // Painted again and sorted: the tint goes with the row, every pixel of it, and its
    // neighbour (an original car) keeps the list's colour.
    for (const char* step : {"as shown", "painted again", "sorted"}) {
        if (std::string(step) == "sorted") form->listView->SortByColumn(1);
        const int position = form->listView->rows[3]->CurrentPosition();
        // Uses the row above, or the row below when slot 3 sits at the top.
        const int neighbour = position > 0 ? position - 1 : position + 1;
        SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(neighbour), FALSE);
        // The checked row is made visible last, so it is surely in view.
        SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(position), FALSE);
        const std::vector<COLORREF> pixels = RowPixels(list, position, 5);
        // With five columns and three points each, up to 15 pixels are read; at least 9 must be in
        // view.
        EXPECT_GE(pixels.size(), 9u) << step;
        EXPECT_EQ(pixels, std::vector<COLORREF>(pixels.size(), tint)) << step;
        for (COLORREF pixel : RowPixels(list, neighbour, 5)) EXPECT_NE(pixel, tint) << step;
    }
}

TEST_F(GarageWindow, DeleteOnARowWithNoInstalledCarSaysWhyNothingHappens) {
    // Selects the slot, focuses the list and sends Delete's command, then returns what the window
    // said.
    const auto pressDelete = [&](int32_t slot) {
        SelectSlot(slot);
        SetFocus(form->listView->window);
        SendMessageA(form->window, WM_COMMAND, MAKEWPARAM(KeyCommand(VK_DELETE), 1), 0);
        return TakeMessageTexts();
    };
    // No backup: nothing tells an installed car from the original.
    form->OpenGameFolder(game);
    const std::vector<std::string> unknown = pressDelete(4);
    ASSERT_EQ(unknown.size(), 1u);
    // The first line gives the slot, and the rest of the text gives the reason: there is no backup
    // yet.
    EXPECT_EQ(FirstLine(unknown[0]), "Nothing to uninstall in slot 4.");
    EXPECT_NE(unknown[0].find("No backup yet"), std::string::npos) << unknown[0];
    InstallTwo();
    // The window reads the game again, so slot 4 is now known to be original.
    form->Refresh();
    const Bytes before = ReadFileBytes(DataPath());
    EXPECT_EQ(pressDelete(4), std::vector<std::string>{"Nothing to uninstall in slot 4: it holds its original car, " +
                                                       DemoCarRecord(demoSeed, 4).carName() + "."});
    // Nothing was asked and nothing was written.
    EXPECT_TRUE(AskedQuestions().empty());
    EXPECT_TRUE(ReadFileBytes(DataPath()) == before);
}

BOOL CALLBACK CancelDialog(HWND window, LPARAM cancelled) {
    // "#32770" is the class of standard dialog boxes. Other and hidden windows are passed over,
    // and TRUE keeps the enumeration going.
    if (WindowClass(window) != "#32770" || !IsWindowVisible(window)) return TRUE;
    // Posted rather than sent, so the dialog closes from its own message loop.
    PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    *reinterpret_cast<bool*>(cancelled) = true;
    // FALSE stops the enumeration after the first dialog.
    return FALSE;
}

// Cancels the first dialog this thread shows, as the player would.
void CALLBACK CancelShownDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    bool cancelled = false;
    EnumThreadWindows(GetCurrentThreadId(), &CancelDialog, reinterpret_cast<LPARAM>(&cancelled));
    if (cancelled) KillTimer(nullptr, timer);
}

TEST_F(GarageWindow, ModsGivenBeforeAnyGameAreNotDroppedWithoutAWord) {
    // No game shown: the folder browser comes first, and the player cancels it.
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, &CancelShownDialog);
    form->InstallMods({Sample("slot03.u2car")});
    // Killed here as well, in case no dialog was ever found.
    KillTimer(nullptr, timer);
    EXPECT_EQ(TakeMessageFirstLines(), std::vector<std::string>{"No mod was installed: no game folder was chosen."});
    EXPECT_TRUE(previewCalls.empty());
    // The cancelled browser leaves the form without a game folder.
    EXPECT_TRUE(form->gameFolder.empty());
}

TEST_F(GarageWindow, KeepsItsSizeAndColumnWidthsForTheNextStart) {
    form->OpenGameFolder(game);
    SetWindowPos(form->window, nullptr, 0, 0, 830, 520, SWP_NOMOVE | SWP_NOZORDER);
    // Columns 1 and 3 are given widths that differ from their defaults.
    SendMessageA(form->listView->window, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(211, 0));
    SendMessageA(form->listView->window, LVM_SETCOLUMNWIDTH, 3, MAKELPARAM(97, 0));
    const auto widths = [](const GarageForm& shown) {
        std::vector<int> columns;
        for (int i = 0; i < 5; ++i) columns.push_back(ColumnWidth(shown.listView->window, i));
        return columns;
    };
    // The widths read back from the control, which is what must be remembered.
    const std::vector<int> left = widths(*form);
    // Copied before the form goes away, for the checks after the restart.
    const GarageLayout expected{830, 520, left};
    // Closing the window is what stores the size and widths, as the reads that follow show.
    SendMessageA(form->window, WM_CLOSE, 0, 0);
    EXPECT_EQ(RememberedLayout().width, 830);
    EXPECT_EQ(RememberedLayout().columnWidths, left);
    // Only the window is destroyed here; TearDown destroys the new form.
    DestroyApplicationWindow(*form);

    // Started again, it opens at that size with those widths, also after reading a game.
    form = std::make_unique<GarageForm>();
    ASSERT_TRUE(CreateShown(*form, garageWindowTitle));
    // Reading a game after the start must not reset the widths it opened with.
    form->OpenGameFolder(game);
    RECT box{};
    GetWindowRect(form->window, &box);
    EXPECT_EQ(box.right - box.left, expected.width);
    EXPECT_EQ(box.bottom - box.top, expected.height);
    EXPECT_EQ(widths(*form), expected.columnWidths);
    // A refresh must not reset them either.
    form->Refresh();
    EXPECT_EQ(widths(*form), expected.columnWidths);

    // Kept as text: what does not read as a length is left out.
    EXPECT_EQ(SplitLengths(JoinLengths({830, 520})), (std::vector<int>{830, 520}));
    // Reading stops at the first piece that is not a length: "12,x,-3,40" gives only 12, and the
    // 40 after the bad pieces is dropped too.
    EXPECT_EQ(SplitLengths("12,x,-3,40"), std::vector<int>{12});
    EXPECT_EQ(SplitLengths(""), std::vector<int>{});
}

using TitledWindows = std::vector<std::pair<HWND, std::string>>;

// Keeps the visible top-level windows that belong to other processes; returning TRUE lets
// EnumWindows go through all of them.
BOOL CALLBACK AddOtherProgramsWindow(HWND window, LPARAM into) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() && IsWindowVisible(window)) {
        reinterpret_cast<TitledWindows*>(into)->push_back({window, WindowText(window)});
    }
    return TRUE;
}

// Visible top-level windows of other processes, with their titles.
TitledWindows OtherProgramsWindows() {
    TitledWindows found;
    EnumWindows(&AddOtherProgramsWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

TEST_F(GarageWindow, OpenGameFolderShowsTheGameInExplorer) {
    form->OpenGameFolder(game);
    ASSERT_TRUE(Enabled(form->openFolderButton));
    // Sent the way a click arrives: the button's control id with BN_CLICKED, and the button's
    // handle.
    SendMessageA(form->window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(form->openFolderButton->window), BN_CLICKED),
                 reinterpret_cast<LPARAM>(form->openFolderButton->window));
    HWND explorer = nullptr;
    std::string seen;
    // Polls for up to 20000 ms for another program's window whose title contains "game", the last
    // folder of the demo game's path.
    EXPECT_TRUE(WaitFor(
        [&] {
            seen.clear();
            for (const auto& window : OtherProgramsWindows()) {
                // Collects every title seen, for the failure message.
                seen += "\"" + window.second + "\" ";
                if (window.second.find("game") != std::string::npos) explorer = window.first;
            }
            return explorer != nullptr;
        },
        20000))
        << "windows of other programs: " << seen;
    EXPECT_TRUE(TakeMessageTexts().empty());
    // Closes the window the click opened.
    if (explorer) PostMessageA(explorer, WM_CLOSE, 0, 0);
}

TEST_F(GarageWindow, TheSortedColumnShowsItsArrowAndKeepsItsOrderWhenReadAgain) {
    form->OpenGameFolder(game);
    HWND header = reinterpret_cast<HWND>(SendMessageA(form->listView->window, LVM_GETHEADER, 0, 0));
    const auto format = [&](int column) {
        HDITEMA item{};
        item.mask = HDI_FORMAT;
        SendMessageA(header, HDM_GETITEMA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
        // Only the sort-arrow flags are kept, so 0 means no arrow.
        return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
    };
    form->listView->SortByColumn(1);
    EXPECT_EQ(format(1), HDF_SORTUP);
    form->listView->SortByColumn(1);
    EXPECT_EQ(format(1), HDF_SORTDOWN);
    form->listView->SortByColumn(0);
    // Sorting by another column takes the arrow off the previous one.
    EXPECT_EQ(format(1), 0);
    EXPECT_EQ(format(0), HDF_SORTUP);
    form->listView->SortByColumn(0);
    const std::vector<std::string> order = Column(0);
    // A re-read keeps both the descending order and its arrow.
    form->Refresh();
    EXPECT_EQ(Column(0), order);
    EXPECT_EQ(format(0), HDF_SORTDOWN);
}

TEST_F(GarageWindow, FitsItsTextsWithNothingOverlappingAtTheMinimumSizeAtEveryDpi) {
    form->OpenGameFolder(game);
    // 96, 144 and 192 dpi are 100, 150 and 200 percent scaling.
    for (int dpi : {96, 144, 192}) {
        // The DPI is applied first, so the minimum size used next is the one for that DPI.
        form->ApplyDpi(dpi);
        SetWindowPos(form->window, nullptr, 0, 0, form->minTrackWidth, form->minTrackHeight,
                     SWP_NOMOVE | SWP_NOZORDER);
        std::vector<HWND> controls;
        for (IControl* child : form->children) controls.push_back(child->window);
        // An empty string means no control overlaps another and none is cut off.
        EXPECT_EQ(LayoutFault(form->window, controls, form->font), "") << dpi;
        for (const Button* button : {form->chooseButton.get(), form->installModsButton.get(),
                                     form->uninstallButton.get(), form->exportButton.get(),
                                     form->restoreButton.get()}) {
            EXPECT_EQ(ButtonTextOverflow(button->window, form->font), "") << dpi;
        }
        // The properties window holds every row and every whole value.
        SelectSlot(2);
        form->ShowSelectedProperties();
        HWND list = form->propertiesWindow->listView->window;
        RECT listArea{};
        GetClientRect(list, &listArea);
        // The two columns together must fit the list's width, so no value needs a horizontal
        // scroll.
        const int columns = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0) +
                                             SendMessageA(list, LVM_GETCOLUMNWIDTH, 1, 0));
        EXPECT_LE(columns, listArea.right) << dpi;
        EXPECT_GE(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0), 12) << dpi;
        // Destroyed on each pass so the next DPI opens a fresh properties window.
        DestroyWindow(form->propertiesWindow->window);
    }
    // A long path in the status bar loses its middle, not its ends.
    const std::string longPath = "C:\\Games\\" + std::string(120, 'x') + "\\Need for Speed Underground 2\\";
    const std::string fitted = FitPath(form->font, longPath, 200);
    EXPECT_NE(fitted.find("..."), std::string::npos) << fitted;
    EXPECT_LE(TextSize(form->font, fitted).cx, 200) << fitted;
    EXPECT_TRUE(ShowsPath(fitted, longPath)) << fitted;
    // A path that already fits comes back unchanged.
    EXPECT_EQ(FitPath(form->font, "C:\\Games\\", 200), "C:\\Games\\");
}

TEST_F(GarageWindow, StartsWithTheGameShownLastAndHandsModsToThePreview) {
    const std::string samples = dir.Path("demo") + "\\samples\\";
    // A remembered folder that no longer holds the game is not opened.
    RememberGameFolder(samples);
    form->Start(GarageArguments());
    EXPECT_TRUE(form->listView->rows.empty());
    EXPECT_EQ(Status(0), "Choose the game folder (the one that holds GLOBAL) to see its cars");
    EXPECT_TRUE(TakeMessageTexts().empty());
    RememberGameFolder(game);
    form->Start(GarageArguments());
    EXPECT_EQ(form->listView->rows.size(), demoSlotCount);
    EXPECT_EQ(Status(0), game);

    // Mods of the command line, then mods dropped on the window.
    const std::vector<std::string> mods = {Sample("slot03.u2car"), Sample("slot07.u2cfg")};
    // The folder without its trailing backslash; SplitGarageArguments gives it back with one.
    const std::string folder = game.substr(0, game.size() - 1);
    // The folder is picked out wherever it sits among the arguments, and the mods keep their order
    // around it.
    const GarageArguments arguments = SplitGarageArguments({mods[0], folder, mods[1]});
    EXPECT_EQ(arguments.gameFolder, game);
    EXPECT_EQ(arguments.mods, mods);
    // On a command line, "C:\dir\" reaches the program as C:\dir" because the backslash escapes
    // the closing quote; the trailing quote is read as the backslash it stands for.
    EXPECT_EQ(SplitGarageArguments({folder + "\""}).gameFolder, game);
    // Mod extensions are matched regardless of case.
    EXPECT_EQ(SplitGarageArguments({"CAR.U2CFG"}).mods, std::vector<std::string>{"CAR.U2CFG"});
    // Archives are mods too, told by their extension in any case.
    const std::vector<std::string> archives = {"Kestrel.ZIP", "pack.7z", "old.Rar", "mod.tar.gz"};
    EXPECT_EQ(SplitGarageArguments(archives).mods, archives);
    // Only the last extension counts, so a .u2cfg.bak file is not a mod.
    EXPECT_TRUE(SplitGarageArguments({"notes.txt", "CAR.U2CFG.bak"}).mods.empty());
    // Starting with mods hands them to the preview: the first recorded call.
    form->Start(arguments);
    // The drop is the second call; the dropped archive need not exist for the handover.
    SendMessageA(form->window, WM_DROPFILES, reinterpret_cast<WPARAM>(DroppedFiles({mods[1], samples + "pack.zip"})), 0);
    ASSERT_EQ(previewCalls.size(), 2u);
    for (const PreviewCall& call : previewCalls) {
        EXPECT_EQ(call.owner, form->window);
        EXPECT_EQ(call.gameFolder, game);
    }
    EXPECT_EQ(previewCalls[0].mods, mods);
    EXPECT_EQ(previewCalls[1].mods, (std::vector<std::string>{mods[1], samples + "pack.zip"}));
}

}  // namespace

// Defined outside the anonymous namespace, this is the InstallModsWithPreview the garage code
// calls in this test program. It records each call in previewCalls and returns false.
bool InstallModsWithPreview(HWND owner, const std::string& gameFolder, const std::vector<std::string>& modPaths) {
    previewCalls.push_back({owner, gameFolder, modPaths});
    return false;
}
