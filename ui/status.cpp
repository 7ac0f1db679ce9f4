// Status bar: a subclassed "msctls_statusbar32" window.
#include "ui/status.h"

#include <commctrl.h>

Status::Status(IControl* parentControl)
    : IControl(parentControl, "msctls_statusbar32", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | CCS_BOTTOM) {}

void Status::UpdateParts() {
    // The bar's own procedure re-places it along the parent's bottom before the parts are set.
    CallWindowProcA(previousWindowProc, window, WM_SIZE, SIZE_RESTORED, 0);
    RECT area{};
    parent->GetClientArea(area);
    // -1 runs the second part to the bar's end; a client area 800 wide puts the first edge at 620.
    const int partEdges[2] = {static_cast<int>(area.right - area.left) - lastPartWidth, -1};
    SendMessageA(window, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(partEdges));
}

void Status::SetText(int part, const std::string& text) {
    SendMessageA(window, SB_SETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text.c_str()));
}
