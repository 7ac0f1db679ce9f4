// Building and laying out the garage window, and showing a game's slot table in it.
#include "garage/garage_form.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "config/property_rows.h"
#include "report/show_message.h"
#include "garage/game_folder_setting.h"
#include "garage/garage_commands.h"
#include "garage/install_mods.h"
#include "report/unusable_name.h"
#include "ui/window_dpi.h"
#include "install/car_installer.h"
#include "install/game_state.h"
#include "platform/file_system.h"
#include "ui/keyboard.h"
#include "ui/list_over_buttons.h"

// Shown as the window's caption.
const char* const garageWindowTitle = "Rimsetter Garage";
// Also sets a floor on the window's minimum width in LayOutForDpi, so that this hint always fits
// the status bar in full.
const char* const chooseGameHint = "Choose the game folder (the one that holds GLOBAL) to see its cars";

namespace {

// Identifiers of the buttons and keys, so that their commands tell them apart; clear
// of IDOK and IDCANCEL, which Enter and Esc send.
enum CommandId : uint16_t {
    // These run from 101 to 108 in order. That keeps them apart from IDOK (1) and IDCANCEL (2),
    // and from the History menu's 201 to 203.
    chooseId = 101,
    installModsId,
    uninstallId,
    exportId,
    restoreId,
    refreshId,
    deleteId,
    openFolderId
};

// Taken from HistoryCommand so that the menu items, the Ctrl+Z accelerator and the switch in
// OnCommand all use the same numbers.
constexpr uint16_t undoId = static_cast<uint16_t>(HistoryCommand::undo);
constexpr uint16_t reinstallId = static_cast<uint16_t>(HistoryCommand::reinstall);
constexpr uint16_t newBackupId = static_cast<uint16_t>(HistoryCommand::newBackup);

// Must match the five titles added in OnCreate. Kept column widths are applied only when exactly
// this many were saved.
constexpr int columnCount = 5;
// The red, green and blue values given to rows whose state is changed in ShowGame.
constexpr uint8_t changedTint[3] = {255, 240, 200};

// Each button carries its command identifier and is a tab stop, so Tab and Enter reach it. That is
// how OnCommand can resolve Enter through GetDlgCtrlID.
std::unique_ptr<Button> CommandButton(GarageForm* form, const char* text, uint16_t identifier) {
    auto button = std::make_unique<Button>(form, text);
    SetCommandId(*button, identifier);
    MakeTabStop(*button);
    return button;
}

// Reads at most 255 characters, and RowOf measures only those characters.
std::string ControlText(HWND control) {
    char text[256] = {};
    GetWindowTextA(control, text, static_cast<int>(sizeof text));
    return text;
}

}  // namespace

// Each key sends its command identifier through WM_COMMAND with code 1, which OnCommand accepts
// just as it accepts a click.
HACCEL CreateGarageAccelerators() {
    ACCEL keys[] = {{FVIRTKEY, VK_F5, refreshId}, {FVIRTKEY, VK_DELETE, deleteId},
                    {FVIRTKEY | FCONTROL, 'Z', undoId}};
    return CreateAcceleratorTableA(keys, static_cast<int>(sizeof keys / sizeof keys[0]));
}

GarageForm::GarageForm() = default;

// Releases the properties window first, then the list, status bar and buttons, before the
// remaining members are destroyed in reverse order of declaration.
GarageForm::~GarageForm() {
    propertiesWindow.reset();
    listView.reset();
    statusBar.reset();
    chooseButton.reset();
    installModsButton.reset();
    uninstallButton.reset();
    exportButton.reset();
    openFolderButton.reset();
    restoreButton.reset();
}

