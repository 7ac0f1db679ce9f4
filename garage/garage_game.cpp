#include "garage/garage_game.h"

#include <windows.h>

#include <utility>

#include "install/game_file.h"
#include "install/game_state.h"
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

std::string BackupText(BackupState state) {
    switch (state) {
        case BackupState::usable: return "Backup: GLOBAL\\GlobalB.lzc.bak";
        case BackupState::missing: return "No backup yet: Rimsetter has not changed this game";
        default: return "GLOBAL\\GlobalB.lzc.bak cannot be used: not a game file";
    }
}

}  // namespace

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
    game.slots = std::move(state.slots);
    return true;
}
