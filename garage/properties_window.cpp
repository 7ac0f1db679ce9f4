#include "garage/properties_window.h"

#include <commctrl.h>

#include <utility>

PropertiesWindow::PropertiesWindow(std::vector<PropertyRow> propertyRows) : rows(std::move(propertyRows)) {}

PropertiesWindow::~PropertiesWindow() { listView.reset(); }

void PropertiesWindow::OnCommand(uint16_t identifier, uint16_t) {
    if (identifier == IDOK || identifier == IDCANCEL) PostMessageA(window, WM_CLOSE, 0, 0);
}

void PropertiesWindow::OnSize() {
    IControl::OnSize();
    if (!listView) return;
    RECT area{};
    GetClientArea(area);
    MoveWindow(listView->window, 0, 0, area.right - area.left, area.bottom - area.top, TRUE);
}

bool PropertiesWindow::OnCreate() {
    listView = std::make_unique<ListView>(this);
    SendMessageA(listView->window, LVM_SETVIEW, LV_VIEW_DETAILS, 0);
    listView->AddColumn("Property");
    listView->AddColumn("Value");
    for (const PropertyRow& row : rows) {
        IListItem* item = listView->AddItem();
        item->SetText(0, row.property);
        item->SetText(1, row.value);
    }
    listView->AutoSizeColumns();
    return true;
}
