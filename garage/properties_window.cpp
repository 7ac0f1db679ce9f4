/*
 * Shows one slot's property and value rows in a two-column list and sizes the window so every row
 * and whole value is in view. Create records the DPI before the popup is made, because OnCreate
 * passes it to ApplyDpi. LayOutForDpi and ShowRows both refill the list and resize the window
 * through FillAndFit. OK or Cancel closes the window through WM_CLOSE.
 */
#include "garage/properties_window.h"

#include <commctrl.h>

#include <utility>

#include "ui/window_dpi.h"

PropertiesWindow::PropertiesWindow(std::vector<PropertyRow> propertyRows) : rows(std::move(propertyRows)) {}

PropertiesWindow::~PropertiesWindow() { listView.reset(); }

std::string PropertiesTitle(const ListedSlot& listed) {
    const std::string carName = listed.record.carName();
    // Gives "Slot 3: " and the car's name, or just "Slot 3" when the name is empty.
    return "Slot " + std::to_string(listed.slot) + (carName.empty() ? "" : ": " + carName);
}

bool PropertiesWindow::Create(HWND owner, const std::string& title, int windowDpi) {
    dpi = windowDpi;
    return PopupWindow::Create(owner, title.c_str(), ScaleToDpi(460, dpi), ScaleToDpi(330, dpi));
}

void PropertiesWindow::OnCommand(uint16_t identifier, uint16_t) {
    // Posted rather than sent, so the close runs after this command has returned.
    if (identifier == IDOK || identifier == IDCANCEL) PostMessageA(window, WM_CLOSE, 0, 0);
}

void PropertiesWindow::OnSize() {
    IControl::OnSize();
    if (!listView) return;
    RECT area{};
    GetClientArea(area);
    // The list fills the whole client area.
    MoveWindow(listView->window, 0, 0, area.right - area.left, area.bottom - area.top, TRUE);
}

bool PropertiesWindow::OnCreate() {
    listView = std::make_unique<ListView>(this);
    SendMessageA(listView->window, LVM_SETVIEW, LV_VIEW_DETAILS, 0);
    listView->AddColumn("Property");
    listView->AddColumn("Value");
    ApplyDpi(dpi);
    return true;
}

void PropertiesWindow::LayOutForDpi() { FillAndFit(); }

void PropertiesWindow::ShowRows(std::vector<PropertyRow> propertyRows, const std::string& title) {
    rows = std::move(propertyRows);
    SetWindowTextA(window, title.c_str());
    FillAndFit();
}

void PropertiesWindow::FillAndFit() {
    listView->Clear();
    for (const PropertyRow& row : rows) {
        IListItem* item = listView->AddItem();
        item->SetText(0, row.property);
        item->SetText(1, row.value);
    }
    listView->AutoSizeColumns();
    // Every row and every whole value in view: no wheel position cut short.
    const HWND list = listView->window;
    int width = 0;
    for (int column = 0; column < 2; ++column) {
        width += static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
    }
    RECT item{};
    item.left = LVIR_BOUNDS;
    // The row height comes from the first item; with no rows the count is zero, so an unread rect
    // adds nothing.
    SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    RECT header{};
    GetWindowRect(reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0)), &header);
    RECT outer{}, inner{};
    GetWindowRect(list, &outer);
    GetClientRect(list, &inner);
    // The outer width minus the client width: both borders together.
    const int edges = static_cast<int>((outer.right - outer.left) - inner.right);
    // Example at 96 DPI: a header of 24, 4 rows of 20, edges of 4 and padding of 4 give 112.
    const int height = static_cast<int>(header.bottom - header.top) +
                       static_cast<int>(rows.size()) * static_cast<int>(item.bottom - item.top) + edges +
                       ScaleToDpi(4, dpi);
    const SIZE size = OuterSize(window, width + edges + ScaleToDpi(4, dpi), height, dpi);
    // Only the size changes; the position and z-order stay.
    SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
