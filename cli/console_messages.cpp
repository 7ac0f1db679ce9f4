#include "cli/console_messages.h"

#include "config/show_message.h"
#include "platform/system_error.h"

void ShowError(const std::string& text) { ShowMessage("ERROR: " + text, ""); }

void ShowSystemError(const std::string& text) {
    const SystemError cause = LastSystemError();
    ShowError(text + SystemErrorNote(cause));
}

void ShowDone(const std::string& text) { ShowMessage(text, ""); }

int ReportOutcome(const Outcome& outcome) {
    ShowOutcome(outcome);
    return ExitStatus(outcome);
}
