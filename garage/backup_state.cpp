#include "garage/backup_state.h"

#include "install/car_installer.h"
#include "install/slot_table.h"

bool BackupIsUsable(const std::string& gameFolder) {
    // A folder does not open for reading, so reading it whole also tells a file.
    PlainData backup;
    return ReadGlobalData(GlobalDataBackupPath(gameFolder), backup) == 0;
}
