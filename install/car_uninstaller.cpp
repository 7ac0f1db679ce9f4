// Both files are read whole, packed or not: the backup usually is the packed original,
// the game file usually the unpacked one. The game file is written in one atomic
// replacement, unpacked, as the installer leaves it.
#include "install/car_uninstaller.h"

#include <cstring>

#include "config/show_message.h"
#include "install/car_installer.h"
#include "install/global_data.h"
#include "install/slot_table.h"
#include "platform/file_system.h"

namespace {

bool Refuse(const std::string& text) {
    ShowMessage("ERROR: " + text, "");
    return false;
}

// Puts the backup's bytes back into `slot`. With `expected`, only when the slot holds
// that car; without, whatever it holds.
bool PutBackSlot(const std::string& gameFolder, int32_t slot, const CarConfig* expected) {
    if (gameFolder.empty()) return false;
    const std::string dataPath = GlobalDataPath(gameFolder);
    const std::string backupPath = GlobalDataBackupPath(gameFolder);
    const std::string slotText = "slot " + std::to_string(slot);
    if (!PathExists(backupPath)) return Refuse("No backup to take the car back from: " + backupPath);

    PlainData current;
    if (ReadGlobalData(dataPath, current) != 0) return Refuse("Unable to process the file: " + dataPath);
    CarConfig installed;
    const bool inFile = ReadSlotRecord(current, slot, installed);
    if (expected && (!inFile || !IsSameCar(installed, *expected))) {
        return Refuse("The car of this configuration is not in " + slotText + ": " + dataPath);
    }
    if (!inFile) return Refuse("The file has no " + slotText + ": " + dataPath);

    PlainData original;
    if (ReadGlobalData(backupPath, original) != 0) return Refuse("Unable to process the file: " + backupPath);
    CarConfig restored;
    if (!ReadSlotRecord(original, slot, restored)) return Refuse("The backup has no " + slotText + ": " + backupPath);

    if (std::memcmp(installed.bytes, restored.bytes, CarConfig::size) == 0) {
        ShowMessage("Nothing to uninstall: " + slotText + " already holds the original car", "");
        return true;
    }
    std::memcpy(current.bytes.get() + SlotPosition(slot), restored.bytes, CarConfig::size);
    if (!SaveGlobalData(dataPath, current)) return Refuse("Failed to write the file: " + dataPath);
    ShowMessage("Uninstallation successful", "");
    return true;
}

}  // namespace

bool UninstallCarConfig(const std::string& gameFolder, const CarConfig& record, int32_t slot) {
    return PutBackSlot(gameFolder, slot, &record);
}

bool UninstallSlot(const std::string& gameFolder, int32_t slot) { return PutBackSlot(gameFolder, slot, nullptr); }
