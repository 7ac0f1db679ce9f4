// Laid out in units of 96 DPI scaled to the window's DPI, with the message font.
#include "garage/preview_window.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ui/keyboard.h"
#include "ui/window_dpi.h"

const char* const previewWindowTitle = "Install mods";

namespace {

// Esc and Cancel use IDCANCEL, so only Install needs its own id.
enum ControlId : uint16_t { installId = 201 };

// Lengths at 96 DPI.
constexpr int margin = 8;
constexpr int gap = 6;
constexpr int buttonWidth = 88;
constexpr int buttonHeight = 26;
constexpr int pictureHeight = 220;
constexpr int smallestPicture = 80;
constexpr int detailLines = 3;
constexpr int minimumListWidth = 560;
// Room for this many rows as it opens, and for all of them up to the most.
constexpr size_t rowsAtLeast = 5;
constexpr size_t rowsAtMost = 8;
constexpr int cellPadding = 14;
// Columns wider than this cut their text with an ellipsis; the result keeps its whole
// text, and the whole reason of the selected row stands under the picture.
constexpr int widestColumn = 240;
// Of the work area, as it opens.
constexpr int screenShare = 9;  // tenths

// Refused rows stand out; ready ones keep the list's own colour.
constexpr uint8_t refusedTint[] = {255, 232, 232};

// One line's height in `font`, or in the default GUI font when the window has none yet.
int TextHeight(HWND window, HFONT font) {
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return metrics.tmHeight + metrics.tmExternalLeading;
}

// The height of `text` wrapped at `width` in `font`, as the static control shows it.
int WrappedHeight(HWND window, HFONT font, const std::string& text, int width) {
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    // The width is at least 1, so Measures(0) still measures: each word wraps onto its own line,
    // which gives the tallest text.
    RECT box{0, 0, width > 1 ? width : 1, 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return static_cast<int>(box.bottom - box.top);
}

}  // namespace

PreviewWindow::PreviewWindow(std::vector<PlanRow> previewRows) : rows(std::move(previewRows)) {}

PreviewWindow::~PreviewWindow() {
    listView.reset();
    picture.reset();
    installButton.reset();
    cancelButton.reset();
}

// Builds the list, picture, detail text and buttons, then ticks the ready rows and shows the first
// row.
bool PreviewWindow::OnCreate() {
    listView = std::make_unique<ListView>(this);
    SendMessageA(listView->window, LVM_SETVIEW, LV_VIEW_DETAILS, 0);
    MakeTabStop(*listView);
    listView->ShowTickBoxes();
    for (const char* title : previewColumnTitles) listView->AddColumn(title);
    for (size_t i = 0; i < rows.size(); ++i) {
        IListItem* item = listView->AddItem();
        // The item's data is the row's index in `rows`; SelectedRow and OnTickChanged map back
        // through it.
        item->SetData(static_cast<int32_t>(i));
        ShowCells(i);
        // A mod that shares its slot with another may still be picked.
        if (Tickable(rows[i])) continue;
        for (size_t column = 0; column < previewColumnCount; ++column) {
            item->SetBackColor(static_cast<int32_t>(column), refusedTint[0], refusedTint[1], refusedTint[2]);
        }
    }
    // The ticks are set before the handlers below are connected, so these calls do not run
    // OnTickChanged.
    for (size_t i = 0; i < rows.size(); ++i) {
        listView->rows[i]->SetTicked(rows[i].ready);
        ticks.push_back(rows[i].ready);
    }
    listView->selectionChangedHandlers.Add(this, &PreviewWindow::ShowSelected);
    listView->tickChangedHandlers.Add(this, &PreviewWindow::OnTickChanged);

    picture = std::make_unique<WheelPicture>(this);
    detailText = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE | SS_NOPREFIX | SS_EDITCONTROL, 0, 0, 0, 0,
                                 window, nullptr, GetModuleHandleA(nullptr), nullptr);
    installButton = std::make_unique<Button>(this, "&Install");
    SetCommandId(*installButton, installId);
    MakeTabStop(*installButton);
    cancelButton = std::make_unique<Button>(this, "Cancel");
    SetCommandId(*cancelButton, IDCANCEL);
    MakeTabStop(*cancelButton);
    // With no ready row, Install starts disabled.
    EnableWindow(installButton->window, AnyTicked());

    ApplyDpi(WindowDpi(window));
    if (!listView->rows.empty()) listView->rows.front()->Select();
    // Called directly so that the picture and text are filled even with no rows; they are then
    // empty.
    ShowSelected();
    return true;
}

