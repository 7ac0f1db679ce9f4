// A question to the user before a change that cannot be taken back from the window.
// Declared here and defined by each program: a message box in the window programs, a
// recorder with a scripted answer in the tests.
#pragma once

#include <string>

// True for Yes, false for No.
bool AskYesNo(const std::string& question);

// A question with two ways ahead and Cancel, the text saying which button is which.
enum class Choice { yes, no, cancel };
Choice AskYesNoCancel(const std::string& question);
