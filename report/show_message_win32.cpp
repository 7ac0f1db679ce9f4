// The window program's message box: modal to whatever window is in front, information
// icon, one OK button.
#include <windows.h>

#include "report/message_caption.h"
#include "report/show_message.h"

void ShowMessage(const std::string& text, const std::string& caption) {
    MessageBoxA(GetForegroundWindow(), text.c_str(), caption.empty() ? programMessageCaption : caption.c_str(),
                MB_ICONINFORMATION);
}

namespace {

std::wstring WideFromUtf8(const std::string& text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 1), L'\0');
    if (length > 0) MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &wide[0], length);
    return wide;
}

}  // namespace

void ShowMessageUtf8(const std::string& text) {
    // The caption is plain ASCII, the same in UTF-8.
    MessageBoxW(GetForegroundWindow(), WideFromUtf8(text).c_str(), WideFromUtf8(programMessageCaption).c_str(),
                MB_ICONINFORMATION);
}
