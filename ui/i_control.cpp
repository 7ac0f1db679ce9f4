// Binding of window objects to their windows, the default handlers, and the procedure
// that every subclassed child control runs before its own.
#include "ui/i_control.h"

#include <cstring>

#include "ui/list_over_buttons.h"

namespace {

const char* const statusBarClass = "msctls_statusbar32";

}  // namespace

IControl* BoundControl(HWND window) {
    // Windows this code never bound hold 0 in their user data, so the result is null for them.
    return reinterpret_cast<IControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

IControl::IControl(IControl* parentControl, const char* windowClass, DWORD style)
    : parent(parentControl), className(windowClass ? windowClass : "<NULL>") {
    if (windowClass) {
        RECT area{};
        // The child starts out covering the parent's client area less any status bar, with
        // controlId as its id, which is still 0 here until SetCommandId changes it.
        parentControl->GetClientArea(area);
        window = CreateWindowExA(0, windowClass, nullptr, style, area.left, area.top, area.right - area.left,
                                 area.bottom - area.top, parentControl->window,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(controlId)),
                                 GetModuleHandleA(nullptr), nullptr);
        // The user data is set before subclassing so that ControlWindowProc finds the object from
        // its first message; the old procedure is kept for CallWindowProcA.
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        previousWindowProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlWindowProc)));
    }
    // The parent keeps a plain pointer and neither owns nor deletes its children.
    if (parentControl) parentControl->children.push_back(this);
}

LRESULT IControl::OnNotify(WPARAM wParam, NMHDR* header) {
    return DefWindowProcA(window, WM_NOTIFY, wParam, reinterpret_cast<LPARAM>(header));
}

void IControl::OnHScroll(WPARAM wParam, LPARAM lParam) { DefWindowProcA(window, WM_HSCROLL, wParam, lParam); }

void IControl::OnCommand(uint16_t identifier, uint16_t code) {
    DefWindowProcA(window, WM_COMMAND, MAKEWPARAM(identifier, code), reinterpret_cast<LPARAM>(window));
}

void IControl::OnSize() {
    for (IControl* child : children) child->OnSize();
}

void IControl::OnClose() {}

LRESULT IControl::ForwardPaint(WPARAM wParam, LPARAM lParam) {
    // A top-level object has no previous procedure, so nothing is forwarded and 0 is returned.
    if (!previousWindowProc) return 0;
    return CallWindowProcA(previousWindowProc, window, WM_PAINT, wParam, lParam);
}

void IControl::OnPaint(const PAINTSTRUCT& paint, HDC deviceContext) {
    HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_GRADIENTACTIVECAPTION));
    FillRect(deviceContext, &paint.rcPaint, brush);
    DeleteObject(brush);
}

void IControl::Hide() { ShowWindow(window, SW_HIDE); }

void IControl::Show() { ShowWindow(window, SW_SHOW); }

void IControl::OnDpiChanged(int dpi, const RECT& suggested) {
    DefWindowProcA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

void IControl::OnFilesDropped(const std::vector<std::string>&) {}

void IControl::OnActivated() {}

void IControl::OnDestroy() { PostQuitMessage(0); }

RECT& IControl::GetClientArea(RECT& out) {
    GetClientRect(window, &out);
    for (IControl* child : children) {
        // Each status-bar child takes its height off the bottom: a 400-pixel client with a
        // 22-pixel bar gives bottom 378.
        if (std::strcmp(child->className, statusBarClass) != 0) continue;
        RECT bar{};
        child->GetClientArea(bar);
        out.bottom -= bar.bottom - bar.top;
    }
    return out;
}

LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    IControl* control = BoundControl(window);
    switch (message) {
    case WM_SIZE:
        control->OnSize();
        break;
    case WM_COMMAND: {
        // lParam is the sending control's handle; it is null for menu and accelerator commands,
        // which then go to this control.
        IControl* sender = BoundControl(reinterpret_cast<HWND>(lParam));
        (sender ? sender : control)->OnCommand(LOWORD(wParam), HIWORD(wParam));
        break;
    }
    case WM_HSCROLL:
        control->OnHScroll(wParam, lParam);
        break;
    case WM_LBUTTONUP:
        control->RaiseClicked();
        break;
    default:
        break;
    }
    // Every message still reaches the original class procedure, so the standard control behaviour
    // stays after the handling above.
    return CallWindowProcA(control->previousWindowProc, window, message, wParam, lParam);
}

void MoveToBox(HWND window, const Box& box) { MoveWindow(window, box.x, box.y, box.width, box.height, TRUE); }
