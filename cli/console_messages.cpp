#include "cli/console_messages.h"

#include "report/show_message.h"

void ShowError(const std::string& text) { ShowMessage("ERROR: " + text, ""); }
