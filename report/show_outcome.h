// An operation's outcome told to the user: its message, when it has one, through
// ShowMessage with an empty caption.
#pragma once

#include "install/outcome.h"

// True when done.
bool ShowOutcome(const Outcome& outcome);
