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

enum ControlId : uint16_t { installId = 201 };

constexpr int margin = 8;
constexpr int gap = 6;
constexpr int buttonWidth = 88;
constexpr int buttonHeight = 26;
constexpr int pictureHeight = 220;
constexpr int smallestPicture = 80;
constexpr int smallestList = 60;
constexpr int detailLines = 3;
constexpr int minimumListWidth = 560;
constexpr int visibleRowsAtMost = 8;
constexpr int cellPadding = 14;
// Columns wider than this cut their text with an ellipsis: the whole reason of the
// selected row stands under the picture.
constexpr int widestColumn = 240;
constexpr int widestResultColumn = 380;

// Refused rows stand out; ready ones keep the list's own colour.
constexpr uint8_t refusedTint[] = {255, 232, 232};

int TextHeight(HWND window, HFONT font) {
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return metrics.tmHeight + metrics.tmExternalLeading;
}

// A move to a screen of another DPI lays the window out again at that DPI, in the
// rectangle Windows suggests.
LRESULT CALLBACK PreviewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* preview = static_cast<PreviewWindow*>(BoundControl(window));
    if (message == WM_DPICHANGED && preview) {
        preview->ApplyDpi(HIWORD(wParam));
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    return PopupWindowProc(window, message, wParam, lParam);
}

}  // namespace

PreviewWindow::PreviewWindow(std::vector<ModPreview> previewRows) : rows(std::move(previewRows)) {}

PreviewWindow::~PreviewWindow() {
    listView.reset();
    picture.reset();
    installButton.reset();
    cancelButton.reset();
    if (font) DeleteObject(font);
}

bool PreviewWindow::OnCreate() {
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PreviewWindowProc));
    listView = std::make_unique<ListView>(this);
    SendMessageA(listView->window, LVM_SETVIEW, LV_VIEW_DETAILS, 0);
    MakeTabStop(*listView);
    for (const char* title : previewColumnTitles) listView->AddColumn(title);
    for (size_t i = 0; i < rows.size(); ++i) {
        IListItem* item = listView->AddItem();
        item->SetData(static_cast<int32_t>(i));
        const auto cells = PreviewCells(rows[i]);
        for (size_t column = 0; column < cells.size(); ++column) {
            item->SetText(static_cast<int32_t>(column), cells[column]);
            if (!rows[i].ready) {
                item->SetBackColor(static_cast<int32_t>(column), refusedTint[0], refusedTint[1], refusedTint[2]);
            }
        }
    }
    listView->selectionChangedHandlers.Add(this, &PreviewWindow::ShowSelected);

    picture = std::make_unique<WheelPicture>(this);
    detailText = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE | SS_NOPREFIX | SS_EDITCONTROL, 0, 0, 0, 0,
                                 window, nullptr, GetModuleHandleA(nullptr), nullptr);
    installButton = std::make_unique<Button>(this, "&Install");
    SetCommandId(*installButton, installId);
    MakeTabStop(*installButton);
    cancelButton = std::make_unique<Button>(this, "Cancel");
    SetCommandId(*cancelButton, IDCANCEL);
    MakeTabStop(*cancelButton);
    EnableWindow(installButton->window, AnyReady());

    ApplyDpi(WindowDpi(window));
    if (!listView->rows.empty()) listView->rows.front()->Select();
    ShowSelected();
    return true;
}

bool PreviewWindow::RunModal(HWND ownerWindow) {
    owner = ownerWindow;
    if (!Create(owner, previewWindowTitle, ScaleToDpi(700, WindowDpi(owner)), ScaleToDpi(560, WindowDpi(owner)))) {
        return false;
    }
    SizeToContents();
    if (owner) EnableWindow(owner, FALSE);
    SetFocus(listView->window);
    MSG message{};
    while (!finished) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The program is ending: let the owner's loop see the quit message too.
            if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (IsDialogMessageA(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // The owner is enabled first, so that Windows activates it when this window goes.
    if (owner) EnableWindow(owner, TRUE);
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
        const int widest = ScaleToDpi(column == last ? widestResultColumn : widestColumn, dpi);
        width = std::min(width + ScaleToDpi(cellPadding, dpi), widest);
        SendMessageA(listView->window, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0));
    }
}

int PreviewWindow::ListHeightForRows() const {
    HWND header = reinterpret_cast<HWND>(SendMessageA(listView->window, LVM_GETHEADER, 0, 0));
    RECT headerRect{};
    GetWindowRect(header, &headerRect);
    RECT itemRect{};
    itemRect.left = LVIR_BOUNDS;
    const bool hasItem = SendMessageA(listView->window, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&itemRect)) != 0;
    const int rowHeight = hasItem ? itemRect.bottom - itemRect.top : TextHeight(window, font) + ScaleToDpi(4, dpi);
    const int shown = static_cast<int>(std::max<size_t>(1, std::min<size_t>(rows.size(), visibleRowsAtMost)));
    return (headerRect.bottom - headerRect.top) + shown * rowHeight + 2 * GetSystemMetrics(SM_CYEDGE) +
           GetSystemMetrics(SM_CYHSCROLL);
}

