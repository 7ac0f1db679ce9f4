#include "garage/garage_game.h"

#include <windows.h>

#include "install/backup.h"
#include "install/car_installer.h"
#include "install/slot_table.h"
#include "platform/file_system.h"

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

std::string BackupText(const std::string& gameFolder, bool usable) {
    if (usable) return "Backup: GLOBAL\\GlobalB.lzc.bak";
    if (PathExists(GlobalDataBackupPath(gameFolder))) return "GLOBAL\\GlobalB.lzc.bak cannot be used: not a game file";
    return "No backup yet: Rimsetter has not changed this game";
}

std::vector<std::string> CarNames(const std::string& path, size_t count) {
    std::vector<std::string> names(count);
    PlainData data;
    if (ReadGlobalData(path, data) != 0) return names;
    CarConfig record;
    for (size_t slot = 0; slot < count; ++slot) {
        if (ReadSlotRecord(data, static_cast<int32_t>(slot), record)) names[slot] = record.carName();
    }
    return names;
}

}  // namespace

GameStamps StampGame(const std::string& gameFolder) {
    return {StampFile(GlobalDataPath(gameFolder)), StampFile(GlobalDataBackupPath(gameFolder))};
}

bool ReadGarageGame(const std::string& gameFolder, GarageGame& game) {
    game = GarageGame();
    game.stamps = StampGame(gameFolder);
    game.backupUsable = HasUsableBackup(gameFolder);
    game.backupText = BackupText(gameFolder, game.backupUsable);
    if (!ReadSlotList(gameFolder, false, game.backupUsable, game.slots)) {
        game.slots.clear();
        return false;
    }
    if (game.backupUsable) game.originalNames = CarNames(GlobalDataBackupPath(gameFolder), game.slots.size());
    return true;
}
