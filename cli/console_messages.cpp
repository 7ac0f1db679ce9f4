/*
 * Our error texts get an "ERROR: " prefix, with the system's cause appended when one is given; an
 * outcome is shown and then turned into the exit status.
 */
#include "cli/console_messages.h"

#include "platform/system_error.h"
#include "report/show_message.h"
#include "report/show_outcome.h"

void ShowError(const std::string& text) { ShowMessage("ERROR: " + text, ""); }

void ShowSystemError(const std::string& text, SystemError cause) { ShowError(text + SystemErrorNote(cause)); }

void ShowDone(const std::string& text) { ShowMessage(text, ""); }

int ReportOutcome(const Outcome& outcome) {
    ShowOutcome(outcome);
    return ExitStatus(outcome);
}
