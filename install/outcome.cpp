/*
 * Builds Outcome values, each pairing a kind with its whole message joined by WithReason, and maps
 * an outcome to an exit status. Only Failed keeps a system cause; the others carry a default
 * SystemError.
 */
#include "install/outcome.h"

std::string WithReason(const std::string& firstLine, const std::string& reason) {
    // An empty reason adds no blank line, so empty first line and reason give an empty message.
    return reason.empty() ? firstLine : firstLine + "\n\n" + reason;
}

Outcome Done(const std::string& message) { return {OutcomeKind::done, message, SystemError{}}; }

Outcome Refused(const std::string& firstLine, const std::string& reason) {
    return {OutcomeKind::refused, WithReason(firstLine, reason), SystemError{}};
}

Outcome Failed(const std::string& firstLine, const std::string& reason, SystemError cause) {
    return {OutcomeKind::failed, WithReason(firstLine, reason), cause};
}

Outcome GameBusy(const std::string& dataPath) {
    return {OutcomeKind::busy,
            WithReason("ERROR: Another program is changing the game: " + dataPath,
                       "Another program, perhaps another Rimsetter window, is changing this game's files right "
                       "now, so nothing was changed. Wait until it has finished, then try again."),
            SystemError{}};
}

int ExitStatus(const Outcome& outcome) { return outcome.kind == OutcomeKind::done ? 0 : 1; }
