/*
 * Builds the GameState view by reading GlobalB.lzc once through ReadGlobalData, its stored size
 * through a separate open, the backup through CheckBackup and the history through ReadJournal. The
 * backup and journal fields are filled before the early return, so a caller sees them even when
 * the game file cannot be read. Slots are listed only from a readable file; each one's origin
 * weighs its record against the backup's record for that slot and the journal's last writes.
 */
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
    const GameFileRead read = ReadGlobalData(dataPath, data);
    if (!read.Ok()) state.read = GameFileUnreadable(dataPath, read);
    // Only a decoded file counts as packed; stored and notPacked reads leave it false.
    state.packed = read.state == GameFileState::decoded;
    {
        const OpenedFile opened = OpenForReading(dataPath);
        // Measured apart from the read, so the size is the file's length on disk; it falls to 0
        // when the file cannot be opened or sized.
        if (!opened.file || FileSize(opened.file.get(), state.size).Failed()) state.size = 0;
    }
    // Unknown (0), only the smallest whole game file is asked of the backup.
    const uint64_t gameSize = read.Ok() ? data.size : 0;
    const std::string backupPath = GlobalDataBackupPath(gameFolder);
    const Backup backup = CheckBackup(backupPath, gameSize);
    state.backup = backup.state;
    if (backup.state != BackupState::missing) state.backupReason = BackupReason(backupPath, backup, gameSize);
    const Journal journal = ReadJournal(dataPath);
    state.journal = journal.state;
    state.journalReason = journal.reason;
    if (!read.Ok()) return state;
    // Null unless the backup is usable: the slots' origins then come from the record and the
    // journal alone, and no outside changes are compared.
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
