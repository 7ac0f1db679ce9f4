// The game as it stands, from one read of each file: the cars of GlobalB.lzc's slot
// table, each compared with the backup when that one can be trusted, and the backup's
// state with the reason when it cannot. What `rimsetter-cli list` prints and the
// garage window shows. Nothing is written.
#pragma once

#include <string>
#include <vector>

#include "install/backup.h"
#include "install/outcome.h"
#include "install/slot_list.h"

struct GameState {
    Outcome read;                   // failed when GlobalB.lzc cannot be read: no slots then
    std::vector<ListedSlot> slots;  // with `all`, every whole slot; states unknown without a usable backup
    BackupState backup = BackupState::missing;
    std::string backupReason;       // why an existing backup is not used; empty otherwise
};

// `gameFolder` with or without its trailing separator. The backup is checked even when
// GlobalB.lzc cannot be read: it may be what puts the game back.
GameState ReadGameState(const std::string& gameFolder, bool all);
