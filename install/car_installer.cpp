// The installer checks that the slot holds the same car before it writes. The slot is
// written by a crash-safe rewrite of the whole file, so a failed write leaves the file
// intact; a packed file is decoded, patched and written in that one rewrite. An
// unpacked file is streamed through the rewrite with the record laid over it, so
// memory stays small. Every message keeps its fixed first line; the reason and what
// to do follow after a blank line.
#include "install/car_installer.h"

#include <cstdio>
#include <cstring>

#include "install/atomic_file.h"
#include "install/backup.h"
#include "install/failure_reason.h"
#include "install/game_lock.h"
#include "install/slot_history.h"
#include "install/slot_table.h"
#include "platform/file_state.h"
#include "platform/file_system.h"
#include "platform/unique_file.h"

namespace {

// Reached only after a successful unpacking, so the code shown is always 0.
const char* const otherCar = "ERROR: Mod installation failed, error code: 0";

// The record in `slot` now; false when the slot lies outside the file. Negative slots
// (".u2car" headers are not range-checked) lie outside it too.
bool ReadSlot(std::FILE* file, int32_t slot, CarConfig& current) {
    return slot >= 0 && !SeekTo(file, SlotPosition(slot)).Failed() &&
           std::fread(current.bytes, 1, CarConfig::size, file) == CarConfig::size;
}

Outcome Success(const std::string& dataPath) {
    return Done(WithReason("Installation successful", VirtualStoreNote(dataPath)));
}

// A packed file has just been decoded in memory: the slot is checked and patched there,
// and the file is written once, unpacked, with or without the new record. Whatever
// happens it ends as the unpack-then-install steps would leave it.
Outcome InstallIntoDecoded(const std::string& dataPath, PlainData& plain, const CarConfig& record, int32_t slot,
                           const std::string& modPath, const std::string& creator) {
    CarConfig current;
    const bool inFile = ReadSlotRecord(plain, slot, current);
    const std::string refusal = InstallRefusal(inFile ? &current : nullptr, record, slot);
    // Refused, the file is still written unpacked, and that is the change recorded.
    JournalEntry entry = {std::string(), "unpack", {}};
    if (refusal.empty()) {
        std::memcpy(plain.bytes.get() + SlotPosition(slot), record.bytes, CarConfig::size);
        entry = {std::string(), "install", {RecordChange(slot, current, record, modPath, creator)}};
    }
    const std::string unable = "ERROR: Unable to process the file: " + dataPath;
    const Outcome written =
        ChangeGameFile(dataPath, plain.size, {unable, "ERROR: Failed to back up the file: " + dataPath, unable},
                       [&] { return SaveGlobalData(dataPath, plain); }, entry);
    if (written.kind != OutcomeKind::done) return written;
    return refusal.empty() ? Success(dataPath) : Refused(otherCar, refusal);
}

}  // namespace

Outcome InstallCar(const std::string& gameFolder, const CarConfig& record, int32_t slot, const std::string& modPath,
                   const std::string& creator) {
    if (gameFolder.empty()) return Refused(std::string(), std::string());
    const std::string dataPath = GlobalDataPath(gameFolder);
    const GameLock lock(dataPath);
    if (lock.Busy()) return GameBusy(dataPath);

    PlainData plain;
    const GameFileRead read = DecodeGlobalData(dataPath, plain);
    if (!read.Ok()) return GameFileUnreadable(dataPath, read);
    if (read.state == GameFileState::decoded) return InstallIntoDecoded(dataPath, plain, record, slot, modPath, creator);

    const std::string cannotOpen = "ERROR: Failed to open the file: " + dataPath;
    // Root may open a file without write permission bits; it is still read-only.
    SystemError cause = WritableFileError(dataPath);
    OpenedFile opened;
    if (!cause.Failed()) {
        opened = OpenForReading(dataPath);
        cause = opened.error;
    }
    if (cause.Failed()) return Failed(cannotOpen, WriteFailureReason(dataPath, cause), cause);
    File file = std::move(opened.file);
    CarConfig current;
    const bool inFile = ReadSlot(file.get(), slot, current);
    // Unknown (0), only the smallest whole game file is asked of the backup.
    uint64_t gameSize = 0;
    if (FileSize(file.get(), gameSize).Failed()) gameSize = 0;
    file.reset();
    const std::string refusal = InstallRefusal(inFile ? &current : nullptr, record, slot);
    if (!refusal.empty()) return Refused(otherCar, refusal);

    CopyPatch patch;
    patch.offset = SlotPosition(slot);
    patch.bytes = record.bytes;
    patch.length = CarConfig::size;
    const ChangeTexts texts = {cannotOpen, "ERROR: Failed to back up the file: " + dataPath,
                               "ERROR: Failed to write the file: " + dataPath};
    const Outcome written =
        ChangeGameFile(dataPath, gameSize, texts, [&] { return CopyFileAtomically(dataPath, dataPath, &patch); },
                       {std::string(), "install", {RecordChange(slot, current, record, modPath, creator)}});
    return written.kind == OutcomeKind::done ? Success(dataPath) : written;
}

