// The rule for "a whole game file": it decodes (when packed) to at least the slot table's
// start and one record, and to no fewer bytes than the game file it is to give back.
// Installs and uninstalls never change the file's decoded length, so a backup of this
// game is exactly as long; a shorter one is cut short or a copy of something else, and
// would lose the slots past its end. A longer one is kept: the game file may be the one
// that was cut.
#include "install/backup.h"

#include "install/atomic_file.h"
#include "install/failure_reason.h"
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
    } else if (backup.content.size < smallestGameFile || backup.content.size < gameSize) {
        backup.state = BackupState::tooShort;
    } else {
        backup.state = BackupState::usable;
        return backup;
    }
    backup.content = PlainData();
    return backup;
}

std::string BackupReason(const std::string& backupPath, const Backup& backup, uint64_t gameSize) {
    const std::string name = Quoted(FileName(backupPath));
    switch (backup.state) {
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
        return ReadFailureReason(backupPath, {GameFileState::cannotRead, backup.error});
    case BackupState::empty:
        return "The backup " + name + " is empty (0 bytes), so it is no copy of the game file.\n" + backupAdvice;
    case BackupState::damaged:
        return "The backup " + name + " is packed, but its content cannot be decoded: it is damaged.\n" +
               backupAdvice;
    case BackupState::tooShort:
        break;
    }
    const uint64_t needed = gameSize > smallestGameFile ? gameSize : smallestGameFile;
    return "The backup " + name + " is too short to be a whole copy of the game file: it holds " +
           std::to_string(backup.content.size) + " bytes where at least " + std::to_string(needed) +
           " are needed. It is cut short or a copy of another file.\n" + backupAdvice;
}

Outcome ChangeGameFile(const std::string& dataPath, uint64_t gameSize, const ChangeTexts& texts,
                       const std::function<SystemError()>& write, const Backup* checked) {
    const bool replacing = PathExists(dataPath);
    // Root may open a file without write permission bits; it is still read-only.
    if (replacing) {
        const SystemError cause = WritableFileError(dataPath);
        if (cause.Failed()) return Failed(texts.notWritable, WriteFailureReason(dataPath, cause), cause);
    }
    const std::string backupPath = BackupPathOf(dataPath);
    bool made = false;
    if (!checked) {
        const Backup backup = CheckBackup(backupPath, gameSize);
        if (backup.state != BackupState::usable && backup.state != BackupState::missing) {
            return Refused(texts.noBackup, BackupReason(backupPath, backup, gameSize));
        }
        if (backup.state == BackupState::missing) {
            const SystemError cause = CopyFileAtomically(dataPath, backupPath);
            if (cause.Failed()) return Failed(texts.noBackup, CreateFailureReason(backupPath, cause), cause);
            made = true;
        }
    }
    const SystemError cause = write();
    if (!cause.Failed()) return Done(std::string());
    if (made) static_cast<void>(RemoveTemporaryFile(backupPath));
    return Failed(texts.notWritten,
                  replacing ? WriteFailureReason(dataPath, cause) : CreateFailureReason(dataPath, cause), cause);
}
