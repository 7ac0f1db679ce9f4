// Both files are read whole, packed or not: the backup usually is the packed original,
// the game file usually the unpacked one. The game file is written in one atomic
// replacement, unpacked, as the installer leaves it.
#include "install/car_uninstaller.h"

#include <cstring>

#include "config/show_message.h"
#include "install/car_installer.h"
#include "install/game_lock.h"
#include "install/global_data.h"
#include "install/slot_table.h"
#include "platform/file_system.h"

namespace {

bool Refuse(const std::string& text) {
    ShowMessage("ERROR: " + text, "");
    return false;
}

}  // namespace

bool UninstallCarConfig(const std::string& gameFolder, const CarConfig& record, int32_t slot) {
    if (gameFolder.empty()) return false;
    const std::string dataPath = GlobalDataPath(gameFolder);
    const std::string backupPath = GlobalDataBackupPath(gameFolder);
    const std::string slotText = "slot " + std::to_string(slot);
    const GameLock lock(dataPath);
    if (lock.Busy()) return ReportGameBusy(dataPath);
    if (!PathExists(backupPath)) return Refuse("No backup to take the car back from: " + backupPath);

    PlainData current;
    if (ReadGlobalData(dataPath, current) != 0) return Refuse("Unable to process the file: " + dataPath);
    CarConfig installed;
    if (!ReadSlotRecord(current, slot, installed) || !IsSameCar(installed, record)) {
        return Refuse("The car of this configuration is not in " + slotText + ": " + dataPath);
    }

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