bool PreviewWindow::RunModal(HWND ownerWindow) {
    owner = ownerWindow;
    // Created at 700 by 560 units at the owner's DPI; SizeToContents then fits the window to its
    // rows.
    if (!Create(owner, previewWindowTitle, ScaleToDpi(700, WindowDpi(owner)), ScaleToDpi(560, WindowDpi(owner)))) {
        return false;
    }
    SizeToContents();
    if (owner) EnableWindow(owner, FALSE);
    SetFocus(listView->window);
    MSG message{};
    while (!finished) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        // GetMessageA returns 0 for WM_QUIT and -1 on error; both end the loop.
        if (got <= 0) {
            // The program is ending: let the owner's loop see the quit message too.
            if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        // Gives Tab between the tab stops, and turns Esc into an IDCANCEL command.
        if (IsDialogMessageA(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // The owner is enabled first, so that Windows activates it when this window goes.
    if (owner) EnableWindow(owner, TRUE);
    // The close box may already have destroyed the window.
    if (IsWindow(window)) DestroyWindow(window);
    window = nullptr;
    return installChosen;
}

void PreviewWindow::SizeColumns() {
    const int last = static_cast<int>(previewColumnTitles.size()) - 1;
    for (int column = 0; column <= last; ++column) {
        std::vector<std::string> texts = {previewColumnTitles[static_cast<size_t>(column)]};
        for (const auto& item : listView->rows) texts.push_back(item->GetText(column));
        int width = 0;
        for (const std::string& text : texts) {
            width = std::max(width, static_cast<int>(SendMessageA(listView->window, LVM_GETSTRINGWIDTHA, 0,
                                                                  reinterpret_cast<LPARAM>(text.c_str()))));
        }
        // Example at 96 DPI: a widest text of 300 becomes 314 and is cut to 240, unless this is
        // the last column.
        width += ScaleToDpi(cellPadding, dpi);
        if (column != last) width = std::min(width, ScaleToDpi(widestColumn, dpi));
        SendMessageA(listView->window, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0));
    }
}

std::string PreviewWindow::DetailText(const PlanRow& row) {
    // A ready row shows only its path; a refused one adds its reason on the next line.
    const std::string detail = row.shownPath + (row.ready ? "" : "\n" + row.reason);
    // The reasons end their lines in "\n"; a static control wants "\r\n".
    std::string shown;
    for (size_t i = 0; i < detail.size(); ++i) {
        // "a\nb" becomes "a\r\nb"; an existing "\r\n" is left as it is.
        if (detail[i] == '\n' && (i == 0 || detail[i - 1] != '\r')) shown += '\r';
        shown += detail[i];
    }
    return shown;
}

PreviewMeasures PreviewWindow::Measures(int innerWidth) const {
    const auto scaled = [this](int units) { return ScaleToDpi(units, dpi); };
    PreviewMeasures m;
    m.margin = scaled(margin);
    m.gap = scaled(gap);
    m.buttonWidth = scaled(buttonWidth);
    m.buttonHeight = scaled(buttonHeight);
    m.pictureHeight = scaled(pictureHeight);
    m.smallestPicture = scaled(smallestPicture);
    const int line = TextHeight(window, font);

    HWND header = reinterpret_cast<HWND>(SendMessageA(listView->window, LVM_GETHEADER, 0, 0));
    RECT headerRect{};
    GetWindowRect(header, &headerRect);
    RECT itemRect{};
    // LVM_GETITEMRECT reads which rectangle to return from `left`.
    itemRect.left = LVIR_BOUNDS;
    const bool hasItem = SendMessageA(listView->window, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&itemRect)) != 0;
    // Without any item, a row is taken as one text line plus 4 units.
    m.rowHeight = hasItem ? static_cast<int>(itemRect.bottom - itemRect.top) : line + scaled(4);
    m.listChrome = static_cast<int>(headerRect.bottom - headerRect.top) + 2 * GetSystemMetrics(SM_CYEDGE) +
                   GetSystemMetrics(SM_CYHSCROLL);
    // 3 rows want 5 in view, 6 want 6, and 12 want 8.
    m.rowsWanted = static_cast<int>(std::min(std::max(rows.size(), rowsAtLeast), rowsAtMost));

    int columns = 0;
    for (size_t column = 0; column < previewColumnTitles.size(); ++column) {
        columns += static_cast<int>(SendMessageA(listView->window, LVM_GETCOLUMNWIDTH, column, 0));
    }
    // Never narrower than minimumListWidth, even with few narrow columns.
    m.listWidth = std::max(columns + GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXEDGE),
                           scaled(minimumListWidth));
    // At least three lines, and as tall as the tallest wrapped detail of any row.
    m.detailHeight = detailLines * line;
    for (const PlanRow& row : rows) {
        m.detailHeight = std::max(m.detailHeight, WrappedHeight(window, font, DetailText(row), innerWidth));
    }
    return m;
}

