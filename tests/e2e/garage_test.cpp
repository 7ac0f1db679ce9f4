// The garage from outside, as a player would use it: the real folder browser, the
// real questions, message boxes and save dialog of rimsetter-garage.exe, and the game
// file on disk afterwards. A game with two installed cars: one taken out (the other
// stays), one exported and installed into a fresh copy of the game, then everything
// restored; No or Cancel at each question or dialog first, which must change nothing.
// Then two mods picked in the open-file dialog, one of them refused: the preview,
// cancelled, changes nothing; installed, only the ready mod's slot changes.
// And a game changed by rimsetter-cli.exe (RIMSETTER_CLI names it) while the garage
// is open: F5 and activation show the change, and the restore question names it.
// And the garage at 144 DPI, where every button holds its text.
// Screenshots of every step go to WORK_DIR/shots.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/car_config_loader.h"
#include "install/car_installer.h"
#include "install/slot_table.h"
#include "report/reported_operations.h"
#include "tests/e2e/program_session.h"
#include "tests/gui/gui_driver.h"
#include "tests/support/archive_fixtures.h"
#include "tests/support/child_process.h"
#include "tests/support/install_sample.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"
#include "tools/demo_game.h"
#include "ui/window_dpi.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

std::string programPath;
std::string workDir;  // a Unix path: the folder browser is walked along it
constexpr uint32_t demoSeed = 1;

std::string Windows(const std::string& unixPath) { return WindowsPath(unixPath); }

std::unique_ptr<CarConfig> Load(const std::string& path) {
    std::string creator;
    int32_t slot = 0;
    return LoadCarConfig(path, creator, slot);
}

// A copy of the packed demo game in `folder`; its Windows path with the separator.
std::string FreshGame(const std::string& folder) {
    fs::remove_all(Windows(folder));
    fs::create_directories(Windows(folder + "/GLOBAL"));
    fs::copy_file(Windows(workDir + "/demo/game/GLOBAL/GlobalB.lzc"), Windows(folder + "/GLOBAL/GlobalB.lzc"));
    return Windows(folder) + "\\";
}

Bytes Decoded(const std::string& path) {
    PlainData data;
    EXPECT_TRUE(ReadGlobalData(path, data).Ok()) << path;
    return data.bytes ? Bytes(data.bytes.get(), data.bytes.get() + data.size) : Bytes();
}

Bytes WithRecord(Bytes data, int32_t slot, const CarConfig& record) {
    std::memcpy(data.data() + SlotPosition(slot), record.bytes, CarConfig::size);
    return data;
}

// The window's child whose text is `text`, or null.
HWND ChildWithText(HWND parent, const std::string& text) {
    for (HWND child : ChildWindows(parent)) {
        if (WindowText(child) == text) return child;
    }
    return nullptr;
}

HWND TreeOf(HWND browser) {
    for (HWND child : ChildWindows(browser)) {
        if (WindowClass(child) == "SysTreeView32") return child;
    }
    return nullptr;
}

// The text of the item the folder browser has selected, once it has one.
// The browser selects a first item as it opens and only then the folder it was given:
// waits for `expected`, and gives what is selected after the wait.
std::string SelectedFolderName(HWND browser, const std::string& expected) {
    HWND tree = TreeOf(browser);
    if (!tree) return "(no tree)";
    std::string shown = "(nothing selected)";
    WaitFor([&] {
        const HTREEITEM selected = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
        if (selected) shown = TreeItemText(tree, selected);
        return shown == expected;
    });
    return shown;
}

// Selects the item named `name` among the tree's first two levels; false when there is none.
bool SelectTopItem(HWND browser, const std::string& name) {
    HWND tree = TreeOf(browser);
    if (!tree) return false;
    for (HTREEITEM root : TreeChildren(tree, nullptr)) {
        std::vector<HTREEITEM> items = {root};
        SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
        for (HTREEITEM child : TreeChildren(tree, root)) items.push_back(child);
        for (HTREEITEM item : items) {
            if (TreeItemText(tree, item) != name) continue;
            SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
            return true;
        }
    }
    return false;
}

