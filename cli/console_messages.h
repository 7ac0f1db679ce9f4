// How the command-line program reports: the core's texts through the console form of
// ShowMessage (platform/show_message_console.cpp), and our own error texts in the same
// form.
#pragma once

#include <string>

#include "install/outcome.h"
#include "platform/system_error.h"

// Our own error texts, written like the core's so that scripts see one form.
void ShowError(const std::string& text);

// The same with the system's cause of the file operation that failed.
void ShowSystemError(const std::string& text, SystemError cause);

// A line that says what a command wrote, on standard output as "Installation successful".
void ShowDone(const std::string& text);

// Shows what the core said and gives the exit status for it.
int ReportOutcome(const Outcome& outcome);
