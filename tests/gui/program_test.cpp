// The built program itself: it starts with its titled main window and, closed like any
// window, ends with exit code 0.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "tests/gui/gui_driver.h"

namespace {

// Set by main from the first argument left after gtest's own; empty fails the test.
std::string programPath;

TEST(Program, ClosingTheMainWindowExitsWithZero) {
    ASSERT_FALSE(programPath.empty());
    // Quoted so a path with spaces stays one argument; CreateProcessA gets command.data() because
    // it may write into its command line.
    std::string command = "\"" + WindowsPath(programPath) + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process));
    HWND window = nullptr;
    const bool shown = WaitFor([&] {
        window = FindWindowA("WinAPIWrapper", "NFS:Underground 2 Rimsetter v1.5 by Halvard");
        return window && IsWindowVisible(window);
    }, 60000);
    // Closed only once shown; a process that has not ended after 60 s is terminated with code 1 so
    // the suite cannot hang.
    if (shown) PostMessageA(window, WM_CLOSE, 0, 0);
    const DWORD waited = WaitForSingleObject(process.hProcess, 60000);
    if (waited != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    // Starts at 1, so an unread exit code counts as failure.
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // The assertions come after both handles are closed, so an early return leaks neither.
    ASSERT_TRUE(shown);
    ASSERT_EQ(waited, WAIT_OBJECT_0);
    EXPECT_EQ(exitCode, 0u);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc > 1) programPath = argv[1];
    return RUN_ALL_TESTS();
}