// The system DPI of every program started while this lives (each reads it at its start).
class ScopedSystemDpi {
public:
    explicit ScopedSystemDpi(DWORD dpi) {
        RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key,
                        nullptr);
        DWORD size = sizeof previous;
        hadValue = RegQueryValueExA(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(&previous), &size) ==
                   ERROR_SUCCESS;
        RegSetValueExA(key, valueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
    }
    ~ScopedSystemDpi() {
        if (hadValue) {
            RegSetValueExA(key, valueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&previous), sizeof previous);
        } else {
            RegDeleteValueA(key, valueName);
        }
        RegCloseKey(key);
    }
    ScopedSystemDpi(const ScopedSystemDpi&) = delete;
    ScopedSystemDpi& operator=(const ScopedSystemDpi&) = delete;

private:
    static constexpr const char* valueName = "LogPixels";
    HKEY key = nullptr;
    DWORD previous = 0;
    bool hadValue = false;
};

class GarageSession : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(WriteDemoFolder(Windows(workDir + "/demo"), demoSeed, error)) << error;
        fs::create_directories(Windows(workDir + "/shots"));
        gameDir = workDir + "/garage/game";
        game = FreshGame(gameDir);
        original = ReadFileBytes(GlobalDataPath(game));
        for (const char* sample : {"slot03.u2car", "slot07.u2cfg"}) ASSERT_TRUE(InstallSample(game, Sample(sample)));
        TakeMessageTexts();
        program = std::make_unique<ProgramSession>(programPath);
        ASSERT_TRUE(program->Started());
        ASSERT_EQ(program->controls.size(), 8u);
    }

    std::string Sample(const std::string& name) const { return Windows(workDir + "/demo/samples/" + name); }
    HWND Button(size_t index) const { return program->controls[index]; }
    std::string State(int slot) const { return ListViewText(program->listView, slot, 4); }
    void Shot(const std::string& step) const { Screenshot(workDir + "/shots/garage_" + step + ".png"); }

    // The message box that must be up now: its text, after which it is closed with
    // `button`.
    std::string TakeMessageBox(const std::string& step, int button = IDOK) {
        HWND box = program->WaitForDialog();
        if (!box) return "(no message box)";
        // The garage's boxes carry its name, questions and messages alike.
        EXPECT_EQ(WindowText(box), "Rimsetter Garage") << step;
        return AnswerMessageBox(box, button, [&] { Shot(step); });
    }

    // The "Install mods" window once it is up, with a row per mod, and painted; null
    // after the wait.
    HWND WaitForPreview(size_t rows) const {
        HWND preview = nullptr;
        const bool shown = WaitFor([&] {
            preview = FindWindowA("WinAPIWrapperPopup", "Install mods");
            return preview && IsWindowVisible(preview) && IsWindowEnabled(preview) &&
                   ListViewCells(PreviewList(preview)).size() == rows;
        });
        if (!shown) return nullptr;
        UpdateWindow(preview);
        return preview;
    }

    // Install mods..., then `names` of the samples folder picked together in the
    // open-file dialog: the folder typed first, then the quoted names. The preview has
    // a row per name, or `rows` when an archive gives several.
    HWND PreviewThroughTheOpenDialog(const std::vector<std::string>& names, size_t rows = 0) {
        Click(Button(3));
        HWND open = program->WaitForDialog();
        if (!open) {
            ADD_FAILURE() << "Install mods... opened no dialog";
            return nullptr;
        }
        std::string trace;
        if (!AnswerOpenFile(open, Windows(workDir + "/demo/samples"), trace)) {
            ADD_FAILURE() << trace;
            return nullptr;
        }
        // The names are typed once the dialog lists the folder's files.
        const bool listed = WaitFor([&] {
            HWND files = ShellViewList(open);
            std::vector<std::string> shown;
            for (int i = 0; i < static_cast<int>(SendMessageA(files, LVM_GETITEMCOUNT, 0, 0)); ++i) {
                shown.push_back(ListViewText(files, i, 0));
            }
            return std::all_of(names.begin(), names.end(), [&](const std::string& name) {
                return std::find(shown.begin(), shown.end(), name) != shown.end();
            });
        });
        if (!listed) {
            ADD_FAILURE() << "the open-file dialog did not show the samples:\n" << DescribeChildren(open);
            return nullptr;
        }
        std::string quoted;
        for (const std::string& name : names) quoted += (quoted.empty() ? "\"" : " \"") + name + "\"";
        if (!AnswerOpenFile(open, quoted, trace)) {
            ADD_FAILURE() << trace;
            return nullptr;
        }
        const size_t wanted = rows ? rows : names.size();
        HWND preview = WaitForPreview(wanted);
        if (!preview) ADD_FAILURE() << "no \"Install mods\" window with " << wanted << " rows";
        return preview;
    }

    // The list of files in the open-file dialog's folder view.
    static HWND ShellViewList(HWND dialog) {
        for (HWND child : ChildWindows(dialog)) {
            if (WindowClass(child) != "SHELLDLL_DefView") continue;
            for (HWND list : ChildWindows(child)) {
                if (WindowClass(list) == WC_LISTVIEWA) return list;
            }
        }
        return nullptr;
    }

    static HWND PreviewList(HWND preview) {
        for (HWND child : ChildWindows(preview)) {
            if (WindowClass(child) == WC_LISTVIEWA) return child;
        }
        return nullptr;
    }

    // Presses `button`, which asks a question; answers it and returns its text.
    std::string Answer(HWND button, int answer, const std::string& step) {
        Click(button);
        return TakeMessageBox(step, answer);
    }

    std::string gameDir;
    std::string game;
    Bytes original;
    std::unique_ptr<ProgramSession> program;
};

