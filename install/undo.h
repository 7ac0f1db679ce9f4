// Undo: the last recorded change that is not yet taken back is taken back, slot by
// slot, from the bytes its entry kept; repeated, it steps back to the first install.
// It goes only where the slot still holds what that change wrote, so another program's
// work is never undone.
#pragma once

#include <string>

#include "install/outcome.h"

Outcome UndoLastChange(const std::string& gameFolder);
