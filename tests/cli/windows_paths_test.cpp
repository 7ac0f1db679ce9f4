// Guards the Windows rimsetter-cli against paths as Windows users give them: folder
// names in other scripts under the ANSI code page the process runs in (the test is run
// once per code page, 1252, 932 and 1251, and checks that it got the one it expects),
// and a quoted folder typed with a trailing backslash.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/cli_fixture.h"

namespace {

namespace fs = std::filesystem;

const std::string unusableStart = "ERROR: The name of this folder or file holds characters this program cannot use: ";

Bytes ReadWhole(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().u8string());
    return names;
}

UINT ExpectedCodePage() {
    const char* expected = std::getenv("RIMSETTER_EXPECTED_CODE_PAGE");
    return expected ? static_cast<UINT>(std::strtoul(expected, nullptr, 10)) : 1252;
}

class WindowsPaths : public Cli {
protected:
    // `name` (UTF-8) beside the demo folder, as the command line gives it.
    std::string Beside(const std::string& name) const { return work_.Root().string() + "\\" + name; }

    // A copy of the demo game under `name`.
    fs::path GameCopy(const std::string& name) const {
        const fs::path folder = work_.Root() / fs::u8path(name);
        fs::copy(fs::u8path(Game()), folder, fs::copy_options::recursive);
        return folder;
    }
};

TEST_F(WindowsPaths, RunsUnderTheCodePageItWasStartedFor) { ASSERT_EQ(GetACP(), ExpectedCodePage()); }

// Each name is installed into through the command line as the user typed it; where
// the code page cannot hold it exactly the program refuses before touching anything,
// even with a look-alike folder beside it.
TEST_F(WindowsPaths, ANameIsUsedOnlyWhereTheCodePageHoldsItExactly) {
    struct NameCase {
        const char* name;
        std::set<UINT> usableOn;
        const char* lookAlike;  // what best fit turns the name into on 1252, or null
    };
    const NameCase cases[] = {
        {u8"Café", {1252}, nullptr},
        // The last character, 表, is 0x95 0x5C in code page 932: no separator.
        {u8"ゲーム表", {932}, nullptr},
        {u8"Игра", {932, 1251}, nullptr},
        {u8"Łódź gra", {}, u8"Lódz gra"},
    };
    const UINT codePage = GetACP();
    for (const NameCase& test : cases) {
        const fs::path game = GameCopy(test.name);
        const fs::path data = game / "GLOBAL" / "GlobalB.lzc";
        const Bytes before = ReadWhole(data);
        fs::path lookAlike;
        if (test.lookAlike) lookAlike = GameCopy(test.lookAlike);

        const std::string folder = Beside(test.name);
        const ChildResult install = Run({"install", SampleFile("slot03.u2car"), folder});
        if (test.usableOn.count(codePage)) {
            EXPECT_EQ(install.exitCode, 0) << test.name << "\n" << install.err;
            EXPECT_EQ(WithoutCr(install.out), "Installation successful\n") << test.name;
            EXPECT_NE(ReadWhole(data), before) << test.name;
            // The folder given with its separator reads the same game again.
            const ChildResult list = Run({"list", folder + "\\"});
            EXPECT_EQ(list.exitCode, 0) << test.name << "\n" << list.err;
            EXPECT_NE(list.out.find("changed"), std::string::npos) << test.name;
        } else {
            EXPECT_EQ(install.exitCode, 1) << test.name << "\n" << install.out;
            EXPECT_EQ(install.err.rfind(unusableStart, 0), 0u) << test.name << "\n" << install.err;
            // The name as the user typed it, in UTF-8 on a redirected stream.
            EXPECT_EQ(install.err.find(folder), unusableStart.size()) << test.name << "\n" << install.err;
            EXPECT_EQ(install.out, "") << test.name;
            EXPECT_EQ(ReadWhole(data), before) << test.name;
            EXPECT_EQ(NamesIn(game / "GLOBAL"), std::set<std::string>{"GlobalB.lzc"}) << test.name;
        }
        if (test.lookAlike) {
            EXPECT_EQ(ReadWhole(lookAlike / "GLOBAL" / "GlobalB.lzc"), before) << test.lookAlike;
            EXPECT_EQ(NamesIn(lookAlike / "GLOBAL"), std::set<std::string>{"GlobalB.lzc"}) << test.lookAlike;
        }
    }
}

// cmd and PowerShell users quote a folder with its trailing backslash:
// "C:\Games\NFSU2\" reaches the program as C:\Games\NFSU2" (the C runtime reads \" as
// a quote), which is what this argument becomes on the child's command line.
TEST_F(WindowsPaths, AQuotedFolderWithATrailingBackslashIsTheFolder) {
    const fs::path game = GameCopy("quoted game");
    const std::string folder = Beside("quoted game");
    const Bytes before = ReadWhole(game / "GLOBAL" / "GlobalB.lzc");
    ChildResult result = Run({"install", SampleFile("slot03.u2car"), folder + "\""});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(WithoutCr(result.out), "Installation successful\n");
    result = Run({"list", folder + "\""});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("changed"), std::string::npos);
    result = Run({"restore", folder + "\""});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadWhole(game / "GLOBAL" / "GlobalB.lzc"), before);
}

}  // namespace