TEST_F(GarageSession, UninstallExportAndRestoreThroughTheRealDialogs) {
    const size_t choose = 2, installMods = 3, uninstall = 4, exportButton = 5, restore = 7;
    const Bytes installed = ReadFileBytes(GlobalDataPath(game));
    const std::unique_ptr<CarConfig> car7 = Load(Sample("slot07.u2cfg"));
    ASSERT_NE(car7, nullptr);
    Shot("start");

    // The folder browser, cancelled, then answered.
    Click(Button(choose));
    HWND browser = program->WaitForDialog();
    ASSERT_NE(browser, nullptr);
    Cancel(browser);
    ASSERT_TRUE(program->WaitUntilIdle());
    EXPECT_EQ(SendMessageA(program->listView, LVM_GETITEMCOUNT, 0, 0), 0);
    Click(Button(choose));
    browser = program->WaitForDialog();
    ASSERT_NE(browser, nullptr);
    std::string trace;
    ASSERT_TRUE(AnswerFolderBrowser(browser, gameDir, trace)) << trace;
    ASSERT_TRUE(program->WaitUntilIdle());
    ASSERT_EQ(ListViewCells(program->listView).size(), demoSlotCount);
    EXPECT_EQ(State(3), "installed: slot03.u2car");
    EXPECT_EQ(State(7), "installed: slot07.u2cfg");
    EXPECT_EQ(State(4), "original");
    EXPECT_TRUE(ShowsPath(StatusText(program->statusBar, 0), game)) << StatusText(program->statusBar, 0);
    EXPECT_EQ(StatusText(program->statusBar, 1), "Backup: GLOBAL\\GlobalB.lzc.bak");
    Shot("list");

    // Opened again, the browser stands at the game shown. A folder that is no game, and
    // an item that is no folder on disk, are answered with why, and the browser opens
    // again where the player was; GLOBAL itself stands for the game above it.
    Click(Button(choose));
    browser = program->WaitForDialog();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(SelectedFolderName(browser, "game"), "game");
    ASSERT_TRUE(AnswerFolderBrowser(browser, workDir + "/demo/samples", trace)) << trace;
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(browser); }));
    const std::string samples = Windows(workDir + "/demo/samples") + "\\";
    EXPECT_EQ(TakeMessageBox("not_a_game"), "No game in " + samples + ": it holds no GLOBAL\\GlobalB.lzc.\n\n"
                                            "Choose the game's own folder, the one that holds GLOBAL.");
    browser = program->WaitForDialog();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(SelectedFolderName(browser, "samples"), "samples");
    ASSERT_TRUE(SelectTopItem(browser, "My Computer"));
    Click(DialogItem(browser, IDOK));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(browser); }));
    EXPECT_EQ(TakeMessageBox("not_on_disk"),
              "That is not a folder on disk.\n\nChoose the game's own folder, the one that holds GLOBAL.");
    browser = program->WaitForDialog();
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(AnswerFolderBrowser(browser, gameDir + "/GLOBAL", trace)) << trace;
    ASSERT_TRUE(program->WaitUntilIdle());
    EXPECT_TRUE(ShowsPath(StatusText(program->statusBar, 0), game)) << StatusText(program->statusBar, 0);
    EXPECT_EQ(ListViewCells(program->listView).size(), demoSlotCount);

    // Install mods...: the open-file dialog for several car mods, cancelled.
    Click(Button(installMods));
    HWND open = program->WaitForDialog();
    ASSERT_NE(open, nullptr);
    HWND fileType = DialogDescendant(open, 0x470);
    ASSERT_NE(fileType, nullptr) << DescribeChildren(open);
    // Two filters: "Car mods (*.u2car;*.u2cfg;*.zip;*.7z;*.rar)" first, then all files (their
    // texts are not readable from here).
    EXPECT_EQ(SendMessageA(fileType, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageA(fileType, CB_GETLBTEXTLEN, 0, 0),
              static_cast<LRESULT>(std::strlen("Car mods (*.u2car;*.u2cfg;*.zip;*.7z;*.rar)")));
    EXPECT_EQ(SendMessageA(fileType, CB_GETLBTEXTLEN, 1, 0), static_cast<LRESULT>(std::strlen("All files (*.*)")));
    Shot("install_mods_dialog");
    Cancel(open);
    ASSERT_TRUE(program->WaitUntilIdle());
    EXPECT_TRUE(ReadFileBytes(GlobalDataPath(game)) == installed);

    // Uninstall slot 3: No first, then Yes. Slot 7 keeps its car.
    SelectListRow(program->listView, 3);
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(Button(uninstall)) != FALSE; }));
    const std::string question = "Take " + ListViewText(program->listView, 3, 1) + " out of slot 3 and put back " +
                                 DemoCarRecord(demoSeed, 3).carName() + "?";
    EXPECT_EQ(Answer(Button(uninstall), IDNO, "uninstall_question"), question);
    ASSERT_TRUE(program->WaitUntilIdle());
    EXPECT_TRUE(ReadFileBytes(GlobalDataPath(game)) == installed);
    EXPECT_EQ(Answer(Button(uninstall), IDYES, "uninstall_yes"), question);
    EXPECT_EQ(TakeMessageBox("uninstalled"), "Uninstallation successful");
    ASSERT_TRUE(program->WaitUntilIdle());
    EXPECT_TRUE(Decoded(GlobalDataPath(game)) == WithRecord(BuildDemoGlobalData(demoSeed), 7, *car7));
    EXPECT_EQ(State(3), "original");
    EXPECT_EQ(State(7), "installed: slot07.u2cfg");

    // Export slot 7: the save dialog cancelled, then answered.
    const std::string exported = Windows(workDir + "/garage/orchid.u2car");
    fs::remove(exported);
    SelectListRow(program->listView, 7);
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(Button(exportButton)) != FALSE; }));
    Click(Button(exportButton));
    HWND save = program->WaitForDialog();
    ASSERT_NE(save, nullptr);
    Shot("save_dialog");
    Cancel(save);
    ASSERT_TRUE(program->WaitUntilIdle());
    EXPECT_FALSE(fs::exists(exported));
    Click(Button(exportButton));
    save = program->WaitForDialog();
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(AnswerOpenFile(save, exported, trace)) << trace;
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(save); }));
    EXPECT_EQ(TakeMessageBox("exported"), "Export successful: " + exported);
    ASSERT_TRUE(program->WaitUntilIdle());
    // Installed into a fresh copy of the game, the export gives what the sample gave.
    const std::unique_ptr<CarConfig> export7 = Load(exported);
    ASSERT_NE(export7, nullptr);
    const std::string fresh = FreshGame(workDir + "/garage/fresh");
    ASSERT_TRUE(InstallCarConfig(fresh, *export7, 7));
    EXPECT_TRUE(Decoded(GlobalDataPath(fresh)) == WithRecord(BuildDemoGlobalData(demoSeed), 7, *car7));

    // Restore: No, then Yes; the file is the original again, byte for byte.
    const std::string restoreQuestion =
        "Put back GlobalB.lzc as it was before the first install?\n\nThese cars are taken out:\nslot 7: " +
        car7->carName();
    const Bytes beforeRestore = ReadFileBytes(GlobalDataPath(game));
    EXPECT_EQ(Answer(Button(restore), IDNO, "restore_question"), restoreQuestion);
    ASSERT_TRUE(program->WaitUntilIdle());
    EXPECT_TRUE(ReadFileBytes(GlobalDataPath(game)) == beforeRestore);
    EXPECT_EQ(Answer(Button(restore), IDYES, "restore_yes"), restoreQuestion);
    EXPECT_EQ(TakeMessageBox("restored"), "Original file restored: " + GlobalDataPath(game));
    ASSERT_TRUE(program->WaitUntilIdle());
    EXPECT_TRUE(ReadFileBytes(GlobalDataPath(game)) == original);
    EXPECT_EQ(State(7), "original");
    Shot("after_restore");

    // Two mods picked at once, one for a slot holding another car: Cancel first, then
    // Install, which writes the ready one alone.
    const std::unique_ptr<CarConfig> car3 = Load(Sample("slot03.u2car"));
    ASSERT_NE(car3, nullptr);
    const std::vector<std::string> mods = {"slot03.u2car", "other_car.u2car"};
    const Bytes beforeMods = Decoded(GlobalDataPath(game));
    HWND preview = PreviewThroughTheOpenDialog(mods);
    ASSERT_NE(preview, nullptr);
    // Slot and "Result" of each row: the other car is refused for slot 5.
    for (const std::vector<std::string>& row : ListViewCells(PreviewList(preview))) {
        ASSERT_EQ(row.size(), 6u);
        EXPECT_EQ(row[5].rfind(row[0] == "3" ? "ready" : "refused: Slot 5 holds", 0), 0u) << row[0] << ": " << row[5];
    }
    Shot("preview");
    Click(ChildWithText(preview, "Cancel"));
    ASSERT_TRUE(program->WaitUntilIdle());
    EXPECT_TRUE(ReadFileBytes(GlobalDataPath(game)) == original);
    preview = PreviewThroughTheOpenDialog(mods);
    ASSERT_NE(preview, nullptr);
    Click(ChildWithText(preview, "&Install"));
    const std::string done = TakeMessageBox("installed_from_preview");
    EXPECT_EQ(done.substr(0, done.find('\n')), "Installation successful") << done;
    ASSERT_TRUE(program->WaitUntilIdle());
    EXPECT_TRUE(Decoded(GlobalDataPath(game)) == WithRecord(beforeMods, 3, *car3));
    EXPECT_EQ(State(3), "installed: slot03.u2car");
    EXPECT_EQ(program->Close(), 0);
}

