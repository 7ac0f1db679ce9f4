// The whole flow from outside the program, as a person would use it: the real open-file
// dialog, folder browser and message boxes of the real program under wine64, and the
// game file on disk afterwards. Screenshots of every step go to WORK_DIR/shots.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "config/car_config_loader.h"
#include "config/property_rows.h"
#include "install/car_installer.h"
#include "install/slot_table.h"
#include "report/reported_operations.h"
#include "tests/e2e/program_session.h"
#include "tests/gui/gui_driver.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"
#include "tools/demo_game.h"

namespace fs = std::filesystem;

namespace {

std::string programPath;
std::string workDir;  // a Unix path: the folder browser is walked along it
constexpr uint32_t demoSeed = 1;

std::string DemoDir() { return workDir + "/demo"; }
std::string SamplePath(const std::string& name) { return WindowsPath(DemoDir() + "/samples/" + name); }

class OpenAndInstall : public ::testing::Test {
protected:
    // Written anew every run: a folder left by an older generator would not match
    // BuildDemoGlobalData below.
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(WriteDemoFolder(WindowsPath(DemoDir()), demoSeed, error)) << error;
    }

    void SetUp() override {
        name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        gameDir = workDir + "/" + name + "/game";
        fs::remove_all(WindowsPath(workDir + "/" + name));
        fs::create_directories(WindowsPath(gameDir + "/GLOBAL"));
        fs::copy_file(WindowsPath(DemoDir() + "/game/GLOBAL/GlobalB.lzc"), DataPath());
        fs::create_directories(WindowsPath(workDir + "/shots"));
        originalFile = ReadFileBytes(DataPath());
        program = std::make_unique<ProgramSession>(programPath);
        ASSERT_TRUE(program->Started());
    }

    std::string DataPath() const { return WindowsPath(gameDir) + "\\GLOBAL\\GlobalB.lzc"; }

    void Shot(const std::string& step) const { Screenshot(workDir + "/shots/" + name + "_" + step + ".png"); }

    // Clicks "Select configuration file" and answers the open-file dialog with `path`.
    void OpenThroughDialog(const std::string& path) {
        Click(program->selectButton);
        HWND dialog = program->WaitForDialog();
        ASSERT_NE(dialog, nullptr);
        Shot("open_dialog");
        std::string trace;
        ASSERT_TRUE(AnswerOpenFile(dialog, path, trace)) << trace;
        ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(dialog); }));
    }

    // Clicks "Install" and picks the test's game folder in the folder browser.
    void InstallThroughDialog() {
        Click(program->installButton);
        HWND dialog = program->WaitForDialog();
        ASSERT_NE(dialog, nullptr);
        Shot("folder_browser");
        std::string trace;
        ASSERT_TRUE(AnswerFolderBrowser(dialog, gameDir, trace)) << trace;
        ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(dialog); }));
    }

    // The message box that must be up now: its text, after which it is closed with OK.
    std::string TakeMessageBox(const std::string& step) {
        HWND box = program->WaitForDialog();
        if (!box) return "(no message box)";
        // The main window's boxes keep their empty caption.
        EXPECT_EQ(WindowText(box), "") << step;
        return AnswerMessageBox(box, IDOK, [&] { Shot(step); });
    }

    void ExpectRowsOf(const std::string& path) {
        std::string creator;
        int32_t slot = 0;
        const std::unique_ptr<CarConfig> record = LoadCarConfig(path, creator, slot);
        ASSERT_NE(record, nullptr);
        const std::vector<PropertyRow> rows = BuildPropertyRows(*record, creator);
        const auto cells = ListViewCells(program->listView);
        ASSERT_EQ(cells.size(), 12u);
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i][0], rows[i].property) << i;
            EXPECT_EQ(cells[i][1], rows[i].value) << i;
        }
    }

    void ExpectLoaded(const std::string& path) {
        ExpectRowsOf(path);
        EXPECT_EQ(StatusText(program->statusBar, 0), path);
        EXPECT_TRUE(IsWindowEnabled(program->installButton));
    }

    void ExpectEmpty(const std::string& status, bool installEnabled) {
        EXPECT_EQ(SendMessageA(program->listView, LVM_GETITEMCOUNT, 0, 0), 0);
        EXPECT_EQ(StatusText(program->statusBar, 0), status);
        EXPECT_EQ(IsWindowEnabled(program->installButton) != FALSE, installEnabled);
    }

    std::string name;
    std::string gameDir;
    std::vector<uint8_t> originalFile;
    std::unique_ptr<ProgramSession> program;
};

