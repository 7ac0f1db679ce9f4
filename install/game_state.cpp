#include "install/game_state.h"

#include "install/failure_reason.h"
#include "install/game_file.h"

GameState ReadGameState(const std::string& gameFolder, bool all) {
    GameState state;
    const std::string dataPath = GlobalDataPath(gameFolder);
    PlainData data;
    const int code = ReadGlobalData(dataPath, data);
    if (code != 0) state.read = GameFileUnreadable(dataPath, code);
    // Unknown (0), only the smallest whole game file is asked of the backup.
    const uint64_t gameSize = code == 0 ? data.size : 0;
    const std::string backupPath = GlobalDataBackupPath(gameFolder);
    const Backup backup = CheckBackup(backupPath, gameSize);
    state.backup = backup.state;
    if (backup.state != BackupState::missing) state.backupReason = BackupReason(backupPath, backup, gameSize);
    if (code == 0) state.slots = ListSlots(data, backup.state == BackupState::usable ? &backup.content : nullptr, all);
    return state;
}