// Another program's bytes in the file: the real Yes/No/Cancel box, then Ctrl+Z takes
// back what the chosen way out did.
TEST_F(GarageSession, RestoreOverAnotherProgramsWorkAsksThreeWaysAndCtrlZTakesItBack) {
    program = std::make_unique<ProgramSession>(programPath, "\"" + game + "\"");
    ASSERT_TRUE(program->Started());
    ASSERT_TRUE(program->WaitUntilIdle());
    Bytes changed = ReadFileBytes(GlobalDataPath(game));
    for (size_t at = 1000; at < 1010; ++at) changed[at] ^= 0xFF;
    WriteFileBytes(GlobalDataPath(game), changed);
    SetForegroundWindow(program->mainWindow);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == program->mainWindow; }));
    PressKey(VK_F5);
    ASSERT_TRUE(program->WaitUntilIdle());

    const std::string question = Answer(Button(7), IDCANCEL, "restore_three_ways");
    for (const char* named : {"10 bytes outside the car slots", "Yes: put the backup back anyway",
                              "No: put back only the cars", "Cancel: change nothing"}) {
        EXPECT_NE(question.find(named), std::string::npos) << named << " in " << question;
    }
    ASSERT_TRUE(program->WaitUntilIdle());
    EXPECT_TRUE(ReadFileBytes(GlobalDataPath(game)) == changed);

    EXPECT_EQ(Answer(Button(7), IDNO, "restore_only_the_cars"), question);
    TakeMessageBox("cars_put_back");
    ASSERT_TRUE(program->WaitUntilIdle());
    Bytes carsOnly = changed;
    const Bytes backup = Decoded(GlobalDataBackupPath(game));
    for (const int32_t slot : {3, 7}) {
        const size_t at = static_cast<size_t>(SlotPosition(slot));
        std::copy(backup.begin() + at, backup.begin() + at + CarConfig::size, carsOnly.begin() + at);
    }
    EXPECT_TRUE(ReadFileBytes(GlobalDataPath(game)) == carsOnly);
    EXPECT_EQ(State(3), "original");

    SetForegroundWindow(program->mainWindow);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == program->mainWindow; }));
    PressKeyWith(VK_CONTROL, 'Z');
    const std::string undo = TakeMessageBox("undo_question", IDYES);
    EXPECT_EQ(undo.rfind("Take back the ", 0), 0u) << undo;
    EXPECT_NE(undo.find("These cars are put back:\nslot 3: "), std::string::npos) << undo;
    const std::string undone = TakeMessageBox("undone");
    EXPECT_EQ(undone.rfind("Undo successful", 0), 0u) << undone;
    ASSERT_TRUE(program->WaitUntilIdle());
    EXPECT_TRUE(ReadFileBytes(GlobalDataPath(game)) == changed);
    EXPECT_EQ(State(5), "original");
    EXPECT_EQ(State(3).rfind("installed", 0), 0u) << State(3);
    EXPECT_EQ(program->Close(), 0);
}