void PreviewWindow::SizeToContents() {
    const auto scaled = [this](int units) { return ScaleToDpi(units, dpi); };
    int listWidth = 0;
    for (size_t column = 0; column < previewColumnTitles.size(); ++column) {
        listWidth += static_cast<int>(SendMessageA(listView->window, LVM_GETCOLUMNWIDTH, column, 0));
    }
    listWidth += GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXEDGE);
    const int listHeight = ListHeightForRows();
    const int line = TextHeight(window, font);

    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    RECT frame = {0, 0, std::max(listWidth, scaled(minimumListWidth)) + 2 * scaled(margin),
                  listHeight + scaled(pictureHeight) + detailLines * line + scaled(buttonHeight) +
                      2 * scaled(margin) + 3 * scaled(gap)};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)), FALSE, 0);
    const int width = std::min<int>(frame.right - frame.left, (work.right - work.left) * 9 / 10);
    const int height = std::min<int>(frame.bottom - frame.top, (work.bottom - work.top) * 9 / 10);
    RECT around = work;
    if (owner) GetWindowRect(owner, &around);
    const int x = std::max<int>(work.left, (around.left + around.right - width) / 2);
    const int y = std::max<int>(work.top, (around.top + around.bottom - height) / 2);
    SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void PreviewWindow::ApplyDpi(int newDpi) {
    dpi = newDpi;
    HFONT old = font;
    font = CreateMessageFont(dpi);
    if (font) SetFontOnAll(window, font);
    if (old) DeleteObject(old);
    SizeColumns();
    // The smallest size at which the list, the picture, the text and the buttons still
    // stand apart.
    const SIZE smallest =
        OuterSize(window, ScaleToDpi(2 * margin + 3 * buttonWidth, dpi),
                  ScaleToDpi(2 * margin + 3 * gap + smallestList + smallestPicture + buttonHeight, dpi) +
                      detailLines * TextHeight(window, font),
                  dpi);
    minTrackWidth = smallest.cx;
    minTrackHeight = smallest.cy;
    OnSize();
}

void PreviewWindow::OnSize() {
    IControl::OnSize();
    if (!cancelButton) return;
    const auto scaled = [this](int units) { return ScaleToDpi(units, dpi); };
    RECT area{};
    GetClientArea(area);
    const int width = static_cast<int>(area.right - area.left);
    const int height = static_cast<int>(area.bottom - area.top);
    const int line = TextHeight(window, font);
    const int inner = width - 2 * scaled(margin);
    const int buttonsTop = height - scaled(margin) - scaled(buttonHeight);
    const int detailTop = buttonsTop - scaled(gap) - detailLines * line;
    // The picture keeps its height while the list has room; below that both shrink.
    const int shared = std::max(0, detailTop - scaled(gap) - scaled(margin) - scaled(gap));
    const int listHeight = std::max(std::min(scaled(smallestList), shared), shared - scaled(pictureHeight));
    MoveWindow(listView->window, scaled(margin), scaled(margin), inner, listHeight, TRUE);
    const int pictureAt = scaled(margin) + listHeight + scaled(gap);
    MoveWindow(picture->window, scaled(margin), pictureAt, inner, shared - listHeight, TRUE);
    MoveWindow(detailText, scaled(margin), detailTop, inner, detailLines * line, TRUE);
    const int cancelLeft = width - scaled(margin) - scaled(buttonWidth);
    MoveWindow(cancelButton->window, cancelLeft, buttonsTop, scaled(buttonWidth), scaled(buttonHeight), TRUE);
    MoveWindow(installButton->window, cancelLeft - scaled(gap) - scaled(buttonWidth), buttonsTop,
               scaled(buttonWidth), scaled(buttonHeight), TRUE);
}

void PreviewWindow::OnCommand(uint16_t identifier, uint16_t code) {
    if (code != BN_CLICKED) return;
    if (identifier == installId && AnyReady()) {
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

const ModPreview* PreviewWindow::SelectedRow() const {
    for (const auto& item : listView->rows) {
        const int32_t index = item->GetData();
        if (item->IsSelected() && index >= 0 && static_cast<size_t>(index) < rows.size()) return &rows[index];
    }
    return nullptr;
}

bool PreviewWindow::AnyReady() const {
    return std::any_of(rows.begin(), rows.end(), [](const ModPreview& row) { return row.ready; });
}

void PreviewWindow::ShowSelected() {
    if (!picture) return;
    const ModPreview* row = SelectedRow();
    picture->SetCars(row && row->slotInFile ? &row->current : nullptr, row && row->loaded ? &row->mod : nullptr);
    std::string detail;
    if (row) detail = row->shownPath + (row->ready ? "" : "\r\n" + row->reason);
    // The reasons end their lines in "\n"; a static control wants "\r\n".
    std::string shown;
    for (size_t i = 0; i < detail.size(); ++i) {
        if (detail[i] == '\n' && (i == 0 || detail[i - 1] != '\r')) shown += '\r';
        shown += detail[i];
    }
    SetWindowTextA(detailText, shown.c_str());
}
