// The game as it stands, from one read of each file: the cars of GlobalB.lzc's slot
// table, each compared with the backup when that one can be trusted, and the backup's
// state with the reason when it cannot. What `rimsetter-cli list` prints and the
// garage window shows. Nothing is written.
#pragma once

#include <string>
#include <vector>

#include "install/backup.h"
#include "install/journal.h"
#include "install/outcome.h"
#include "install/slot_history.h"
#include "install/slot_list.h"

struct GameSlot : ListedSlot {
    SlotOrigin origin;  // from the slot's bytes, the backup and the history
};

struct GameState {
    Outcome read;                   // failed when GlobalB.lzc cannot be read: no slots then
    bool packed = false;
    uint64_t size = 0;              // as stored on the disk
    std::vector<GameSlot> slots;    // with `all`, every whole slot; states unknown without a usable backup
    BackupState backup = BackupState::missing;
    std::string backupReason;       // why an existing backup is not used; empty otherwise
    JournalState journal = JournalState::missing;
    std::string journalReason;      // why the history cannot be used; empty otherwise
    OutsideChanges outside;         // against a usable backup
};

// `gameFolder` with or without its trailing separator. The backup is checked even when
// GlobalB.lzc cannot be read: it may be what puts the game back.
GameState ReadGameState(const std::string& gameFolder, bool all);