TEST_F(GarageSession, CarsInstalledByTheCommandLineShowAfterF5AndActivationAndTheRestoreQuestionNamesThem) {
    const char* cli = std::getenv("RIMSETTER_CLI");
    ASSERT_NE(cli, nullptr);
    const std::string freshDir = workDir + "/garage/watched";
    const std::string fresh = FreshGame(freshDir);
    program = std::make_unique<ProgramSession>(programPath, "\"" + fresh + "\"");
    ASSERT_TRUE(program->Started());
    ASSERT_TRUE(program->WaitUntilIdle());
    ASSERT_EQ(ListViewCells(program->listView).size(), demoSlotCount);
    SelectListRow(program->listView, 10);
    const auto install = [&](const char* sample) {
        const ChildResult result = RunChild(Windows(cli), {"install", Sample(sample), fresh}, Windows(workDir + "/garage"));
        EXPECT_EQ(result.exitCode, 0) << result.err;
    };

    // F5 reads the game again.
    install("slot03.u2car");
    SetForegroundWindow(program->mainWindow);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == program->mainWindow; }));
    PressKey(VK_F5);
    EXPECT_TRUE(WaitFor([&] { return State(3) == "installed: slot03.u2car"; }));
    EXPECT_EQ(State(7), "original");
    Shot("after_f5");

    // So does coming back to the window after another one had the keyboard.
    HWND other = CreateWindowExA(0, "STATIC", "driver", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    SetForegroundWindow(other);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == other; }));
    install("slot07.u2cfg");
    SetForegroundWindow(program->mainWindow);
    EXPECT_TRUE(WaitFor([&] { return State(7) == "installed: slot07.u2cfg"; }));
    DestroyWindow(other);
    // The row selected before stays selected.
    EXPECT_EQ(SendMessageA(program->listView, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 10);
    Shot("after_activation");

    const std::string question = "Put back GlobalB.lzc as it was before the first install?\n\nThese cars are taken "
                                 "out:\nslot 3: " + ListViewText(program->listView, 3, 1) + "\nslot 7: " +
                                 ListViewText(program->listView, 7, 1);
    EXPECT_EQ(Answer(program->controls[7], IDNO, "restore_names_them"), question);
    ASSERT_TRUE(program->WaitUntilIdle());
    EXPECT_EQ(program->Close(), 0);
}

