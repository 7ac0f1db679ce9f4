// The built garage program itself, started with a game folder on its command line as a
// desktop shortcut would start it: the folder opens at once, and the keyboard works
// the window (Tab between the controls, Alt and a button's letter, Enter on a row, Esc
// on the properties window). Closed like any window, it ends with exit code 0.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <memory>
#include <string>

#include "config/car_config_loader.h"
#include "install/car_installer.h"
#include "report/reported_operations.h"
#include "tests/e2e/program_session.h"
#include "tests/gui/gui_driver.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"
#include "tools/demo_game.h"

namespace {

std::string programPath;
std::string workDir;

// The window of the program's thread that has the keyboard focus.
HWND FocusOf(HWND mainWindow) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    GetGUIThreadInfo(GetWindowThreadProcessId(mainWindow, nullptr), &info);
    return info.hwndFocus;
}

// The program's visible properties window, or null.
HWND PropertiesWindowOf(HWND mainWindow) {
    HWND found = FindWindowA("WinAPIWrapperPopup", nullptr);
    return found && GetWindow(found, GW_OWNER) == mainWindow && IsWindowVisible(found) ? found : nullptr;
}

TEST(GarageProgram, OpensTheFolderOfItsCommandLineAndAnswersTheKeyboard) {
    std::string error;
    const std::string demo = WindowsPath(workDir + "/demo");
    std::filesystem::remove_all(demo);
    std::filesystem::create_directories(demo);
    ASSERT_TRUE(WriteDemoFolder(demo, 1, error)) << error;
    const std::string game = demo + "\\game\\";
    std::string creator;
    int32_t slot = 0;
    const std::unique_ptr<CarConfig> record = LoadCarConfig(demo + "\\samples\\slot03.u2car", creator, slot);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(InstallCarConfig(game, *record, slot));
    const std::vector<uint8_t> installed = ReadFileBytes(GlobalDataPath(game));

    // Quoted with its trailing backslash, as cmd passes a folder typed that way.
    ProgramSession program(programPath, "\"" + game + "\"");
    ASSERT_TRUE(program.Started());
    ASSERT_EQ(program.controls.size(), 8u);
    EXPECT_EQ(WindowText(program.mainWindow), "Rimsetter Garage");
    ASSERT_TRUE(program.WaitUntilIdle());
    EXPECT_EQ(SendMessageA(program.listView, LVM_GETITEMCOUNT, 0, 0), static_cast<LRESULT>(demoSlotCount));
    // Installed without a mod file to name, as the main window installs.
    EXPECT_EQ(ListViewText(program.listView, 3, 4), "installed");
    EXPECT_TRUE(ShowsPath(StatusText(program.statusBar, 0), game)) << StatusText(program.statusBar, 0);
    const HWND list = program.listView, choose = program.controls[2], installMods = program.controls[3],
               openFolder = program.controls[6], restore = program.controls[7];

    SetForegroundWindow(program.mainWindow);
    ASSERT_TRUE(WaitFor([&] { return FocusOf(program.mainWindow) == list; }));
    // Uninstall and Export... are disabled until a row is selected, so Tab passes them.
    PressKey(VK_TAB);
    EXPECT_TRUE(WaitFor([&] { return FocusOf(program.mainWindow) == choose; }));
    PressKey(VK_TAB);
    EXPECT_TRUE(WaitFor([&] { return FocusOf(program.mainWindow) == installMods; }));
    PressKey(VK_TAB);
    EXPECT_TRUE(WaitFor([&] { return FocusOf(program.mainWindow) == openFolder; }));
    PressKey(VK_TAB);
    EXPECT_TRUE(WaitFor([&] { return FocusOf(program.mainWindow) == restore; }));
    PressKeyWith(VK_SHIFT, VK_TAB);
    EXPECT_TRUE(WaitFor([&] { return FocusOf(program.mainWindow) == openFolder; }));
    PressKeyWith(VK_SHIFT, VK_TAB);
    EXPECT_TRUE(WaitFor([&] { return FocusOf(program.mainWindow) == installMods; }));

    // Alt+R asks the restore question; No leaves the game as it is.
    PressKeyWith(VK_MENU, 'R');
    HWND box = program.WaitForDialog();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), "Put back GlobalB.lzc as it was before the first install?\n\nThese cars are taken "
                                   "out:\nslot 3: " + record->carName());
    Click(DialogItem(box, IDNO));
    ASSERT_TRUE(program.WaitUntilIdle());
    EXPECT_TRUE(ReadFileBytes(GlobalDataPath(game)) == installed);
    // The focus is back on the button that was pressed.
    EXPECT_TRUE(WaitFor([&] { return FocusOf(program.mainWindow) == restore; }));

    // Enter on a selected row shows its properties; Esc closes them.
    SetForegroundWindow(program.mainWindow);
    for (int i = 0; i < 4; ++i) PressKeyWith(VK_SHIFT, VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return FocusOf(program.mainWindow) == list; }));
    SelectListRow(list, 3);
    PressKey(VK_RETURN);
    HWND properties = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (properties = PropertiesWindowOf(program.mainWindow)) != nullptr; }));
    EXPECT_EQ(WindowText(properties), "Slot 3: " + record->carName());
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(properties); }));
    EXPECT_EQ(program.Close(), 0);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: gui_garage_program_test PROGRAM WORK_DIR\n");
        return 2;
    }
    programPath = argv[1];
    workDir = argv[2];
    return RUN_ALL_TESTS();
}
