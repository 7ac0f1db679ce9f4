/*
 * Builds the shared test data for the install tests: car records whose bytes depend on slot and
 * variant, an unpacked game file made of a pattern up to the slot table, the variant-0 records of
 * slots 0 to 4 and a tail, and its JDLZ-packed form. Both files are built once per test program
 * and handed out by reference. WithSlot lays a record over a copy of either layout. GameFolder
 * creates a scratch game folder with GLOBAL inside, and lists what it holds so tests can spot
 * leftover files.
 */
#include "tests/install/game_folder.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "codec/jdlz_encoder.h"
#include "install/car_installer.h"
#include "install/slot_table.h"
#include "platform/file_system.h"
#include "platform/path_names.h"

namespace fs = std::filesystem;

// Byte i is i*13 + slot*29 + variant*101 + 1, kept modulo 256. For example, slot 1, variant 1,
// byte 0 gives 131, and slot 2, variant 0, byte 2 gives 85.
CarConfig FixtureRecord(int32_t slot, uint8_t variant) {
    CarConfig record;
    for (size_t i = 0; i < CarConfig::size; ++i) {
        record.bytes[i] = static_cast<uint8_t>(i * 13 + static_cast<size_t>(slot) * 29 + variant * 101 + 1);
    }
    const std::string model = "CAR_" + std::to_string(slot);
    const std::string path = "CARS\\" + model;
    // Zeroes every byte up to the end of the car name's room, so the texts copied below, which
    // carry no terminator, are followed by zeros rather than pattern bytes where they fall in that
    // span.
    std::memset(record.bytes, 0, carField::carName + carField::carNameRoom);
    std::memcpy(record.bytes + carField::modelName, model.data(), model.size());
    std::memcpy(record.bytes + carField::path, path.data(), path.size());
    std::memcpy(record.bytes + carField::carName, "Fixture", 7);
    return record;
}

const Bytes& FixtureGlobalData() {
    static const Bytes data = [] {
        // A 16-byte period that shifts every 64 KiB: packs small, yet a byte in the
        // wrong place still shows.
        static const char pattern[] = "GlobalB fixture.";
        // The pattern fills exactly carSlotTableOffset bytes, so the record of slot 0 begins at
        // that offset. WithSlot relies on this.
        Bytes bytes(carSlotTableOffset);
        // For example, byte 65539 is pattern[3] XOR 1, because i >> 16 is 1 there.
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(pattern[i % 16] ^ (i >> 16));
        for (int32_t slot = 0; slot < fixtureSlotCount; ++slot) {
            const CarConfig record = FixtureRecord(slot, 0);
            bytes.insert(bytes.end(), record.bytes, record.bytes + CarConfig::size);
        }
        // The tail bytes cycle through 0xA0 to 0xA6, so the table is followed by data and does not
        // end the file.
        for (int i = 0; i < 1000; ++i) bytes.push_back(static_cast<uint8_t>(0xA0 + i % 7));
        return bytes;
    }();
    return data;
}

const Bytes& PackedFixtureGlobalData() {
    // A function-local static, so the file is packed only once, on the first call.
    static const Bytes packed = EncodeJdlz(FixtureGlobalData().data(), FixtureGlobalData().size());
    return packed;
}

// Takes the bytes by value and returns the changed copy. Slot 2 lands at carSlotTableOffset + 2 *
// CarConfig::size.
Bytes WithSlot(Bytes bytes, int32_t slot, const CarConfig& record) {
    const std::ptrdiff_t at =
        static_cast<std::ptrdiff_t>(carSlotTableOffset) + slot * static_cast<std::ptrdiff_t>(CarConfig::size);
    std::copy(record.bytes, record.bytes + CarConfig::size, bytes.begin() + at);
    return bytes;
}

// dir_ is declared before folder_, so it exists when folder_ is built from its path.
GameFolder::GameFolder() : folder_(dir_.Path("game") + NativeSeparator()) {
    fs::create_directories(dir_.Root() / "game" / "GLOBAL");
}

std::string GameFolder::DataPath() const { return GlobalDataPath(folder_); }
std::string GameFolder::BackupPath() const { return GlobalDataBackupPath(folder_); }
void GameFolder::WriteData(const Bytes& bytes) const { WriteFileBytes(DataPath(), bytes); }
Bytes GameFolder::Data() const { return ReadFileBytes(DataPath()); }

std::vector<std::string> GameFolder::GlobalFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.Root() / "game" / "GLOBAL")) {
        const std::string name = entry.path().filename().string();
        // Any other name in GLOBAL counts, including a backup or a temporary file.
        if (name != gameLockName && name != historyFolderName) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> GameFolder::HistoryFiles() const {
    std::vector<std::string> names;
    const fs::path folder = dir_.Root() / "game" / "GLOBAL" / historyFolderName;
    // directory_iterator throws on a missing folder, so the check returns an empty list before any
    // change has made the history.
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void MakeReadOnly(const std::string& path) {
    // Removes only the write bits for owner, group and others. Read and execute bits stay as they
    // were.
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}