// Builds the controls, the History menu and the column titles, then sizes the window. The restore
// button is created last, and OnSize and UpdateButtons wait for it. So any notification that
// arrives while the list is being built is ignored until the row of buttons is complete.
bool GarageForm::OnCreate() {
    statusBar = std::make_unique<Status>(this);
    listView = std::make_unique<ListView>(this);
    SendMessageA(listView->window, LVM_SETVIEW, LV_VIEW_DETAILS, 0);
    MakeTabStop(*listView);
    for (const char* title : {"Slot", "Car name", "Model", "Path", "State"}) listView->AddColumn(title);
    listView->selectionChangedHandlers.Add(this, &GarageForm::UpdateButtons);
    listView->itemActivatedHandlers.Add(this, &GarageForm::OnRowActivated);
    listView->sortedHandlers.Add(this, &GarageForm::OnSorted);

    chooseButton = CommandButton(this, "&Choose game folder", chooseId);
    installModsButton = CommandButton(this, "&Install mods...", installModsId);
    uninstallButton = CommandButton(this, "&Uninstall", uninstallId);
    exportButton = CommandButton(this, "&Export...", exportId);
    openFolderButton = CommandButton(this, "&Open game folder", openFolderId);
    restoreButton = CommandButton(this, "&Restore original game", restoreId);
    AddHistoryMenu();
    // Dropped files arrive through OnFilesDropped and go to InstallMods.
    DragAcceptFiles(window, TRUE);
    ApplyDpi(WindowDpi(window));
    // Made at 96 DPI's size; at the size the player left it, or grown for this DPI,
    // about its centre.
    const GarageLayout kept = RememberedLayout();
    // For example, a window made from 100 to 740 and grown to 960 wide gets left = (100 + 740 -
    // 960) / 2 = -60. Its centre stays at 420.
    RECT made{};
    GetWindowRect(window, &made);
    const int width = ScaleToDpi(kept.width > 0 ? kept.width : static_cast<int>(made.right - made.left), dpi);
    const int height = ScaleToDpi(kept.height > 0 ? kept.height : static_cast<int>(made.bottom - made.top), dpi);
    SetWindowPos(window, nullptr, static_cast<int>(made.left + made.right - width) / 2,
                 static_cast<int>(made.top + made.bottom - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // When the saved layout lacks exactly five widths, columnsSized stays false and ShowGame fits
    // the columns to the first game it shows.
    if (kept.columnWidths.size() == static_cast<size_t>(columnCount)) {
        for (int column = 0; column < columnCount; ++column) {
            SendMessageA(listView->window, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column),
                         MAKELPARAM(ScaleToDpi(kept.columnWidths[static_cast<size_t>(column)], dpi), 0));
        }
        columnsSized = true;
    }
    // No game is shown yet, so Uninstall, Export, Open game folder and every History item that
    // depends on the backup start disabled.
    UpdateButtons();
    return true;
}

void GarageForm::Start(const GarageArguments& arguments) {
    SetFocus(listView->window);
    if (!arguments.gameFolder.empty()) {
        OpenGameFolder(arguments.gameFolder);
    } else {
        // Opened again only while it still holds the game.
        const std::string remembered = RememberedGameFolder();
        // A remembered folder that no longer holds the global data file is skipped silently, so
        // the empty-start hint is shown instead of a refusal.
        if (!remembered.empty() && PathExists(GlobalDataPath(remembered))) OpenGameFolder(remembered);
    }
    // Called on both paths, because OpenGameFolder writes nothing to the status bar when it
    // refuses a folder.
    ShowStatus();
    // Runs after the folder has been opened. InstallMods asks for a folder only if none was
    // opened.
    if (!arguments.mods.empty()) InstallMods(arguments.mods);
}

// In a menu rather than the button row, which would no longer fit a small screen.
void GarageForm::AddHistoryMenu() {
    HMENU history = CreatePopupMenu();
    AppendMenuA(history, MF_STRING, undoId, "&Undo\tCtrl+Z");
    AppendMenuA(history, MF_STRING, reinstallId, "&Reinstall cars");
    AppendMenuA(history, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(history, MF_STRING, newBackupId, "&Make this the original");
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(history), "&History");
    SetMenu(window, bar);
}

// The order here is also the order of RowOf's widths and of placed.buttons in OnSize. The last
// button, restore, is the one marked atRight.
std::vector<Button*> GarageForm::RowButtons() const {
    return {chooseButton.get(), installModsButton.get(), uninstallButton.get(), exportButton.get(),
            openFolderButton.get(), restoreButton.get()};
}

namespace {

// Each width is the text width plus 24, with a minimum of 80, both scaled. At 96 DPI a 50-pixel
// label gets 74, which is raised to 80.
std::vector<RowButton> RowOf(const std::vector<Button*>& buttons, HFONT font, int dpi) {
    std::vector<RowButton> row;
    for (const Button* button : buttons) {
        const int width = TextSize(font, ControlText(button->window)).cx + ScaleToDpi(24, dpi);
        row.push_back({width > ScaleToDpi(80, dpi) ? width : ScaleToDpi(80, dpi), false});
    }
    row.back().atRight = true;
    return row;
}

// Room for a text in a part of the status bar: its borders and the size grip.
int StatusPartWidth(HFONT font, int dpi, const std::string& text) { return TextSize(font, text).cx + ScaleToDpi(24, dpi); }

// Room for the widest of the backup's lines.
int BackupPartWidth(HFONT font, int dpi) {
    // Measured over every line BackupTexts can return, so that the part does not change width as
    // the backup's state changes.
    int widest = 0;
    for (const std::string& text : BackupTexts()) widest = std::max(widest, StatusPartWidth(font, dpi, text));
    return widest;
}

}  // namespace

// Computes the smallest client size that still fits the button row, the status bar's parts and 120
// scaled pixels of list. It turns that size into outer window dimensions and stores them as the
// minimum tracking size.
void GarageForm::LayOutForDpi() {
    RECT bar{};
    GetWindowRect(statusBar->window, &bar);
    const ButtonRowMetrics metrics = ScaledButtonRow(dpi);
    int width = RowMinimumWidth(metrics, RowOf(RowButtons(), font, dpi));
    // A path beside the backup's line, or the whole hint of the empty start.
    width = std::max({width, BackupPartWidth(font, dpi) + ScaleToDpi(160, dpi),
                      StatusPartWidth(font, dpi, chooseGameHint)});
    // The status bar's actual height is used because it has already been laid out by the time this
    // runs.
    const int height = ScaleToDpi(120, dpi) + RowHeight(metrics) + static_cast<int>(bar.bottom - bar.top);
    const SIZE outer = OuterSize(window, width, height, dpi);
    minTrackWidth = outer.cx;
    minTrackHeight = outer.cy;
    OnSize();
}

// Returns early until the last button and the font exist, because both RowOf and
// PlaceListOverButtons need them.
void GarageForm::OnSize() {
    IControl::OnSize();
    if (!restoreButton || !font) return;
    RECT area{};
    GetClientArea(area);
    const std::vector<Button*> buttons = RowButtons();
    const ListOverButtons placed =
        PlaceListOverButtons(static_cast<int>(area.right - area.left), static_cast<int>(area.bottom - area.top),
                             ScaledButtonRow(dpi), RowOf(buttons, font, dpi));
    MoveToBox(listView->window, placed.list);
    for (size_t i = 0; i < buttons.size(); ++i) MoveToBox(buttons[i]->window, placed.buttons[i]);
    // The path part's room depends on the client width, so the path is fitted again after every
    // resize.
    ShowStatus();
}

// The one place that writes the status bar: the hint across the whole bar while no
// game is shown, else the game's folder and the line about its backup.
void GarageForm::ShowStatus() {
    if (!statusBar || !font) return;
    const bool shown = !gameFolder.empty();
    const std::string backupLine = shown ? StatusBackupLine(game) : std::string();
    // A note about another program's changes widens the backup's part, but the path
    // keeps the room the window's minimum width gives it.
    RECT area{};
    GetClientArea(area);
    // Example: with a client width of 600, the note gets up to 440. A 500-pixel line is cut to
    // 440, but never below the widest standard backup line.
    const int noteRoom = static_cast<int>(area.right - area.left) - ScaleToDpi(160, dpi);
    const int backupWidth = std::max(BackupPartWidth(font, dpi), std::min(StatusPartWidth(font, dpi, backupLine), noteRoom));
    // A width of zero leaves part 0 spanning the whole bar, so the hint gets all of it.
    statusBar->lastPartWidth = shown ? backupWidth : 0;
    statusBar->UpdateParts();
    RECT part{};
    SendMessageA(statusBar->window, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&part));
    // Eight scaled pixels are held back from the part's width so that FitPath shortens the path
    // before it touches the border.
    const int room = static_cast<int>(part.right - part.left) - ScaleToDpi(8, dpi);
    statusBar->SetText(0, shown ? FitPath(font, gameFolder, room) : chooseGameHint);
    statusBar->SetText(1, backupLine);
}

