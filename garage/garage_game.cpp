#include "garage/garage_game.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "install/game_file.h"
#include "install/game_state.h"
#include "platform/file_system.h"
#include "report/show_outcome.h"

namespace {

FileStamp StampFile(const std::string& path) {
    FileStamp stamp;
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &attributes)) return stamp;
    stamp.exists = true;
    stamp.size = (static_cast<uint64_t>(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow;
    stamp.lastWrite = (static_cast<uint64_t>(attributes.ftLastWriteTime.dwHighDateTime) << 32) |
                      attributes.ftLastWriteTime.dwLowDateTime;
    return stamp;
}

enum BackupLine : size_t { usableLine, missingLine, unusableLine };

const std::string& BackupText(BackupState state) {
    switch (state) {
        case BackupState::usable: return BackupTexts()[usableLine];
        case BackupState::missing: return BackupTexts()[missingLine];
        default: return BackupTexts()[unusableLine];
    }
}

// Byte for byte, read in blocks; false when either cannot be read.
bool SameBytes(const std::string& pathA, const std::string& pathB) {
    const OpenedFile a = OpenForReading(pathA);
    const OpenedFile b = a.file ? OpenForReading(pathB) : OpenedFile{};
    bool same = a.file && b.file;
    constexpr size_t blockLength = 1 << 16;
    std::vector<uint8_t> blockA(blockLength), blockB(blockLength);
    while (same) {
        size_t readA = 0;
        size_t readB = 0;
        same = !ReadFromFile(a.file.get(), blockA.data(), blockLength, readA).Failed() &&
               !ReadFromFile(b.file.get(), blockB.data(), blockLength, readB).Failed() && readA == readB &&
               std::memcmp(blockA.data(), blockB.data(), readA) == 0;
        if (readA < blockLength) break;
    }
    return same;
}

}  // namespace

const std::vector<std::string>& BackupTexts() {
    static const std::vector<std::string> texts = {"Backup: GLOBAL\\GlobalB.lzc.bak",
                                                   "No backup yet: Rimsetter has not changed this game",
                                                   "GLOBAL\\GlobalB.lzc.bak cannot be used: not a game file"};
    return texts;
}

GameStamps StampGame(const std::string& gameFolder) {
    return {StampFile(GlobalDataPath(gameFolder)), StampFile(GlobalDataBackupPath(gameFolder))};
}

bool ReadGarageGame(const std::string& gameFolder, GarageGame& game) {
    game = GarageGame();
    game.stamps = StampGame(gameFolder);
    GameState state = ReadGameState(gameFolder, false);
    game.backupUsable = state.backup == BackupState::usable;
    game.backupText = BackupText(state.backup);
    if (state.read.kind != OutcomeKind::done) return ShowOutcome(state.read);
    // Only files of one size can be equal: the common case costs no read.
    game.fileIsBackup = game.backupUsable && game.stamps.data.size == game.stamps.backup.size &&
                        SameBytes(GlobalDataPath(gameFolder), GlobalDataBackupPath(gameFolder));
    game.slots = std::move(state.slots);
    return true;
}
