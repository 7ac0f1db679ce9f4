// The dialog manager's IsDialogMessageA does the work: it also serves plain windows,
// finding the next tab stop among their children and the button with the letter.
#include "ui/keyboard.h"

void MakeTabStop(IControl& control) {
    const LONG_PTR style = GetWindowLongPtrA(control.window, GWL_STYLE);
    SetWindowLongPtrA(control.window, GWL_STYLE, style | WS_TABSTOP);
}

void SetCommandId(IControl& control, uint16_t identifier) {
    control.controlId = identifier;
    SetWindowLongPtrA(control.window, GWLP_ID, identifier);
}

int RunKeyboardMessageLoop(HWND acceleratorWindow, HACCEL accelerators) {
    MSG message{};
    BOOL got;
    while ((got = GetMessageA(&message, nullptr, 0, 0)) > 0) {
        HWND topLevel = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
        if (accelerators && topLevel == acceleratorWindow &&
            TranslateAcceleratorA(acceleratorWindow, accelerators, &message)) {
            continue;
        }
        if (topLevel && IsDialogMessageA(topLevel, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return got < 0 ? -1 : static_cast<int>(message.wParam);
}