// A mod as the player downloaded it: the open-file dialog lists the archive, the
// preview has a row per car in it, and the command line takes it the same way.
TEST_F(GarageSession, AnArchiveGoesThroughTheOpenDialogAndTheCommandLine) {
    const std::string archive = Sample("Kestrel pack.zip");
    WriteFileBytes(archive, WriteArchive(ArchiveKind::zipDeflated,
                                         {{"readme.txt", Bytes(40, 'r')},
                                          {"Cars/slot03.u2car", ReadFileBytes(Sample("slot03.u2car"))},
                                          {"Cars/SLOT07.U2CFG", ReadFileBytes(Sample("slot07.u2cfg"))}}));
    const auto expectRows = [](HWND preview) {
        const auto cells = ListViewCells(PreviewList(preview));
        ASSERT_EQ(cells.size(), 2u);
        EXPECT_EQ(cells[0][0], "3");
        EXPECT_EQ(cells[1][0], "7");
        EXPECT_EQ(cells[0][5], "ready");
        EXPECT_EQ(cells[1][5], "ready");
    };
    // The garage shows the game first: mods picked without one ask for it.
    program.reset();
    program = std::make_unique<ProgramSession>(programPath, "\"" + Windows(gameDir) + "\"");
    ASSERT_TRUE(program->Started());
    ASSERT_TRUE(program->WaitUntilIdle());
    HWND preview = PreviewThroughTheOpenDialog({"Kestrel pack.zip"}, 2);
    ASSERT_NE(preview, nullptr);
    expectRows(preview);
    Shot("archive_preview");
    Click(ChildWithText(preview, "Cancel"));
    ASSERT_TRUE(program->WaitUntilIdle());
    EXPECT_EQ(program->Close(), 0);

    program = std::make_unique<ProgramSession>(programPath, "\"" + Windows(gameDir) + "\" \"" + archive + "\"");
    ASSERT_TRUE(program->Started());
    preview = WaitForPreview(2);
    ASSERT_NE(preview, nullptr);
    expectRows(preview);
    Click(ChildWithText(preview, "Cancel"));
    ASSERT_TRUE(program->WaitUntilIdle());
    EXPECT_EQ(program->Close(), 0);
}