namespace {

// What putting `backup` back over `game` would throw away that Rimsetter did not write:
// bytes outside the slots and slots another program changed. Empty when nothing.
std::string WorkLost(const std::string& dataPath, const PlainData& game, const PlainData& backup) {
    if (game.size != backup.size) return ReplacedGameReason(game.size, backup.size);
    const Journal journal = ReadJournal(dataPath);
    std::vector<int32_t> others;
    for (const SlotChange& change : ChangedSlots(game, backup)) {
        CarConfig now;
        CarConfig original;
        ReadSlotRecord(game, change.slot, now);
        ReadSlotRecord(backup, change.slot, original);
        if (OriginOf(change.slot, now, &original, journal).standing == SlotStanding::other) others.push_back(change.slot);
    }
    const OutsideChanges outside = CompareOutsideSlots(game, backup);
    if (others.empty() && outside.bytes == 0) return std::string();
    std::string lost;
    if (outside.bytes > 0) {
        lost = std::to_string(outside.bytes) + " bytes outside the car slots, in " + std::to_string(outside.ranges) +
               (outside.ranges == 1 ? " range," : " ranges,");
    }
    if (!others.empty()) {
        std::string slots;
        for (const int32_t slot : others) slots += (slots.empty() ? "" : ", ") + std::to_string(slot);
        lost += std::string(lost.empty() ? "" : " and ") + (others.size() == 1 ? "slot " : "slots ") + slots + ",";
    }
    return "Another program changed the game file since the backup was made: " + lost +
           " and a restore would throw that away.\nTo put back only the cars, keeping the rest of the file, run "
           "\"rimsetter-cli uninstall --all GAME_FOLDER\". To put the backup back anyway, run \"rimsetter-cli "
           "restore --whole-file GAME_FOLDER\".";
}

}  // namespace

Outcome RestoreGame(const std::string& gameFolder, bool wholeFile) {
    if (gameFolder.empty()) return Refused(std::string(), std::string());
    const std::string dataPath = GlobalDataPath(gameFolder);
    const std::string backupPath = GlobalDataBackupPath(gameFolder);
    const GameLock lock(dataPath);
    if (lock.Busy()) return GameBusy(dataPath);
    if (!PathExists(backupPath)) {
        return Refused("ERROR: No backup to restore: " + backupPath, BackupReason(backupPath, Backup(), 0));
    }
    PlainData game;
    const bool gameRead = ReadGlobalData(dataPath, game).Ok();
    const uint64_t gameSize = gameRead ? game.size : 0;
    const Backup backup = CheckBackup(backupPath, gameSize);
    if (backup.state != BackupState::usable && backup.state != BackupState::otherGame) {
        return Failed("ERROR: Unable to process the file: " + backupPath, BackupReason(backupPath, backup, gameSize),
                      backup.error);
    }
    const std::string failed = "ERROR: Failed to restore the file: " + dataPath;
    JournalEntry entry = {std::string(), "restore", {}};
    if (gameRead) {
        if (!wholeFile) {
            const std::string lost = WorkLost(dataPath, game, backup.content);
            if (!lost.empty()) return Refused("ERROR: Restore would throw away changes: " + dataPath, lost);
        }
        entry.slots = ChangedSlots(game, backup.content);
    }
    const bool replacing = PathExists(dataPath);
    const Outcome written = ChangeGameFile(dataPath, gameSize, {failed, failed, failed},
                                           [&] { return CopyFileAtomically(backupPath, dataPath); }, entry, &backup);
    if (written.kind != OutcomeKind::done) return written;
    // A new game file takes the backup's permissions; a read-only backup must not make
    // the game read-only, or every later install would be refused. Should this fail, the
    // next install says the file is read-only and how to clear it.
    if (!replacing) static_cast<void>(ClearReadOnly(dataPath));
    return Done(WithReason("Original file restored: " + dataPath, VirtualStoreNote(dataPath)));
}
