// How the loader and the installer tell the user about every outcome. The core only
// declares it: each program links the form that suits it (a message box in the
// window program, standard error in console programs, a recorder in the tests).
#pragma once

#include <string>

void ShowMessage(const std::string& text, const std::string& caption);
