/*
 * Creates popup windows of one shared class, handled by the main window's procedure and centred on
 * their owner. Create registers the class, creates the window, stores this object in GWLP_USERDATA
 * before OnCreate builds the controls, and destroys the window again when OnCreate fails. The
 * window is shown only after OnCreate succeeds.
 */
#include "ui/popup_window.h"

#include "ui/application.h"

namespace {

const char* const popupWindowClass = "WinAPIWrapperPopup";

// Registered on first use and kept: every popup of the program shares the class.
bool RegisterPopupClass() {
    const WNDCLASSEXA windowClass = DescribeWindowClass(popupWindowClass, &MainWindowProc);
    // An earlier registration counts as success.
    return RegisterClassExA(&windowClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

PopupWindow::PopupWindow() : IControl(nullptr, nullptr, 0) {}

bool PopupWindow::Create(HWND owner, const char* title, int width, int height) {
    if (!RegisterPopupClass()) return false;
    RECT around{};
    GetWindowRect(owner, &around);
    // Owner 100..900 and width 400 give x = 300.
    const int x = static_cast<int>(around.left + around.right - width) / 2;
    const int y = static_cast<int>(around.top + around.bottom - height) / 2;
    window = CreateWindowExA(0, popupWindowClass, title, WS_CLIPSIBLINGS | WS_OVERLAPPEDWINDOW, x, y, width, height,
                             owner, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window) return false;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (!OnCreate()) {
        DestroyWindow(window);
        window = nullptr;
        return false;
    }
    ShowWindow(window, SW_SHOW);
    return true;
}

void PopupWindow::OnDestroy() {}