TEST_F(GarageSession, At144DpiEveryButtonHoldsItsText) {
    program.reset();
    const ScopedSystemDpi dpi(144);
    // Started with a mod, the garage opens its preview at once.
    // No backslash before a closing quote, which would escape it.
    const std::vector<std::string> mods = {"slot07.u2cfg", "other_car.u2car", "slot03.u2car", "broken.u2car"};
    std::string arguments = "\"" + Windows(gameDir) + "\"";
    for (const std::string& mod : mods) arguments += " \"" + Sample(mod) + "\"";
    program = std::make_unique<ProgramSession>(programPath, arguments);
    ASSERT_TRUE(program->Started());
    // Measured in the font at 144 DPI: a garage left at 96 has buttons too narrow for it.
    const HFONT font = CreateMessageFont(144);
    HWND preview = WaitForPreview(mods.size());
    ASSERT_NE(preview, nullptr);
    for (const char* text : {"&Install", "Cancel"}) {
        HWND button = ChildWithText(preview, text);
        ASSERT_NE(button, nullptr) << text;
        EXPECT_EQ(ButtonTextOverflow(button, font), "");
    }
    // Centred on the garage as far as the screen allows, room for five rows, and every
    // row's whole text (its file and its reason) under the picture.
    RECT garage{}, shown{}, work{};
    GetWindowRect(program->mainWindow, &garage);
    GetWindowRect(preview, &shown);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const auto centred = [](LONG low, LONG high, LONG size, LONG workLow, LONG workHigh) {
        return std::clamp((low + high - size) / 2, workLow, std::max(workLow, workHigh - size));
    };
    EXPECT_NEAR(shown.left, centred(garage.left, garage.right, shown.right - shown.left, work.left, work.right), 1);
    EXPECT_NEAR(shown.top, centred(garage.top, garage.bottom, shown.bottom - shown.top, work.top, work.bottom), 1);
    const HWND list = PreviewList(preview);
    EXPECT_GE(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0), 5);
    HWND detail = nullptr;
    for (HWND child : ChildWindows(preview)) {
        if (WindowClass(child) == "Static") detail = child;
    }
    ASSERT_NE(detail, nullptr);
    for (int row = 0; row < static_cast<int>(mods.size()); ++row) {
        SelectListRow(list, row);
        ASSERT_TRUE(WaitFor([&] { return WindowText(detail).find(mods[static_cast<size_t>(row)]) != std::string::npos; }));
        const std::string text = WindowText(detail);
        RECT room{};
        GetClientRect(detail, &room);
        HDC dc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(dc, font);
        RECT needed{0, 0, room.right, 0};
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &needed,
                  DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        EXPECT_LE(needed.bottom, room.bottom) << text;
        // The result column holds its whole text, the reason of a refused row included.
        EXPECT_LE(TextSize(font, ListViewText(list, row, 5)).cx, ColumnWidth(list, 5)) << ListViewText(list, row, 5);
    }
    Shot("preview_144dpi");
    Click(ChildWithText(preview, "Cancel"));
    ASSERT_TRUE(program->WaitUntilIdle());
    // Bigger than the virtual screen at this DPI: fitted to it, as a player would.
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    SetWindowPos(program->mainWindow, nullptr, 0, 0, width, height, SWP_NOZORDER);
    ASSERT_TRUE(WaitFor([&] {
        RECT box{};
        GetWindowRect(program->mainWindow, &box);
        return box.left == 0 && box.top == 0;
    }));
    ASSERT_TRUE(program->WaitUntilIdle());
    EXPECT_TRUE(ShowsPath(StatusText(program->statusBar, 0), game)) << StatusText(program->statusBar, 0);
    UpdateWindow(program->mainWindow);
    for (size_t button = 2; button < program->controls.size(); ++button) {
        EXPECT_EQ(ButtonTextOverflow(Button(button), font), "");
    }
    Shot("list_144dpi");
    DeleteObject(font);
    EXPECT_EQ(program->Close(), 0);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: e2e_garage_test PROGRAM WORK_DIR\n");
        return 2;
    }
    programPath = argv[1];
    workDir = argv[2];
    return RUN_ALL_TESTS();
}