TEST_F(OpenAndInstall, OpenAU2carAndInstallIt) {
    Shot("start");
    const std::string sample = SamplePath("slot03.u2car");
    OpenThroughDialog(sample);
    ASSERT_TRUE(program->WaitUntilIdle());
    ExpectLoaded(sample);
    Shot("loaded");

    InstallThroughDialog();
    EXPECT_EQ(TakeMessageBox("installed"), "Installation successful");
    ASSERT_TRUE(program->WaitUntilIdle());
    ExpectEmpty("", false);
    Shot("after_install");

    // Unpacked, the slot holds the sample's record, every other byte as before.
    std::string creator;
    int32_t slot = -1;
    const std::unique_ptr<CarConfig> record = LoadCarConfig(sample, creator, slot);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(slot, 3);
    std::vector<uint8_t> expected = BuildDemoGlobalData(demoSeed);
    const size_t offset = carSlotTableOffset + 3 * CarConfig::size;
    EXPECT_NE(std::memcmp(expected.data() + offset, record->bytes, CarConfig::size), 0);
    std::memcpy(expected.data() + offset, record->bytes, CarConfig::size);
    EXPECT_TRUE(ReadFileBytes(DataPath()) == expected);
    EXPECT_EQ(program->Close(), 0);
}

TEST_F(OpenAndInstall, ASlotHoldingAnotherCarKeepsEverything) {
    const std::string sample = SamplePath("other_car.u2car");
    OpenThroughDialog(sample);
    ASSERT_TRUE(program->WaitUntilIdle());
    ExpectLoaded(sample);

    InstallThroughDialog();
    // The fixed first line, then why: the slot names the car it holds and the mod's car.
    const std::string refused = TakeMessageBox("another_car");
    EXPECT_EQ(FirstLine(refused), "ERROR: Mod installation failed, error code: 0");
    EXPECT_NE(ReasonOf(refused).find("Slot 5 holds"), std::string::npos) << refused;
    ASSERT_TRUE(program->WaitUntilIdle());
    ExpectLoaded(sample);
    // The file may have been unpacked, but no slot changed.
    const std::vector<uint8_t> now = ReadFileBytes(DataPath());
    EXPECT_TRUE(now == originalFile || now == BuildDemoGlobalData(demoSeed));
}

// A second file opened over a first replaces its rows, creator and status path. An
// Install after one that failed runs the whole installation again, on the file the
// first attempt left unpacked; the first file, opened again, then installs.
TEST_F(OpenAndInstall, ASecondOpenReplacesTheFirstAndInstallRunsAgainAfterAFailure) {
    const std::string first = SamplePath("slot03.u2car");
    const std::string other = SamplePath("other_car.u2car");
    OpenThroughDialog(first);
    ASSERT_TRUE(program->WaitUntilIdle());
    ExpectLoaded(first);
    OpenThroughDialog(other);
    ASSERT_TRUE(program->WaitUntilIdle());
    ExpectLoaded(other);

    const std::vector<uint8_t> unpacked = BuildDemoGlobalData(demoSeed);
    for (const char* step : {"another_car_first", "another_car_again"}) {
        InstallThroughDialog();
        EXPECT_EQ(FirstLine(TakeMessageBox(step)), "ERROR: Mod installation failed, error code: 0") << step;
        ASSERT_TRUE(program->WaitUntilIdle());
        ExpectLoaded(other);
        EXPECT_TRUE(ReadFileBytes(DataPath()) == unpacked) << step;
    }

    OpenThroughDialog(first);
    ASSERT_TRUE(program->WaitUntilIdle());
    ExpectLoaded(first);
    InstallThroughDialog();
    EXPECT_EQ(TakeMessageBox("installed_after_failures"), "Installation successful");
    ASSERT_TRUE(program->WaitUntilIdle());
    ExpectEmpty("", false);
    EXPECT_EQ(program->Close(), 0);
}

