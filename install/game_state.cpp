#include "install/game_state.h"

#include "install/failure_reason.h"
#include "install/game_file.h"
#include "install/slot_table.h"
#include "platform/file_system.h"
#include "platform/unique_file.h"

GameState ReadGameState(const std::string& gameFolder, bool all) {
    GameState state;
    const std::string dataPath = GlobalDataPath(gameFolder);
    PlainData data;
    const int code = ReadGlobalData(dataPath, data, &state.packed);
    if (code != 0) state.read = GameFileUnreadable(dataPath, code);
    {
        File file(OpenForReading(dataPath));
        if (!file || !FileSize(file.get(), state.size)) state.size = 0;
    }
    // Unknown (0), only the smallest whole game file is asked of the backup.
    const uint64_t gameSize = code == 0 ? data.size : 0;
    const std::string backupPath = GlobalDataBackupPath(gameFolder);
    const Backup backup = CheckBackup(backupPath, gameSize);
    state.backup = backup.state;
    if (backup.state != BackupState::missing) state.backupReason = BackupReason(backupPath, backup, gameSize);
    const Journal journal = ReadJournal(dataPath);
    state.journal = journal.state;
    state.journalReason = journal.reason;
    if (code != 0) return state;
    const PlainData* original = backup.state == BackupState::usable ? &backup.content : nullptr;
    for (ListedSlot& listed : ListSlots(data, original, all)) {
        GameSlot slot;
        static_cast<ListedSlot&>(slot) = listed;
        CarConfig backupRecord;
        const bool inBackup = original && ReadSlotRecord(*original, slot.slot, backupRecord);
        slot.origin = OriginOf(slot.slot, slot.record, inBackup ? &backupRecord : nullptr, journal);
        state.slots.push_back(slot);
    }
    if (original) state.outside = CompareOutsideSlots(data, *original);
    return state;
}