void PreviewWindow::SizeToContents() {
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const int workWidth = static_cast<int>(work.right - work.left);
    const int workHeight = static_cast<int>(work.bottom - work.top);
    const auto frameOf = [this](ClientSize client) { return OuterSize(window, client.width, client.height, dpi); };
    // As wide as its columns within the screen; its text wrapped at that width.
    const SIZE frameOnly = frameOf({0, 0});
    // Example: a work area 1920 wide allows 1728.
    const int widest = workWidth * screenShare / 10;
    // Only the width is used from this first measure, so its detail wrapping does not matter.
    const int width = std::min<int>(frameOf(OpeningPreview(Measures(0))).cx, widest);
    // The detail is measured again, wrapped at the width the window really gets, so the height
    // fits that text.
    const PreviewMeasures measures = Measures(width - frameOnly.cx - 2 * ScaleToDpi(margin, dpi));
    const int height = std::min<int>(frameOf(OpeningPreview(measures)).cy, workHeight * screenShare / 10);
    RECT around = work;
    if (owner) GetWindowRect(owner, &around);
    // Centred on the owner, moved only as far as the screen needs.
    const int x = std::clamp<int>((around.left + around.right - width) / 2, work.left,
                                  std::max<int>(work.left, work.right - width));
    const int y = std::clamp<int>((around.top + around.bottom - height) / 2, work.top,
                                  std::max<int>(work.top, work.bottom - height));
    SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void PreviewWindow::LayOutForDpi() {
    SizeColumns();
    // Its text wraps into most lines at the smallest width.
    const int smallestWidth = SmallestPreview(Measures(0)).width;
    const ClientSize client = SmallestPreview(Measures(smallestWidth - 2 * ScaleToDpi(margin, dpi)));
    const SIZE smallest = OuterSize(window, client.width, client.height, dpi);
    // The smallest outer size, kept for the window's resizing bounds.
    minTrackWidth = smallest.cx;
    minTrackHeight = smallest.cy;
    OnSize();
}

void PreviewWindow::OnSize() {
    IControl::OnSize();
    // cancelButton is created last in OnCreate, so a size message that arrives earlier finds
    // controls missing and is skipped.
    if (!cancelButton) return;
    RECT area{};
    GetClientArea(area);
    const int width = static_cast<int>(area.right - area.left);
    // The detail height is measured again at each width, so a narrower window gives the text more
    // lines.
    const PreviewPlaces places =
        PlacePreview(Measures(width - 2 * ScaleToDpi(margin, dpi)), width, static_cast<int>(area.bottom - area.top));
    MoveToBox(listView->window, places.list);
    MoveToBox(picture->window, places.picture);
    MoveToBox(detailText, places.detail);
    MoveToBox(installButton->window, places.install);
    MoveToBox(cancelButton->window, places.cancel);
}

void PreviewWindow::OnCommand(uint16_t identifier, uint16_t code) {
    if (code != BN_CLICKED) return;
    if (identifier == installId && AnyTicked()) {
        installChosen = true;
        finished = true;
    } else if (identifier == IDCANCEL) {
        finished = true;
    }
}

// The close box destroys the window right after this: the owner must be enabled
// before, or Windows activates another program's window.
void PreviewWindow::OnClose() {
    finished = true;
    if (owner) EnableWindow(owner, TRUE);
}

const PlanRow* PreviewWindow::SelectedRow() const {
    for (const auto& item : listView->rows) {
        const int32_t index = item->GetData();
        // The stored index is range-checked before `rows` is indexed with it.
        if (item->IsSelected() && index >= 0 && static_cast<size_t>(index) < rows.size()) return &rows[index];
    }
    return nullptr;
}

const std::vector<bool>& PreviewWindow::Ticked() const { return ticks; }

bool PreviewWindow::AnyTicked() const { return std::find(ticks.begin(), ticks.end(), true) != ticks.end(); }

// A row that is not ready but shares its slot may still be ticked.
bool PreviewWindow::Tickable(const PlanRow& row) { return row.ready || row.sharesSlot; }

void PreviewWindow::ShowCells(size_t index) {
    // Before the ticks are filled, every row is drawn as unticked.
    const auto cells = PreviewCells(rows[index], index < ticks.size() && ticks[index]);
    for (size_t column = 0; column < cells.size(); ++column) {
        listView->rows[index]->SetText(static_cast<int32_t>(column), cells[column]);
    }
}

// One slot takes one car: a tick clears the other ticks of its slot. A refused row
// keeps no tick.
void PreviewWindow::OnTickChanged(IListItem* item) {
    const size_t index = static_cast<size_t>(item->GetData());
    if (index >= rows.size()) return;
    ListItem& changed = *listView->rows[index];
    // The control's new state is copied into ticks before it is checked.
    ticks[index] = changed.IsTicked();
    if (ticks[index] && !Tickable(rows[index])) {
        changed.SetTicked(false);
        return;
    }
    if (ticks[index]) {
        for (size_t other = 0; other < rows.size(); ++other) {
            // Example: rows 0 and 2 both load for slot 7; ticking row 2 unticks row 0.
            if (other != index && rows[other].loaded && rows[other].slot == rows[index].slot) {
                listView->rows[other]->SetTicked(false);
            }
        }
    }
    ShowCells(index);
    // Install is enabled exactly while some row is ticked.
    EnableWindow(installButton->window, AnyTicked());
}

void PreviewWindow::ShowSelected() {
    if (!picture) return;
    const PlanRow* row = SelectedRow();
    // The current car shows only when its slot is in the file, and the mod's car only when it
    // loaded; otherwise null is passed.
    picture->SetCars(row && row->slotInFile ? &row->current : nullptr, row && row->loaded ? &row->mod : nullptr);
    SetWindowTextA(detailText, row ? DetailText(*row).c_str() : "");
}
