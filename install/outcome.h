// What an operation on the game did, as a value: done, refused by a check, stopped
// because another program holds the game, or failed with the system's cause kept.
// The operation words the whole message; the window shows it in its message box, the
// command line on its output streams with an exit status (report/show_outcome.h).
#pragma once

#include <string>

#include "platform/system_error.h"

enum class OutcomeKind { done, refused, busy, failed };

struct Outcome {
    OutcomeKind kind = OutcomeKind::done;
    // The whole text to show: the fixed first line, then a blank line and the reason and
    // what to do; for done, the success text. Empty when there is nothing to say.
    std::string message;
    SystemError cause;  // failed: the system's error that stopped it
};

// `firstLine`, then a blank line and `reason` when there is one.
std::string WithReason(const std::string& firstLine, const std::string& reason);

Outcome Done(const std::string& message);
Outcome Refused(const std::string& firstLine, const std::string& reason);
Outcome Failed(const std::string& firstLine, const std::string& reason, SystemError cause);
// Another program holds the game's lock; nothing was read or changed.
Outcome GameBusy(const std::string& dataPath);

// The command line's exit status: 0 done, 1 for every other kind.
int ExitStatus(const Outcome& outcome);
