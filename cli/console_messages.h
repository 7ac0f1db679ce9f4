// How the command-line program reports: the core's ShowMessage texts go to standard
// output or standard error by their kind, and the commands can ask whether the core
// has said anything (some loader failures are silent by design).
#pragma once

#include <string>

// Number of texts shown through ShowMessage since the program started.
int MessagesShown();

// Our own error texts, written like the core's so that scripts see one form.
void ShowError(const std::string& text);
