// How the operations that report themselves tell the user about every outcome. Only
// declared here: each program links the form that suits it (a message box in the
// window program, standard error in console programs, a recorder in the tests).
#pragma once

#include <string>

void ShowMessage(const std::string& text, const std::string& caption);

// The same, with an empty caption, for a text in UTF-8 that the ANSI code page may not
// hold (a name the program refuses for that reason), so that it is shown with its own
// characters.
void ShowMessageUtf8(const std::string& text);
