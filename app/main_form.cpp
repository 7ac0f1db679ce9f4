// Building, laying out and tearing down the main window.
#include "app/main_form.h"

#include <commctrl.h>

#include "config/property_rows.h"
#include "ui/list_over_buttons.h"

const char* const mainWindowTitle = "NFS:Underground 2 Rimsetter v1.5 by Halvard";

MainForm::~MainForm() {
    carConfig.reset();
    listView.reset();
    statusBar.reset();
    installButton.reset();
    selectButton.reset();
}

void MainForm::OnCommand(uint16_t, uint16_t) {}

bool MainForm::OnCreate() {
    listView.reset();
    carConfig.reset();
    statusBar = std::make_unique<Status>(this);
    listView = std::make_unique<ListView>(this);
    SendMessageA(listView->window, LVM_SETVIEW, LV_VIEW_DETAILS, 0);
    listView->AutoSizeColumns();
    listView->AddColumn("Property");
    listView->AddColumn("Value");

    installButton = std::make_unique<Button>(this, "Install");
    EnableWindow(installButton->window, FALSE);
    installButton->HookClicked(this, &MainForm::OnInstallClicked);

    selectButton = std::make_unique<Button>(this, "Select configuration file");
    selectButton->HookClicked(this, &MainForm::OnSelectClicked);

    SendMessageA(statusBar->window, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(""));
    return true;
}

void MainForm::OnSize() {
    IControl::OnSize();
    // Sizes can arrive before the controls exist; there is nothing to place then.
    if (!listView || !selectButton || !installButton || !statusBar) return;
    RECT area{};
    GetClientArea(area);
    const int width = static_cast<int>(area.right - area.left);
    const int height = static_cast<int>(area.bottom - area.top);
    // Negative sizes and positions of a tiny window are passed on unchanged.
    const ListOverButtons placed =
        PlaceListOverButtons(width, height, ButtonRowMetrics(), {{205, false}, {200, true}});
    MoveToBox(listView->window, placed.list);
    MoveToBox(selectButton->window, placed.buttons[0]);
    MoveToBox(installButton->window, placed.buttons[1]);
    statusBar->UpdateParts();
}

void MainForm::ShowProperties() {
    listView->Clear();
    SendMessageA(listView->window, LVM_DELETEALLITEMS, 0, 0);
    if (!carConfig) return;
    for (const PropertyRow& row : BuildPropertyRows(*carConfig, creatorText)) {
        IListItem* item = listView->AddItem();
        item->SetText(0, row.property);
        item->SetText(1, row.value);
    }
    listView->AutoSizeColumns();
}

int RunMessageLoop(GetMessageFunction getMessage) {
    MSG message{};
    BOOL got;
    // GetMessageA answers -1 on failure; that must end the loop, not spin it, and the
    // program must not report the last message's wParam (perhaps 0) as its success.
    while ((got = getMessage(&message, nullptr, 0, 0)) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return got < 0 ? -1 : static_cast<int>(message.wParam);
}
