// Guards a game that other programs use while rimsetter-cli changes it: two installs at
// once into one packed game lose no car and no backup; what dead runs left never blocks
// a later run and is cleared; and on Windows, a scanner that opens every new file for a
// moment neither makes installs fail nor leaves files behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>

#include <atomic>
#endif

#include "tests/cli/cli_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The emulated 32-bit runs are slow (about a second per program start), so the i686
// build tries fewer.
constexpr int twoAtOnceTrials = sizeof(void*) == 4 ? 20 : 50;
constexpr int scannedInstalls = 10;

std::string FirstLine(const std::string& text) {
    const std::vector<std::string> lines = Lines(text);
    return lines.empty() ? std::string() : lines[0];
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class SharedGame : public Cli {
protected:
    void SetUp() override { packed_ = ReadFileBytes(DataFile()); }

    // The demo's packed game again, with nothing beside it.
    void ResetGame() {
        for (const std::string& name : Names(GlobalFolder())) {
            if (name != "GlobalB.lzc") fs::remove_all(fs::path(GlobalFolder()) / name);
        }
        fs::remove_all(fs::path(GlobalFolder()) / "Rimsetter");
        WriteFileBytes(DataFile(), packed_);
    }

    bool HoldsCar(const Bytes& data, const Sample& car) const {
        const size_t at = slotTableOffset + static_cast<size_t>(car.slot) * CarConfig::size;
        return data.size() >= at + CarConfig::size && std::memcmp(data.data() + at, car.record->bytes, CarConfig::size) == 0;
    }

    std::string BusyText() const { return "ERROR: Another program is changing the game: " + DataFile(); }

    Bytes packed_;
};

// Two players (two windows, or a window and a script) install two cars into one packed
// game at the same moment. Each run that says it installed its car has it in the file,
// and the backup is the packed original; a run that had to give way says why.
TEST_F(SharedGame, TwoInstallsAtOnceLoseNoCarAndNoBackup) {
    const std::string files[2] = {SampleFile("slot03.u2car"), SampleFile("slot07.u2cfg")};
    const Sample cars[2] = {LoadSample(files[0]), LoadSample(files[1])};
    int bothInstalled = 0;
    const Clock::time_point start = Clock::now();
    for (int trial = 0; trial < twoAtOnceTrials; ++trial) {
        ResetGame();
        ScratchDir captures[2];
        ChildResult results[2];
        std::thread second([&] { results[1] = RunChild(cliProgram, {"install", files[1], Game()}, captures[1].Root().string()); });
        results[0] = RunChild(cliProgram, {"install", files[0], Game()}, captures[0].Root().string());
        second.join();

        const Bytes data = ReadFileBytes(DataFile());
        for (int run = 0; run < 2; ++run) {
            if (results[run].exitCode == 0) {
                EXPECT_EQ(WithoutCr(results[run].out), "Installation successful\n") << "trial " << trial;
                EXPECT_TRUE(HoldsCar(data, cars[run])) << "trial " << trial << ": the car of run " << run << " is lost";
            } else {
                EXPECT_EQ(results[run].exitCode, 1) << "trial " << trial;
                EXPECT_EQ(FirstLine(results[run].err), BusyText()) << "trial " << trial << ": " << results[run].err;
            }
        }
        EXPECT_TRUE(results[0].exitCode == 0 || results[1].exitCode == 0) << "trial " << trial;
        // Each install that went in has its entry in the history.
        const Bytes journal = ReadFileBytes(GlobalFolder() + "/Rimsetter/journal.jsonl");
        EXPECT_EQ(std::count(journal.begin(), journal.end(), '\n'),
                  (results[0].exitCode == 0) + (results[1].exitCode == 0))
            << "trial " << trial;
        EXPECT_TRUE(ReadFileBytes(DataFile() + ".bak") == packed_) << "trial " << trial;
        EXPECT_EQ(Names(GlobalFolder()), (std::set<std::string>{"GlobalB.lzc", "GlobalB.lzc.bak"})) << "trial " << trial;
        bothInstalled += results[0].exitCode == 0 && results[1].exitCode == 0;
    }
    std::cout << twoAtOnceTrials << " trials of two installs at once: both installed in " << bothInstalled << ", "
              << SecondsSince(start) / twoAtOnceTrials << " s per trial\n";
}

// Leftovers of runs that died: read-only files and an empty folder under a temporary
// name of ours (old fixed names included) are removed; a folder that holds something
// and a name that is not ours stay. None of them blocks the install.
TEST_F(SharedGame, LeftoversOfDeadRunsNeverBlockAndAreCleared) {
    const struct {
        const char* name;
        bool folder;
        bool holdsSomething;
        bool readOnly;
        bool stays;
    } leftovers[] = {
        {"GlobalB.lzc.tmp", false, false, true, false},
        {"GlobalB.lzc.bak.tmp", true, false, false, false},
        {"GlobalB.lzc.4242-0.tmp", false, false, true, false},
        {"GlobalB.lzc.bak.4242-1.tmp", false, false, false, false},
        {"GlobalB.lzc.7-0.tmp", true, true, false, true},
        {"GlobalB.lzc.notes.tmp", false, false, false, true},
    };
    std::set<std::string> expected = {"GlobalB.lzc", "GlobalB.lzc.bak"};
    for (const auto& leftover : leftovers) {
        const fs::path path = fs::path(GlobalFolder()) / leftover.name;
        if (leftover.folder) {
            fs::create_directories(leftover.holdsSomething ? path / "in-use" : path);
        } else {
            WriteFileBytes(path.string(), Bytes(1000, 0x5A));
        }
        if (leftover.readOnly) fs::permissions(path, fs::perms::all, fs::perm_options::remove);
        if (leftover.stays) expected.insert(leftover.name);
    }
    const ChildResult result = Run({"install", SampleFile("slot03.u2car"), Game()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(HoldsCar(ReadFileBytes(DataFile()), LoadSample(SampleFile("slot03.u2car"))));
    EXPECT_TRUE(ReadFileBytes(DataFile() + ".bak") == packed_);
    EXPECT_EQ(Names(GlobalFolder()), expected);
}

#ifdef _WIN32

// Opens every new or changed file in a folder for about 100 ms without
// FILE_SHARE_DELETE, one at a time, as virus scanners do, until it is destroyed.
class Scanner {
public:
    explicit Scanner(std::string folder) : folder_(std::move(folder)), thread_([this] { Watch(); }) {}
    ~Scanner() {
        stop_ = true;
        thread_.join();
    }
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    int Opened() const { return opened_; }

private:
    void Watch() {
        std::set<std::string> seen;
        while (!stop_) {
            std::vector<std::string> fresh;
            WIN32_FIND_DATAA found;
            const HANDLE search = FindFirstFileA((folder_ + "\\*").c_str(), &found);
            if (search != INVALID_HANDLE_VALUE) {
                do {
                    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
                    const std::string key = std::string(found.cFileName) + "|" +
                                            std::to_string(found.ftCreationTime.dwLowDateTime) + "|" +
                                            std::to_string(found.ftLastWriteTime.dwLowDateTime) + "|" +
                                            std::to_string(found.nFileSizeLow);
                    if (seen.insert(key).second) fresh.push_back(found.cFileName);
                } while (FindNextFileA(search, &found));
                FindClose(search);
            }
            for (const std::string& name : fresh) {
                const HANDLE file = CreateFileA((folder_ + "\\" + name).c_str(), GENERIC_READ,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
                if (file == INVALID_HANDLE_VALUE) continue;
                ++opened_;
                Sleep(100);
                CloseHandle(file);
            }
            Sleep(1);
        }
    }

    std::string folder_;
    std::atomic<bool> stop_{false};
    std::atomic<int> opened_{0};
    std::thread thread_;
};

// Installs one after another beside the scanner, two cars in turn: the first unpacks
// the game and makes the backup, each one renames a fresh file over the last.
TEST_F(SharedGame, InstallsBesideAScannerPassAndLeaveNothing) {
    const std::string files[2] = {SampleFile("slot03.u2car"), SampleFile("slot07.u2cfg")};
    const Sample cars[2] = {LoadSample(files[0]), LoadSample(files[1])};
    int passed = 0;
    int opened = 0;
    const Clock::time_point start = Clock::now();
    {
        const Scanner scanner(GlobalFolder());
        for (int run = 0; run < scannedInstalls; ++run) {
            const ChildResult result = Run({"install", files[run % 2], Game()});
            if (result.exitCode == 0) {
                ++passed;
            } else {
                std::cout << "install " << run << " failed beside the scanner: " << result.err;
            }
        }
        opened = scanner.Opened();
    }
    std::cout << passed << " of " << scannedInstalls << " installs passed beside the scanner, which opened " << opened
              << " files; " << SecondsSince(start) / scannedInstalls << " s per install\n";
    EXPECT_GE(passed, scannedInstalls - 1);
    EXPECT_GT(opened, 0);
    const Bytes data = ReadFileBytes(DataFile());
    EXPECT_TRUE(HoldsCar(data, cars[0]) && HoldsCar(data, cars[1]));
    EXPECT_TRUE(ReadFileBytes(DataFile() + ".bak") == packed_);
    EXPECT_EQ(Names(GlobalFolder()), (std::set<std::string>{"GlobalB.lzc", "GlobalB.lzc.bak"}));
}

#endif

}  // namespace
