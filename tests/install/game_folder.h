// Test game folders: a GLOBAL/GlobalB.lzc whose slot table holds a few distinct cars,
// cheap to build (a repeating pattern up to the table) and to pack.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/car_config.h"
#include "tests/support/scratch_dir.h"

using Bytes = std::vector<uint8_t>;

constexpr int32_t fixtureSlotCount = 5;
constexpr const char* gameLockName = "GlobalB.lzc.lock";
constexpr const char* historyFolderName = "Rimsetter";

// A record for `slot` whose path is "CARS\CAR_<slot>"; `variant` changes every other
// byte, so two variants are the same car with different data.
CarConfig FixtureRecord(int32_t slot, uint8_t variant);

// The unpacked file: pattern, then the records of variant 0, then a short tail.
const Bytes& FixtureGlobalData();
// The same, packed as one JDLZ block (built once per test program).
const Bytes& PackedFixtureGlobalData();

// `bytes` with `record` laid over the slot's 2192 bytes; slot -1 is the record before the table.
Bytes WithSlot(Bytes bytes, int32_t slot, const CarConfig& record);

// A game folder inside a scratch folder; folder() ends in the native separator.
class GameFolder {
public:
    GameFolder();
    const std::string& folder() const { return folder_; }
    std::string DataPath() const;
    std::string BackupPath() const;
    void WriteData(const Bytes& bytes) const;
    Bytes Data() const;
    // Names of the files in GLOBAL, sorted, but the lock file, which may stay, and the
    // history's folder, which HistoryFiles lists: shows leftover temporary files.
    std::vector<std::string> GlobalFiles() const;
    std::vector<std::string> HistoryFiles() const;

private:
    ScratchDir dir_;
    std::string folder_;
};

void MakeReadOnly(const std::string& path);
