// Guards what the Windows rimsetter-cli shows in a console whose output code page is
// not the ANSI one (850 here, as in a Western European cmd window): the characters of
// its texts, not other letters that share their bytes. The program runs in a console
// of this test's own, whose screen is read back afterwards.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "tests/cli/cli_fixture.h"
#include "tests/support/wide_text_win32.h"

namespace {

// A console of this process's own for the test's length; the test's own output keeps
// going where it went before.
class OwnConsole {
public:
    OwnConsole() {
        FreeConsole();
        ready_ = AllocConsole() != FALSE;
    }
    ~OwnConsole() { FreeConsole(); }
    OwnConsole(const OwnConsole&) = delete;
    OwnConsole& operator=(const OwnConsole&) = delete;

    bool Ready() const { return ready_; }

    // Runs the program with the console as its standard streams; its exit code, or -1.
    int Run(const std::string& commandLine) const {
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        std::wstring line = WideFromUtf8(commandLine);
        if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
            return -1;
        }
        DWORD code = static_cast<DWORD>(-1);
        if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0 || !GetExitCodeProcess(process.hProcess, &code)) {
            TerminateProcess(process.hProcess, 1);
            code = static_cast<DWORD>(-1);
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return static_cast<int>(code);
    }

    // The screen up to the cursor, its rows joined as they stand, so that a line the
    // console wrapped reads on.
    std::wstring Screen() const {
        const HANDLE out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
        CONSOLE_SCREEN_BUFFER_INFO info = {};
        std::wstring screen;
        if (out != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(out, &info)) {
            std::vector<wchar_t> line(static_cast<size_t>(info.dwSize.X));
            for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
                DWORD got = 0;
                ReadConsoleOutputCharacterW(out, line.data(), static_cast<DWORD>(line.size()), COORD{0, y}, &got);
                screen.append(line.data(), got);
            }
        }
        if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
        return screen;
    }

private:
    bool ready_ = false;
};

TEST_F(Cli, AConsoleShowsTheCharactersWhateverItsCodePage) {
    const std::string car = Path("cafe.u2car");
    ASSERT_EQ(Run({"set", SampleFile("slot03.u2car"), u8"carName=Café Ñ", "--output", car}).exitCode, 0);

    const OwnConsole console;
    ASSERT_TRUE(console.Ready());
    ASSERT_TRUE(SetConsoleOutputCP(850));
    const std::string program = std::string(cliProgram) + " ";
    // The row, the JSON text, and a message whose path holds "é" in the ANSI code page.
    EXPECT_EQ(console.Run(program + "show \"" + car + "\""), 0);
    EXPECT_EQ(console.Run(program + "show --json \"" + car + "\""), 0);
    EXPECT_EQ(console.Run(program + "list \"" + Path("") + u8"Café\""), 1);

    const std::wstring screen = console.Screen();
    const std::string shown = Utf8FromWide(screen);
    EXPECT_NE(screen.find(L"Car name"), std::wstring::npos) << shown;
    EXPECT_NE(screen.find(L"Café Ñ"), std::wstring::npos) << shown;
    EXPECT_NE(screen.find(L"\"carName\": \"Café Ñ\""), std::wstring::npos) << shown;
    EXPECT_NE(screen.find(L"ERROR: Unable to process the file: "), std::wstring::npos) << shown;
    EXPECT_NE(screen.find(L"Café\\GLOBAL\\GlobalB.lzc"), std::wstring::npos) << shown;
}

}  // namespace
