#include "cli/console_messages.h"

#include "config/show_message.h"

void ShowError(const std::string& text) { ShowMessage("ERROR: " + text, ""); }

void ShowDone(const std::string& text) { ShowMessage(text, ""); }

int ReportOutcome(const Outcome& outcome) {
    ShowOutcome(outcome);
    return ExitStatus(outcome);
}
