#include "install/game_state.h"

#include "install/failure_reason.h"
#include "install/game_file.h"

GameState ReadGameState(const std::string& gameFolder, bool all) {
    GameState state;
    const std::string dataPath = GlobalDataPath(gameFolder);
    PlainData data;
    const GameFileRead read = ReadGlobalData(dataPath, data);
    if (!read.Ok()) state.read = GameFileUnreadable(dataPath, read);
    // Unknown (0), only the smallest whole game file is asked of the backup.
    const uint64_t gameSize = read.Ok() ? data.size : 0;
    const std::string backupPath = GlobalDataBackupPath(gameFolder);
    const Backup backup = CheckBackup(backupPath, gameSize);
    state.backup = backup.state;
    if (backup.state != BackupState::missing) state.backupReason = BackupReason(backupPath, backup, gameSize);
    if (read.Ok()) state.slots = ListSlots(data, backup.state == BackupState::usable ? &backup.content : nullptr, all);
    return state;
}
