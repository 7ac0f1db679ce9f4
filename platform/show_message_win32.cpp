// The window program's message box: modal to whatever window is in front, information
// icon, one OK button.
#include <windows.h>

#include "config/show_message.h"

void ShowMessage(const std::string& text, const std::string& caption) {
    MessageBoxA(GetForegroundWindow(), text.c_str(), caption.c_str(), MB_ICONINFORMATION);
}
