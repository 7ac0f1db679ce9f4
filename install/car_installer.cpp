// The installer checks that the slot holds the same car before it writes, and keeps a
// backup of the file as it was before its first change. The slot is written by a
// crash-safe rewrite of the whole file, so a failed write leaves the file intact; a
// packed file is decoded, patched and written in that one rewrite. Every message keeps
// its fixed first line; the reason and what to do follow after a blank line.
#include "install/car_installer.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "install/atomic_file.h"
#include "install/backup.h"
#include "install/failure_reason.h"
#include "install/game_lock.h"
#include "install/global_data.h"
#include "install/slot_table.h"
#include "platform/file_state.h"
#include "platform/file_system.h"
#include "platform/unique_file.h"

namespace {

bool Fail(const std::string& firstLine, const std::string& reason) {
    ShowOutcome(WithReason(firstLine, reason));
    return false;
}

// The record in `slot` now; false when the slot lies outside the file. Negative slots
// (".u2car" headers are not range-checked) lie outside it too.
bool ReadSlot(std::FILE* file, int32_t slot, CarConfig& current) {
    return slot >= 0 && SeekTo(file, SlotPosition(slot)) &&
           std::fread(current.bytes, 1, CarConfig::size, file) == CarConfig::size;
}

// Reached only after a successful unpacking, so the code shown is always 0.
bool ReportOtherCar(int32_t slot, const CarConfig* current, const CarConfig& record) {
    return Fail("ERROR: Mod installation failed, error code: 0", OtherCarReason(slot, current, record));
}

bool ReportSuccess(const std::string& dataPath) {
    ShowOutcome(WithReason("Installation successful", VirtualStoreNote(dataPath)));
    return true;
}

// A packed file has just been decoded in memory: the slot is checked and patched there,
// and the file is written once, unpacked, with or without the new record. Whatever
// happens it ends as the unpack-then-install steps would leave it.
bool InstallIntoDecoded(const std::string& gameFolder, PlainData& plain, const CarConfig& record, int32_t slot) {
    const std::string dataPath = GlobalDataPath(gameFolder);
    CarConfig current;
    const bool inFile = ReadSlotRecord(plain, slot, current);
    const bool sameCar = inFile && IsSameCar(current, record);
    if (sameCar) std::memcpy(plain.bytes.get() + SlotPosition(slot), record.bytes, CarConfig::size);
    // A read-only file is refused before anything is backed up.
    if (!IsWritableFile(dataPath)) {
        return Fail("ERROR: Unable to process the file: " + dataPath, WriteFailureReason(dataPath, LastSystemError()));
    }
    bool backupMade = false;
    std::string reason;
    if (!EnsureBackup(dataPath, plain.size, backupMade, reason)) {
        return Fail("ERROR: Failed to back up the file: " + dataPath, reason);
    }
    if (!SaveGlobalData(dataPath, plain)) {
        DropBackupMadeNow(dataPath, backupMade);
        return Fail("ERROR: Unable to process the file: " + dataPath, WriteFailureReason(dataPath, LastSystemError()));
    }
    return sameCar ? ReportSuccess(dataPath) : ReportOtherCar(slot, inFile ? &current : nullptr, record);
}

}  // namespace

std::string GlobalDataPath(const std::string& gameFolder) {
    return gameFolder + "GLOBAL" + NativeSeparator() + "GlobalB.lzc";
}

std::string GlobalDataBackupPath(const std::string& gameFolder) { return BackupPathOf(GlobalDataPath(gameFolder)); }

bool InstallCarConfig(const std::string& gameFolder, const CarConfig& record, int32_t slot) {
    if (gameFolder.empty()) return false;
    const std::string dataPath = GlobalDataPath(gameFolder);
    const GameLock lock(dataPath);
    if (lock.Busy()) return ReportGameBusy(dataPath);

    PlainData plain;
    const int unpackCode = DecodeGlobalData(dataPath, plain);
    if (unpackCode != 0) {
        return Fail("ERROR: Unable to process the file: " + dataPath,
                    ReadFailureReason(dataPath, unpackCode, LastSystemError()));
    }
    if (plain.bytes) return InstallIntoDecoded(gameFolder, plain, record, slot);

    // Root may open a file without write permission bits; it is still read-only.
    File file(IsWritableFile(dataPath) ? OpenForReading(dataPath) : nullptr);
    if (!file) {
        return Fail("ERROR: Failed to open the file: " + dataPath, WriteFailureReason(dataPath, LastSystemError()));
    }
    CarConfig current;
    const bool inFile = ReadSlot(file.get(), slot, current);
    // Unknown (0), only the smallest whole game file is asked of the backup.
    uint64_t gameSize = 0;
    if (!FileSize(file.get(), gameSize)) gameSize = 0;
    file.reset();
    if (!inFile || !IsSameCar(current, record)) return ReportOtherCar(slot, inFile ? &current : nullptr, record);

    bool backupMade = false;
    std::string reason;
    if (!EnsureBackup(dataPath, gameSize, backupMade, reason)) {
        return Fail("ERROR: Failed to back up the file: " + dataPath, reason);
    }
    CopyPatch patch;
    patch.offset = SlotPosition(slot);
    patch.bytes = record.bytes;
    patch.length = CarConfig::size;
    if (!CopyFileAtomically(dataPath, dataPath, &patch)) {
        DropBackupMadeNow(dataPath, backupMade);
        return Fail("ERROR: Failed to write the file: " + dataPath, WriteFailureReason(dataPath, LastSystemError()));
    }
    return ReportSuccess(dataPath);
}

RestoreResult RestoreGlobalData(const std::string& gameFolder) {
    if (gameFolder.empty()) return RestoreResult::noBackup;
    const std::string dataPath = GlobalDataPath(gameFolder);
    const std::string backupPath = GlobalDataBackupPath(gameFolder);
    const GameLock lock(dataPath);
    if (lock.Busy()) {
        ReportGameBusy(dataPath);
        return RestoreResult::failed;
    }
    if (!PathExists(backupPath)) {
        Fail("ERROR: No backup to restore: " + backupPath, BackupReason(backupPath, Backup(), 0));
        return RestoreResult::noBackup;
    }
    uint64_t gameSize = 0;
    {
        PlainData game;
        if (ReadGlobalData(dataPath, game) == 0) gameSize = game.size;
    }
    const Backup backup = CheckBackup(backupPath, gameSize);
    if (backup.state != BackupState::usable) {
        Fail("ERROR: Unable to process the file: " + backupPath, BackupReason(backupPath, backup, gameSize));
        return RestoreResult::failed;
    }
    const bool replacing = PathExists(dataPath);
    if ((replacing && !IsWritableFile(dataPath)) || !CopyFileAtomically(backupPath, dataPath)) {
        const SystemError cause = LastSystemError();
        Fail("ERROR: Failed to restore the file: " + dataPath,
             replacing ? WriteFailureReason(dataPath, cause) : CreateFailureReason(dataPath, cause));
        return RestoreResult::failed;
    }
    // A new game file takes the backup's permissions; a read-only backup must not make
    // the game read-only, or every later install would be refused. Should this fail, the
    // next install says the file is read-only and how to clear it.
    if (!replacing) static_cast<void>(ClearReadOnly(dataPath));
    ShowOutcome(WithReason("Original file restored: " + dataPath, VirtualStoreNote(dataPath)));
    return RestoreResult::restored;
}
