// The rule for "a whole game file": it decodes (when packed) to at least the slot table's
// start and one record. Installs and uninstalls never change the file's decoded length,
// so a backup of this game is exactly as long; one of another length is of another
// version of the game file (a patch, a reinstall, or a game file that was cut), and only
// an explicit whole-file restore or a new backup settles which one is right.
#include "install/backup.h"

#include "install/atomic_file.h"
#include "install/failure_reason.h"
#include "install/game_lock.h"
#include "install/slot_table.h"
#include "platform/file_state.h"
#include "platform/file_system.h"
#include "platform/path_names.h"

namespace {

constexpr uint64_t smallestGameFile = carSlotTableOffset + CarConfig::size;

const char* const backupAdvice =
    "Move or rename it; Rimsetter changes nothing while it is there. Without a backup, the next install backs "
    "up the game file as it is then; to get the original game file back, reinstall the game.";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

// Checks run in order (exists, kind, read, length), and the first that fails decides the state.
// Content is kept only for usable and otherGame backups. A `gameSize` of 0 skips the length
// comparison, so any whole backup is usable when the game file cannot be read.
Backup CheckBackup(const std::string& backupPath, uint64_t gameSize) {
    Backup backup;
    if (!PathExists(backupPath)) return backup;
    if (KindOfPath(backupPath) != PathKind::file) {
        backup.state = BackupState::notAFile;
        return backup;
    }
    const GameFileRead read = ReadGlobalData(backupPath, backup.content);
    backup.error = read.cause;
    if (read.state == GameFileState::cannotRead) {
        backup.state = BackupState::unreadable;
    } else if (read.state == GameFileState::empty) {
        backup.state = BackupState::empty;
    } else if (read.state == GameFileState::cannotDecode) {
        backup.state = BackupState::damaged;
    } else if (backup.content.size < smallestGameFile) {
        backup.state = BackupState::tooShort;
    } else if (gameSize != 0 && backup.content.size != gameSize) {
        // The decoded content is kept because the otherGame reason quotes its size beside the game
        // file's.
        backup.state = BackupState::otherGame;
        return backup;
    } else {
        backup.state = BackupState::usable;
        return backup;
    }
    // Unreadable, empty, damaged and tooShort backups drop what was read, so no caller holds the
    // bytes of a backup that is not used.
    backup.content = PlainData();
    return backup;
}

// Every state returns its own text from the switch except tooShort, which breaks out to the
// message below.
std::string BackupReason(const std::string& backupPath, const Backup& backup, uint64_t gameSize) {
    const std::string name = Quoted(FileName(backupPath));
    switch (backup.state) {
    // When the backup's parent folder is not a folder, a missing backup is reported as the game
    // file being unreadable, not as a backup still to be made.
    case BackupState::missing:
        // Without the folder it belongs in, the folder given is not the game's.
        if (KindOfPath(ParentFolder(backupPath)) != PathKind::folder) return ReadFailureReason(backupPath, {GameFileState::cannotRead, {}});
        return "There is no backup: Rimsetter makes it just before its first change to the game file.";
    case BackupState::usable:
        return std::string();
    case BackupState::notAFile:
        return "The backup " + name + " is a folder or another thing that is not a file, so it is no copy of the "
               "game file.\n" + backupAdvice;
    case BackupState::unreadable:
        // The OS cause kept by CheckBackup is what names the failure here.
        return ReadFailureReason(backupPath, {GameFileState::cannotRead, backup.error});
    case BackupState::empty:
        return "The backup " + name + " is empty (0 bytes), so it is no copy of the game file.\n" + backupAdvice;
    case BackupState::damaged:
        return "The backup " + name + " is packed, but its content cannot be decoded: it is damaged.\n" +
               backupAdvice;
    case BackupState::otherGame:
        return ReplacedGameReason(gameSize, backup.content.size);
    case BackupState::tooShort:
        break;
    }
    // This is the larger of the two. With `gameSize` 0 (game unreadable), `smallestGameFile` is
    // the stated minimum. With a readable game file longer than that, its own length is.
    const uint64_t needed = gameSize > smallestGameFile ? gameSize : smallestGameFile;
    return "The backup " + name + " is too short to be a whole copy of the game file: it holds " +
           std::to_string(backup.content.size) + " bytes where at least " + std::to_string(needed) +
           " are needed. It is cut short or a copy of another file.\n" + backupAdvice;
}

std::string ReplacedGameReason(uint64_t gameSize, uint64_t backupSize) {
    return "The game file was replaced since the backup was made (a patch or a reinstall): it holds " +
           std::to_string(gameSize) + " bytes unpacked, the backup " + std::to_string(backupSize) +
           ", so the backup is of another game file and no slot is compared with it.\nTo take the game file as it "
           "is now as the original, run \"rimsetter-cli new-backup GAME_FOLDER\" (the old backup is kept, renamed "
           "with its date). To put the old file back anyway, run \"rimsetter-cli restore --whole-file GAME_FOLDER\".";
}

// Writability is checked before any backup is made, so a refused file never gets a backup. Then
// the backup is checked or made, `write` runs, and only a successful write reaches the journal.
Outcome ChangeGameFile(const std::string& dataPath, uint64_t gameSize, const ChangeTexts& texts,
                       const std::function<SystemError()>& write, JournalEntry entry, const Backup* checked) {
    // This decides both whether writability is checked and whether a failed write is worded as a
    // write or as a create.
    const bool replacing = PathExists(dataPath);
    // Root may open a file without write permission bits; it is still read-only.
    if (replacing) {
        const SystemError cause = WritableFileError(dataPath);
        if (cause.Failed()) return Failed(texts.notWritable, WriteFailureReason(dataPath, cause), cause);
    }
    const std::string backupPath = BackupPathOf(dataPath);
    bool made = false;
    // With `checked`, `made` stays false, so a failed write removes no backup.
    if (!checked) {
        const Backup backup = CheckBackup(backupPath, gameSize);
        // Any state other than usable or missing refuses, so an unfit backup is never overwritten
        // by a new copy.
        if (backup.state != BackupState::usable && backup.state != BackupState::missing) {
            return Refused(texts.noBackup, BackupReason(backupPath, backup, gameSize));
        }
        if (backup.state == BackupState::missing) {
            // The backup does not exist yet, so CopyFileAtomically gives it the game file's
            // permissions and syncs it.
            const SystemError cause = CopyFileAtomically(dataPath, backupPath);
            if (cause.Failed()) return Failed(texts.noBackup, CreateFailureReason(backupPath, cause), cause);
            // Only a backup made by this call is removed if the write then fails.
            made = true;
        }
    }
    const SystemError cause = write();
    if (!cause.Failed()) {
        entry.time = JournalTime();
        // A journal that cannot be appended is ignored: the change is already on disk.
        static_cast<void>(AppendJournal(dataPath, entry));
        return Done(std::string());
    }
    if (made) static_cast<void>(RemoveTemporaryFile(backupPath));
    return Failed(texts.notWritten,
                  replacing ? WriteFailureReason(dataPath, cause) : CreateFailureReason(dataPath, cause), cause);
}

// The game file is read whole under the lock before the old backup is touched, so an unreadable
// game file leaves that backup where it is.
Outcome MakeNewBackup(const std::string& gameFolder) {
    if (gameFolder.empty()) return Refused(std::string(), std::string());
    const std::string dataPath = GlobalDataPath(gameFolder);
    const std::string backupPath = GlobalDataBackupPath(gameFolder);
    const GameLock lock(dataPath);
    if (lock.Busy()) return GameBusy(dataPath);
    const std::string failed = "ERROR: Failed to back up the file: " + dataPath;
    PlainData game;
    const GameFileRead code = ReadGlobalData(dataPath, game);
    if (!code.Ok()) return GameFileUnreadable(dataPath, code);
    std::string kept;
    if (PathExists(backupPath)) {
        std::string stamp = JournalTime();
        // Each ':' in the journal time becomes '-' because Windows does not allow ':' in file
        // names.
        for (char& c : stamp) {
            if (c == ':') c = '-';
        }
        const std::string stem = dataPath + "." + stamp;
        kept = stem + ".bak";
        // If a kept backup with this stamp already exists, numbered names "<stem>-1.bak",
        // "<stem>-2.bak" and so on are tried until one is free.
        for (int attempt = 1; PathExists(kept); ++attempt) kept = stem + "-" + std::to_string(attempt) + ".bak";
        // The old backup is renamed away before the copy, so CopyFileAtomically writes a backup
        // path that no longer exists and takes the game file's permissions.
        if (const SystemError cause = ReplaceAtomically(backupPath, kept, Durability::synced); cause.Failed()) {
            return Failed(failed, CreateFailureReason(kept, cause), cause);
        }
    }
    if (const SystemError cause = CopyFileAtomically(dataPath, backupPath); cause.Failed()) {
        return Failed(failed, CreateFailureReason(backupPath, cause), cause);
    }
    // This is a history entry with no slots, and a failure to append it is ignored.
    static_cast<void>(AppendJournal(dataPath, {JournalTime(), "new-backup", {}}));
    const std::string done = "New backup made: " + backupPath;
    return Done(kept.empty() ? done : done + "\nThe old backup is kept as " + kept);
}
