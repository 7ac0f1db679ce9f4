// Both files are read whole, packed or not: the backup usually is the packed original,
// the game file usually the unpacked one. The game file is written in one atomic
// replacement, unpacked, as the installer leaves it. The backup is used only when it
// is a whole copy of the game file.
#include "install/car_uninstaller.h"

#include <cstring>

#include "install/backup.h"
#include "install/failure_reason.h"
#include "install/game_file.h"
#include "install/game_lock.h"
#include "install/slot_history.h"
#include "install/slot_table.h"
#include "platform/file_system.h"

// Every check that can refuse runs before anything is written: the lock, the backup being there,
// the game file read, the slot test and a usable backup. Only after the comparison is the slot
// patched and the file written.
Outcome UninstallCar(const std::string& gameFolder, int32_t slot, const CarConfig* expected) {
    if (gameFolder.empty()) return Refused(std::string(), std::string());
    const std::string dataPath = GlobalDataPath(gameFolder);
    const std::string backupPath = GlobalDataBackupPath(gameFolder);
    const std::string slotText = "slot " + std::to_string(slot);
    const GameLock lock(dataPath);
    // The lock object lives until return, so the read below and the write at the end happen under
    // the same lock.
    if (lock.Busy()) return GameBusy(dataPath);
    if (!PathExists(backupPath)) {
        return Refused("ERROR: No backup to take the car back from: " + backupPath,
                       BackupReason(backupPath, Backup(), 0));
    }

    PlainData current;
    const GameFileRead read = ReadGlobalData(dataPath, current);
    if (!read.Ok()) return GameFileUnreadable(dataPath, read);
    CarConfig installed;
    const bool inFile = ReadSlotRecord(current, slot, installed);
    // With `expected`, a slot beyond the file's end is refused with no current car given. A slot
    // holding a car that IsSameCar rejects is refused as not installed. Without `expected`, any
    // car in the slot may be taken out.
    if (expected && (!inFile || !IsSameCar(installed, *expected))) {
        return Refused("ERROR: The car of this configuration is not in " + slotText + ": " + dataPath,
                       inFile ? NotInstalledReason(slot, installed, *expected) : OtherCarReason(slot, nullptr, *expected));
    }
    // Reached only without `expected`, because with it a missing slot was refused above. The empty
    // reason leaves the message its first line alone.
    if (!inFile) return Refused("ERROR: The file has no " + slotText + ": " + dataPath, "");

    // Only a usable backup is taken here, so a backup of another game file is refused, unlike in
    // RestoreGame.
    const Backup backup = CheckBackup(backupPath, current.size);
    if (backup.state != BackupState::usable) {
        return Refused("ERROR: Unable to process the file: " + backupPath, BackupReason(backupPath, backup, current.size));
    }
    // Whole: the backup is at least as long as the game file, which holds the slot.
    CarConfig restored;
    ReadSlotRecord(backup.content, slot, restored);

    // Equal bytes mean the slot already holds the backup's record, so nothing is written and no
    // backup or history step runs.
    if (std::memcmp(installed.bytes, restored.bytes, CarConfig::size) == 0) {
        return Done("Nothing to uninstall: " + slotText + " already holds the original car");
    }
    // Another mod of the same car is the player's too: only a named slot takes it out.
    if (expected && std::memcmp(installed.bytes, expected->bytes, CarConfig::size) != 0) {
        return Refused("ERROR: " + slotText + " holds another mod of this car: " + dataPath,
                       OtherModReason(slot, installed));
    }
    // The slot is patched in memory. A game file read packed is saved back unpacked, as the
    // installer leaves it.
    std::memcpy(current.bytes.get() + SlotPosition(slot), restored.bytes, CarConfig::size);
    const std::string failed = "ERROR: Failed to write the file: " + dataPath;
    // The same failure line serves each step ChangeGameFile may fail at. Any outcome other than
    // done is returned as it is.
    const Outcome written = ChangeGameFile(dataPath, current.size, {failed, failed, failed},
                                           [&] { return SaveGlobalData(dataPath, current); },
                                           {std::string(), "uninstall", {RecordChange(slot, installed, restored, "", "")}},
                                           &backup);
    if (written.kind != OutcomeKind::done) return written;
    return Done(WithReason("Uninstallation successful", VirtualStoreNote(dataPath)));
}

// No per-slot identity test is made here: every slot that differs from the backup is reset,
// whichever program wrote it.
Outcome UninstallAll(const std::string& gameFolder) {
    if (gameFolder.empty()) return Refused(std::string(), std::string());
    const std::string dataPath = GlobalDataPath(gameFolder);
    const std::string backupPath = GlobalDataBackupPath(gameFolder);
    const GameLock lock(dataPath);
    if (lock.Busy()) return GameBusy(dataPath);
    if (!PathExists(backupPath)) {
        return Refused("ERROR: No backup to take the cars back from: " + backupPath,
                       BackupReason(backupPath, Backup(), 0));
    }
    PlainData current;
    const GameFileRead read = ReadGlobalData(dataPath, current);
    if (!read.Ok()) return GameFileUnreadable(dataPath, read);
    const Backup backup = CheckBackup(backupPath, current.size);
    if (backup.state != BackupState::usable) {
        return Refused("ERROR: Unable to process the file: " + backupPath, BackupReason(backupPath, backup, current.size));
    }
    JournalEntry entry = {std::string(), "uninstall", ChangedSlots(current, backup.content)};
    // When no slot differs, nothing is written, even if bytes outside the slots differ.
    if (entry.slots.empty()) return Done("Nothing to uninstall: every slot already holds the original car");
    std::string lines = "Uninstallation successful";
    for (const SlotChange& change : entry.slots) {
        const uint64_t at = SlotPosition(change.slot);
        // Only the slot's CarConfig::size bytes are copied from the same offset in the backup, so
        // bytes between the slots keep the game file's content.
        std::memcpy(current.bytes.get() + at, backup.content.bytes.get() + at, CarConfig::size);
        // Each reset slot adds a line; for example, slots 3 and 7 give "Uninstallation
        // successful", then "slot 3", then "slot 7".
        lines += "\nslot " + std::to_string(change.slot);
    }
    const std::string failed = "ERROR: Failed to write the file: " + dataPath;
    const Outcome written = ChangeGameFile(dataPath, current.size, {failed, failed, failed},
                                           [&] { return SaveGlobalData(dataPath, current); }, entry, &backup);
    if (written.kind != OutcomeKind::done) return written;
    return Done(WithReason(lines, VirtualStoreNote(dataPath)));
}