TEST_F(OpenAndInstall, CancellingEitherDialogChangesNothing) {
    const std::string sample = SamplePath("slot07.u2cfg");
    OpenThroughDialog(sample);
    ASSERT_TRUE(program->WaitUntilIdle());
    ExpectLoaded(sample);

    Click(program->selectButton);
    HWND open = program->WaitForDialog();
    ASSERT_NE(open, nullptr);
    Cancel(open);
    ASSERT_TRUE(program->WaitUntilIdle());
    ExpectLoaded(sample);

    Click(program->installButton);
    HWND browser = program->WaitForDialog();
    ASSERT_NE(browser, nullptr);
    Shot("cancel_browser");
    Cancel(browser);
    ASSERT_TRUE(program->WaitUntilIdle());
    ExpectLoaded(sample);
    EXPECT_TRUE(ReadFileBytes(DataPath()) == originalFile);
}

TEST_F(OpenAndInstall, ABrokenFileShowsItsMessageAndDisablesInstall) {
    OpenThroughDialog(SamplePath("slot07.u2cfg"));
    ASSERT_TRUE(program->WaitUntilIdle());
    ASSERT_TRUE(IsWindowEnabled(program->installButton));

    const std::string broken = SamplePath("broken.u2car");
    OpenThroughDialog(broken);
    EXPECT_EQ(TakeMessageBox("broken"), "ERROR: Can't process file: " + broken + "\r\nProbably corrupted.");
    ASSERT_TRUE(program->WaitUntilIdle());
    ExpectEmpty(broken, false);
    EXPECT_TRUE(ReadFileBytes(DataPath()) == originalFile);
}

// A name the ANSI code page (1252 here) holds only as a look-alike, with the look-alike
// beside it holding another car: either dialog refuses it as if cancelled, the loaded
// configuration stays, and neither game changes.
TEST_F(OpenAndInstall, ALookAlikeNameIsRefusedByEitherDialog) {
    const std::string exact = workDir + "/" + name + u8"/Łódź gra";
    const std::string lookAlike = workDir + "/" + name + u8"/Lódz gra";
    for (const std::string& game : {exact, lookAlike}) {
        fs::create_directories(fs::u8path(WindowsPath(game + "/GLOBAL")));
        fs::copy_file(DataPath(), fs::u8path(WindowsPath(game + "/GLOBAL/GlobalB.lzc")));
    }
    fs::copy_file(SamplePath("slot03.u2car"), fs::u8path(WindowsPath(exact + "/car.u2car")));
    fs::copy_file(SamplePath("other_car.u2car"), fs::u8path(WindowsPath(lookAlike + "/car.u2car")));
    const std::string refused = "ERROR: The name of this folder or file holds characters this program cannot use: ";

    const std::string sample = SamplePath("slot07.u2cfg");
    OpenThroughDialog(sample);
    ASSERT_TRUE(program->WaitUntilIdle());
    ExpectLoaded(sample);

    OpenThroughDialog(WindowsPath(exact + "/car.u2car"));
    EXPECT_EQ(TakeMessageBox("look_alike_file").rfind(refused, 0), 0u);
    ASSERT_TRUE(program->WaitUntilIdle());
    ExpectLoaded(sample);

    Click(program->installButton);
    HWND browser = program->WaitForDialog();
    ASSERT_NE(browser, nullptr);
    std::string trace;
    ASSERT_TRUE(AnswerFolderBrowser(browser, exact, trace)) << trace;
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(browser); }));
    EXPECT_EQ(TakeMessageBox("look_alike_folder").rfind(refused, 0), 0u);
    ASSERT_TRUE(program->WaitUntilIdle());
    ExpectLoaded(sample);

    for (const std::string& game : {exact, lookAlike}) {
        const fs::path global = fs::u8path(WindowsPath(game + "/GLOBAL"));
        std::ifstream file(global / "GlobalB.lzc", std::ios::binary);
        const std::vector<uint8_t> now{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        EXPECT_TRUE(now == originalFile) << game;
        EXPECT_FALSE(fs::exists(global / "GlobalB.lzc.bak")) << game;
    }
    EXPECT_EQ(program->Close(), 0);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: e2e_open_install_test PROGRAM WORK_DIR\n");
        return 2;
    }
    programPath = argv[1];
    workDir = argv[2];
    return RUN_ALL_TESTS();
}
