// Building and laying out the garage window, and showing a game's slot table in it.
#include "garage/garage_form.h"

#include <commctrl.h>

#include "install/backup.h"
#include "install/car_installer.h"
#include "install/game_state.h"
#include "platform/file_system.h"
#include "ui/keyboard.h"

const char* const garageWindowTitle = "Rimsetter Garage";

namespace {

// Identifiers of the buttons, so that their commands tell them apart; clear of IDOK
// and IDCANCEL, which Enter and Esc send.
enum ButtonId : uint16_t { chooseId = 101, uninstallId, exportId, restoreId };

const char* StateText(SlotState state) {
    switch (state) {
    case SlotState::original:
        return "original";
    case SlotState::changed:
        return "changed";
    default:
        return "";
    }
}

std::string BackupText(const std::string& gameFolder, bool usable) {
    if (usable) return "Backup: GLOBAL\\GlobalB.lzc.bak";
    if (PathExists(GlobalDataBackupPath(gameFolder))) return "GLOBAL\\GlobalB.lzc.bak cannot be used: not a game file";
    return "No backup yet: Rimsetter has not changed this game";
}

void SetStatusText(Status& statusBar, int part, const std::string& text) {
    SendMessageA(statusBar.window, SB_SETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text.c_str()));
}

std::unique_ptr<Button> CommandButton(GarageForm* form, const char* text, uint16_t identifier) {
    auto button = std::make_unique<Button>(form, text);
    SetCommandId(*button, identifier);
    MakeTabStop(*button);
    return button;
}

}  // namespace

GarageForm::~GarageForm() {
    propertiesWindow.reset();
    listView.reset();
    statusBar.reset();
    chooseButton.reset();
    uninstallButton.reset();
    exportButton.reset();
    restoreButton.reset();
}

bool GarageForm::OnCreate() {
    statusBar = std::make_unique<Status>(this);
    statusBar->lastPartWidth = 330;
    listView = std::make_unique<ListView>(this);
    SendMessageA(listView->window, LVM_SETVIEW, LV_VIEW_DETAILS, 0);
    MakeTabStop(*listView);
    for (const char* title : {"Slot", "Car name", "Model", "Path", "State"}) listView->AddColumn(title);
    listView->selectionChangedHandlers.Add(this, &GarageForm::UpdateButtons);
    listView->itemActivatedHandlers.Add(this, &GarageForm::OnRowActivated);

    chooseButton = CommandButton(this, "&Choose game folder", chooseId);
    uninstallButton = CommandButton(this, "&Uninstall", uninstallId);
    exportButton = CommandButton(this, "&Export...", exportId);
    restoreButton = CommandButton(this, "&Restore original game", restoreId);
    UpdateButtons();
    return true;
}

void GarageForm::Start(const std::string& folderArgument) {
    SetFocus(listView->window);
    if (!folderArgument.empty()) OpenGameFolder(folderArgument);
}

void GarageForm::OnSize() {
    IControl::OnSize();
    if (!restoreButton) return;
    RECT area{};
    GetClientArea(area);
    const int width = static_cast<int>(area.right - area.left);
    const int height = static_cast<int>(area.bottom - area.top);
    MoveWindow(listView->window, 0, 0, width, height - 45, TRUE);
    MoveWindow(chooseButton->window, 5, height - 40, 160, 35, TRUE);
    MoveWindow(uninstallButton->window, 175, height - 40, 110, 35, TRUE);
    MoveWindow(exportButton->window, 290, height - 40, 110, 35, TRUE);
    MoveWindow(restoreButton->window, width - 190, height - 40, 180, 35, TRUE);
    statusBar->UpdateParts();
}

void GarageForm::OpenGameFolder(const std::string& folder) {
    gameFolder = folder;
    SetStatusText(*statusBar, 0, gameFolder);
    Reload(false);
}

void GarageForm::Reload(bool keepSelection) {
    const ListedSlot* selected = keepSelection ? SelectedSlot() : nullptr;
    const int32_t selectSlot = selected ? selected->slot : -1;
    backupUsable = HasUsableBackup(gameFolder);
    SetStatusText(*statusBar, 1, BackupText(gameFolder, backupUsable));
    // A file that cannot be read has been reported; the list stays empty then.
    slots.clear();
    ReadSlotList(gameFolder, false, backupUsable, slots);
    ShowSlots(selectSlot);
}

void GarageForm::ShowSlots(int32_t selectSlot) {
    listView->Clear();
    SendMessageA(listView->window, LVM_DELETEALLITEMS, 0, 0);
    for (const ListedSlot& listed : slots) {
        IListItem* item = listView->AddItem();
        item->SetData(listed.slot);
        item->SetText(0, std::to_string(listed.slot));
        item->SetText(1, listed.record.carName());
        item->SetText(2, listed.record.modelName());
        item->SetText(3, listed.record.path());
        item->SetText(4, StateText(listed.state));
        if (listed.slot == selectSlot) item->Select();
    }
    listView->AutoSizeColumns();
    // Sized to its numbers alone, the slot column would cut its own title.
    SendMessageA(listView->window, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(50, 0));
    UpdateButtons();
}

const ListedSlot* GarageForm::SelectedSlot() const {
    for (const auto& row : listView->rows) {
        const int32_t slot = row->GetData();
        if (row->IsSelected() && slot >= 0 && static_cast<size_t>(slot) < slots.size()) return &slots[slot];
    }
    return nullptr;
}

void GarageForm::UpdateButtons() {
    // Changes to the list while it is being built arrive before the buttons exist.
    if (!restoreButton) return;
    const ListedSlot* selected = SelectedSlot();
    EnableWindow(uninstallButton->window, selected && selected->state == SlotState::changed);
    EnableWindow(exportButton->window, selected != nullptr);
    EnableWindow(restoreButton->window, backupUsable);
}

void GarageForm::OnRowActivated(IListItem*) { ShowSelectedProperties(); }

void GarageForm::OnCommand(uint16_t identifier, uint16_t code) {
    if (code != BN_CLICKED) return;
    HWND focus = GetFocus();
    // Enter acts on the control that has the focus: the list shows the car, a button
    // is pressed.
    if (identifier == IDOK) {
        if (focus == listView->window) {
            ShowSelectedProperties();
            return;
        }
        identifier = static_cast<uint16_t>(GetDlgCtrlID(focus));
    }
    switch (identifier) {
    case chooseId:
        OnChooseClicked();
        break;
    case uninstallId:
        OnUninstallClicked();
        break;
    case exportId:
        OnExportClicked();
        break;
    case restoreId:
        OnRestoreClicked();
        break;
    default:
        return;
    }
    // Message boxes leave the focus on the window itself; Tab and Enter need it back on
    // a control, and on the list when the button has just been disabled.
    SetFocus(IsWindow(focus) && IsWindowEnabled(focus) && GetParent(focus) == window ? focus : listView->window);
}