void GarageForm::OpenGameFolder(const std::string& folder) {
    GarageGame next;
    // Not a game: refused with its reason, and the game shown stays as it is.
    if (!ReadGarageGame(folder, next)) return;
    // Reopening the folder already shown keeps the scroll position. A different folder starts at
    // the top with no row selected.
    const bool sameGame = folder == gameFolder;
    gameFolder = folder;
    RememberGameFolder(folder);
    ShowGame(std::move(next), -1, sameGame ? static_cast<int>(SendMessageA(listView->window, LVM_GETTOPINDEX, 0, 0)) : 0);
}

void GarageForm::Refresh() {
    if (gameFolder.empty()) return;
    // The slot number is captured before ShowGame rebuilds the rows, because the pointer indexes
    // game.slots, which is about to be replaced.
    const ListedSlot* selected = SelectedSlot();
    const int32_t selectSlot = selected ? selected->slot : -1;
    const int topRow = static_cast<int>(SendMessageA(listView->window, LVM_GETTOPINDEX, 0, 0));
    GarageGame next;
    // A file that cannot be read has been reported; the list shows no cars then.
    ReadGarageGame(gameFolder, next);
    ShowGame(std::move(next), selectSlot, topRow);
}

void GarageForm::OnActivated() { RefreshWhenChanged(); }

