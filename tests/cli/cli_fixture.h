// What the tests of rimsetter-cli share: the real binary run as a child process on
// this test's own copy of a demo game folder, and helpers to read what it printed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/car_config.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"

using Bytes = std::vector<uint8_t>;

// The test runs in the folder the program is built in.
constexpr const char* cliProgram = RIMSETTER_CLI_FILE_NAME;
constexpr size_t slotTableOffset = 7101712;

// Windows console programs end their lines in CR LF; compare texts without the CRs.
std::string WithoutCr(std::string text);
// `text` with the line ends that the program writes: CR LF on Windows, LF elsewhere.
std::string AsWritten(const std::string& text);
std::vector<std::string> Lines(const std::string& text);
// The fixed first line of a message, with its line end and without CRs; a reason may
// follow it after a blank line.
std::string FirstLineOf(const std::string& text);
// Names of the files in `folder`, but the game's lock file, which may stay, and the
// history's folder: shows leftover temporary files.
std::set<std::string> Names(const std::string& folder);
Bytes FromText(const std::string& text);
// The decoded content of a container block.
Bytes DecodeWhole(const Bytes& block);

struct Sample {
    std::unique_ptr<CarConfig> record;
    std::string creator;
    int32_t slot = -1;
};
// A configuration file loaded by the core's loader, which must accept it silently.
Sample LoadSample(const std::string& path);

class Cli : public ::testing::Test {
protected:
    // One demo folder per run, made by make_demo's own code (seed 1); each test changes
    // a copy.
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    Cli();

    ChildResult Run(const std::vector<std::string>& args);

    // A path inside this test's own copy of the demo folder, or beside it.
    std::string Path(const std::string& relative) const;
    std::string Game() const { return Path("demo/game"); }
    std::string GlobalFolder() const { return Path("demo/game/GLOBAL"); }
    std::string DataFile() const { return Path("demo/game/GLOBAL/GlobalB.lzc"); }
    std::string SampleFile(const std::string& name) const { return Path("demo/samples/" + name); }

    static inline std::unique_ptr<ScratchDir> demo_;
    ScratchDir work_;
    ScratchDir captures_;
};
