// Undo: the last recorded change that is not yet taken back is taken back, slot by
// slot, from the bytes its entry kept; repeated, it steps back to the first install.
// It goes only where the slot still holds what that change wrote, so another program's
// work is never undone.
#pragma once

#include <string>

#include "install/game_file.h"
#include "install/journal.h"
#include "install/outcome.h"

// What an undo would do to the game as it is now, worked out without the game's lock
// (a window asks with it first); UndoLastChange works it out again under the lock.
struct UndoPlan {
    Outcome refusal;      // done when the undo can go ahead
    std::string summary;  // "the install of TIME", then "slot N: CAR" per slot put back
    PlainData data;       // the game file with the change taken back
    JournalEntry entry;
};
UndoPlan PlanUndo(const std::string& gameFolder);

Outcome UndoLastChange(const std::string& gameFolder);
