// The installer checks that the slot holds the same car before it writes, and keeps a
// backup of the file as it was before its first change. The slot is written by a
// crash-safe rewrite of the whole file, so a failed write leaves the file intact; a
// packed file is decoded, patched and written in that one rewrite.
#include "install/car_installer.h"

#include <cstring>
#include <memory>

#include "codec/byte_order.h"
#include "codec/container_header.h"
#include "config/show_message.h"
#include "install/atomic_file.h"
#include "install/global_data.h"
#include "install/slot_table.h"
#include "platform/file_system.h"
#include "platform/unique_file.h"

namespace {

bool StartsWithJdlz(const std::string& path) {
    File file(std::fopen(path.c_str(), "rb"));
    uint8_t magic[4];
    return file && std::fread(magic, 1, sizeof magic, file.get()) == sizeof magic && ReadLe32(magic) == jdlzMagic;
}

// The first backup is the one that matters: it is made once and never overwritten.
bool EnsureBackup(const std::string& gameFolder) {
    const std::string backupPath = GlobalDataBackupPath(gameFolder);
    return PathExists(backupPath) || CopyFileAtomically(GlobalDataPath(gameFolder), backupPath);
}

// The record in `slot` now; false when the slot lies outside the file. Negative slots
// (".u2car" headers are not range-checked) lie outside it too.
bool ReadSlot(std::FILE* file, int32_t slot, CarConfig& current) {
    return slot >= 0 && SeekTo(file, SlotPosition(slot)) &&
           std::fread(current.bytes, 1, CarConfig::size, file) == CarConfig::size;
}

// Reached only after a successful unpacking, so the code shown is always 0.
bool ReportOtherCar() {
    ShowMessage("ERROR: Mod installation failed, error code: 0", "");
    return false;
}

bool ReportSuccess() {
    ShowMessage("Installation successful", "");
    return true;
}

// A packed file has just been decoded in memory (and backed up): the slot is checked
// and patched there, and the file is written once, unpacked, with or without the new
// record. Whatever happens it ends as the unpack-then-install steps would leave it.
bool InstallIntoDecoded(const std::string& dataPath, PlainData& plain, const CarConfig& record, int32_t slot) {
    CarConfig current;
    const bool sameCar = ReadSlotRecord(plain, slot, current) && IsSameCar(current, record);
    if (sameCar) std::memcpy(plain.bytes.get() + SlotPosition(slot), record.bytes, CarConfig::size);
    if (!SaveGlobalData(dataPath, plain)) {
        ShowMessage("ERROR: Unable to process the file: " + dataPath, "");
        return false;
    }
    return sameCar ? ReportSuccess() : ReportOtherCar();
}

}  // namespace

std::string GlobalDataPath(const std::string& gameFolder) {
    return gameFolder + "GLOBAL" + NativeSeparator() + "GlobalB.lzc";
}

std::string GlobalDataBackupPath(const std::string& gameFolder) { return GlobalDataPath(gameFolder) + ".bak"; }

bool InstallCarConfig(const std::string& gameFolder, const CarConfig& record, int32_t slot) {
    if (gameFolder.empty()) return false;
    const std::string dataPath = GlobalDataPath(gameFolder);

    if (StartsWithJdlz(dataPath) && !EnsureBackup(gameFolder)) {
        ShowMessage("ERROR: Failed to back up the file: " + dataPath, "");
        return false;
    }
    PlainData plain;
    const int unpackCode = DecodeGlobalData(dataPath, plain);
    if (unpackCode != 0) {
        ShowMessage("ERROR: Unable to process the file: " + dataPath, "");
        return false;
    }
    if (plain.bytes) return InstallIntoDecoded(dataPath, plain, record, slot);

    // Root may open a file without write permission bits; it is still read-only.
    File file(IsWritableFile(dataPath) ? std::fopen(dataPath.c_str(), "rb") : nullptr);
    if (!file) {
        ShowMessage("ERROR: Failed to open the file: " + dataPath, "");
        return false;
    }
    CarConfig current;
    const bool sameCar = ReadSlot(file.get(), slot, current) && IsSameCar(current, record);
    file.reset();
    if (!sameCar) return ReportOtherCar();

    if (!EnsureBackup(gameFolder)) {
        ShowMessage("ERROR: Failed to back up the file: " + dataPath, "");
        return false;
    }
    CopyPatch patch;
    patch.offset = SlotPosition(slot);
    patch.bytes = record.bytes;
    patch.length = CarConfig::size;
    if (!CopyFileAtomically(dataPath, dataPath, &patch)) {
        ShowMessage("ERROR: Failed to write the file: " + dataPath, "");
        return false;
    }
    return ReportSuccess();
}

RestoreResult RestoreGlobalData(const std::string& gameFolder) {
    if (gameFolder.empty()) return RestoreResult::noBackup;
    const std::string dataPath = GlobalDataPath(gameFolder);
    const std::string backupPath = GlobalDataBackupPath(gameFolder);
    if (!PathExists(backupPath)) {
        ShowMessage("ERROR: No backup to restore: " + backupPath, "");
        return RestoreResult::noBackup;
    }
    if ((PathExists(dataPath) && !IsWritableFile(dataPath)) || !CopyFileAtomically(backupPath, dataPath)) {
        ShowMessage("ERROR: Failed to restore the file: " + dataPath, "");
        return RestoreResult::failed;
    }
    ShowMessage("Original file restored: " + dataPath, "");
    return RestoreResult::restored;
}