void GarageForm::OnFilesDropped(const std::vector<std::string>& paths) { InstallMods(paths); }

void GarageForm::RefreshWhenChanged() {
    // Compares the stamps taken at the last read with fresh ones, so a window that merely regains
    // focus does not re-read an unchanged game.
    if (!gameFolder.empty() && StampGame(gameFolder) != game.stamps) Refresh();
}

void GarageForm::ShowGame(GarageGame next, int32_t selectSlot, int topRow) {
    game = std::move(next);
    listView->Clear();
    for (const GameSlot& listed : game.slots) {
        IListItem* item = listView->AddItem();
        // SelectedSlot and UpdatePropertiesWindow use this number as an index into game.slots.
        // They therefore rely on each listed slot's number matching its position there.
        item->SetData(listed.slot);
        item->SetText(0, std::to_string(listed.slot));
        item->SetText(1, listed.record.carName());
        item->SetText(2, listed.record.modelName());
        item->SetText(3, listed.record.path());
        item->SetText(4, StateText(listed));
        if (listed.state == SlotState::changed) {
            listView->rows.back()->SetRowColor(changedTint[0], changedTint[1], changedTint[2]);
        }
    }
    // Fitted only once. After that, a re-read keeps whatever widths the player set.
    if (!columnsSized && !game.slots.empty()) {
        listView->AutoSizeColumns();
        // Sized to its numbers alone, the slot column would cut its own title.
        SendMessageA(listView->window, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(ScaleToDpi(50, dpi), 0));
        columnsSized = true;
    }
    // The remembered direction is written back before sorting, so the rebuilt list keeps the order
    // from OnSorted.
    if (sortColumn >= 0) {
        listView->sortAscending[sortColumn] = sortedAscending;
        listView->SortByColumn(sortColumn);
    }
    for (const auto& row : listView->rows) {
        if (row->GetData() == selectSlot) row->Select();
    }
    // LVM_GETITEMRECT reads the kind of rectangle to return from the left field. The scroll is in
    // pixels, so a top row of 12 with rows 20 pixels high scrolls 240.
    RECT first{};
    first.left = LVIR_BOUNDS;
    if (topRow > 0 && SendMessageA(listView->window, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first))) {
        SendMessageA(listView->window, LVM_SCROLL, 0, topRow * (first.bottom - first.top));
    }
    UpdateButtons();
    ShowStatus();
    // Keeps an open properties window on the same slot number, even when the car in it has
    // changed.
    UpdatePropertiesWindow();
}

// Only the clicked column shows an arrow; the others have theirs cleared.
void GarageForm::OnSorted(int32_t column, bool ascending) {
    sortColumn = column;
    sortedAscending = ascending;
    HWND header = reinterpret_cast<HWND>(SendMessageA(listView->window, LVM_GETHEADER, 0, 0));
    for (int i = 0; i < columnCount; ++i) {
        HDITEMA item{};
        item.mask = HDI_FORMAT;
        SendMessageA(header, HDM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (i == column) item.fmt |= ascending ? HDF_SORTUP : HDF_SORTDOWN;
        SendMessageA(header, HDM_SETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
}

// Returns the first selected row whose slot number falls inside game.slots. A row outside that
// range counts as no selection.
const GameSlot* GarageForm::SelectedSlot() const {
    for (const auto& row : listView->rows) {
        const int32_t slot = row->GetData();
        if (row->IsSelected() && slot >= 0 && static_cast<size_t>(slot) < game.slots.size()) return &game.slots[slot];
    }
    return nullptr;
}

void GarageForm::UpdateButtons() {
    // Changes to the list while it is being built arrive before the buttons exist.
    if (!restoreButton) return;
    const ListedSlot* selected = SelectedSlot();
    EnableWindow(uninstallButton->window, selected && selected->state == SlotState::changed);
    EnableWindow(exportButton->window, selected != nullptr);
    EnableWindow(openFolderButton->window, !gameFolder.empty());
    // Restore stays off when the backup is unusable or the file already equals the backup, since
    // there would be nothing to restore.
    EnableWindow(restoreButton->window, game.backupUsable && !game.fileIsBackup);
    HMENU menu = GetMenu(window);
    const auto enable = [menu](uint16_t item, bool on) {
        EnableMenuItem(menu, item, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    };
    enable(undoId, game.backupUsable);
    enable(reinstallId, game.backupUsable);
    // Offered only when the backup belongs to another game, which is when making the current file
    // the original makes sense.
    enable(newBackupId, game.backup == BackupState::otherGame);
}

void GarageForm::OnRowActivated(IListItem*) { ShowSelectedProperties(); }

void GarageForm::OnChooseClicked() {
    // Starts at the shown folder, or at the remembered one when no game is shown.
    const std::string folder = ChooseGameFolder(gameFolder.empty() ? RememberedGameFolder() : gameFolder);
    if (!folder.empty()) OpenGameFolder(folder);
}

void GarageForm::OnInstallModsClicked() {
    const std::vector<std::string> mods = ChooseModFiles();
    if (!mods.empty()) InstallMods(mods);
}

void GarageForm::InstallMods(const std::vector<std::string>& modPaths) {
    if (modPaths.empty()) return;
    // Choosing can leave the folder empty, through cancelling or a refused folder, so the check is
    // made again below.
    if (gameFolder.empty()) OnChooseClicked();
    if (gameFolder.empty()) {
        ShowMessage("No mod was installed: no game folder was chosen.\n\nChoose the game folder, then pick or drop "
                    "the mods again.",
                    "");
        return;
    }
    // Re-read first so the list matches the file as the preview finds it. It is re-read again only
    // when the install reports a possible change.
    Refresh();
    if (InstallModsWithPreview(window, gameFolder, modPaths)) Refresh();
}

void GarageForm::OnUninstallClicked() {
    // Asked about the file as it is now.
    Refresh();
    const ListedSlot* selected = SelectedSlot();
    if (selected && UninstallWithQuestion(gameFolder, game, selected->slot)) Refresh();
}

void GarageForm::OnExportClicked() {
    Refresh();
    const ListedSlot* selected = SelectedSlot();
    if (!selected) return;
    ExportWithSaveDialog(gameFolder, *selected);
    // Re-read regardless, since ExportWithSaveDialog reports no outcome.
    Refresh();
}

void GarageForm::OnOpenFolderClicked() {
    if (!gameFolder.empty()) OpenInExplorer(gameFolder);
}

void GarageForm::OnDeletePressed() {
    Refresh();
    const ListedSlot* selected = SelectedSlot();
    if (!selected) return;
    // Only changed rows can be uninstalled. Any other row gets an explanation instead of a
    // disabled key.
    if (selected->state != SlotState::changed) {
        ShowMessage(NothingToUninstall(game, selected->slot), "");
        return;
    }
    if (UninstallWithQuestion(gameFolder, game, selected->slot)) Refresh();
}

void GarageForm::OnClose() {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(window, &placement);
    // The restored position is used, so a maximised or minimised window still saves its normal
    // size.
    const RECT& normal = placement.rcNormalPosition;
    // Back to lengths at 96 DPI.
    const auto unscaled = [this](LONG length) { return MulDiv(static_cast<int>(length), 96, dpi); };
    GarageLayout layout;
    layout.width = unscaled(normal.right - normal.left);
    layout.height = unscaled(normal.bottom - normal.top);
    for (int column = 0; column < columnCount; ++column) {
        layout.columnWidths.push_back(
            unscaled(static_cast<LONG>(SendMessageA(listView->window, LVM_GETCOLUMNWIDTH, column, 0))));
    }
    RememberLayout(layout);
}

void GarageForm::OnRestoreClicked() {
    Refresh();
    if (RestoreWithQuestion(gameFolder, game)) Refresh();
}

void GarageForm::OnUndoClicked() {
    Refresh();
    if (!gameFolder.empty() && UndoWithQuestion(gameFolder, game)) Refresh();
}

void GarageForm::OnReinstallClicked() {
    Refresh();
    if (!gameFolder.empty() && ReinstallWithPreview(window, gameFolder)) Refresh();
}

void GarageForm::OnNewBackupClicked() {
    Refresh();
    if (NewBackupWithQuestion(gameFolder, game)) Refresh();
}

void GarageForm::ShowSelectedProperties() {
    const GameSlot* selected = SelectedSlot();
    if (!selected) return;
    // One at a time: a new one takes the place of the last.
    if (propertiesWindow && IsWindow(propertiesWindow->window)) DestroyWindow(propertiesWindow->window);
    // Recorded so that ShowGame can update the window for this slot after each re-read.
    propertiesSlot = selected->slot;
    propertiesWindow = std::make_unique<PropertiesWindow>(OriginRows(*selected));
    if (propertiesWindow->Create(window, PropertiesTitle(*selected).c_str(), dpi)) {
        SetFocus(propertiesWindow->listView->window);
    }
}

void GarageForm::UpdatePropertiesWindow() {
    if (!propertiesWindow || !IsWindow(propertiesWindow->window)) return;
    // Its slot gone, the window goes too; otherwise it shows the car the slot holds now.
    if (propertiesSlot < 0 || static_cast<size_t>(propertiesSlot) >= game.slots.size()) {
        DestroyWindow(propertiesWindow->window);
        return;
    }
    const GameSlot& listed = game.slots[propertiesSlot];
    propertiesWindow->ShowRows(OriginRows(listed), PropertiesTitle(listed));
}

void GarageForm::OnCommand(uint16_t identifier, uint16_t code) {
    // Buttons send BN_CLICKED (0), the keys of CreateGarageAccelerators 1.
    if (code != BN_CLICKED && code != 1) return;
    HWND focus = GetFocus();
    // Enter acts on the control that has the focus: the list shows the car, a button
    // is pressed.
    if (identifier == IDOK) {
        if (focus == listView->window) {
            ShowSelectedProperties();
            return;
        }
        // A button with the focus runs as if clicked. Other controls, for which GetDlgCtrlID
        // yields no known identifier, fall to default and do nothing.
        identifier = static_cast<uint16_t>(GetDlgCtrlID(focus));
    }
    switch (identifier) {
    case chooseId:
        OnChooseClicked();
        break;
    case installModsId:
        OnInstallModsClicked();
        break;
    case uninstallId:
        OnUninstallClicked();
        break;
    case deleteId:
        // The Delete key acts only from the list, so it does nothing while the focus is elsewhere.
        if (focus != listView->window) return;
        OnDeletePressed();
        break;
    case openFolderId:
        OnOpenFolderClicked();
        break;
    case exportId:
        OnExportClicked();
        break;
    case restoreId:
        OnRestoreClicked();
        break;
    case undoId:
        OnUndoClicked();
        break;
    case reinstallId:
        OnReinstallClicked();
        break;
    case newBackupId:
        OnNewBackupClicked();
        break;
    case refreshId:
        Refresh();
        break;
    default:
        // An unknown identifier returns here, leaving the focus where it was.
        return;
    }
    // Message boxes leave the focus on the window itself; Tab and Enter need it back on
    // a control, and on the list when the button has just been disabled.
    SetFocus(IsWindow(focus) && IsWindowEnabled(focus) && GetParent(focus) == window ? focus : listView->window);
}
