// Row objects of the list view. Operations on the control address the row's item by its
// current position, found through the item parameter, so they stay right after a sort.
#include "ui/list_item.h"

#include <algorithm>

ListItem::ListItem(HWND list, ImageListInfo* images, int position) : listWindow(list), imageList(images) {
    itemInfo.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    itemInfo.iItem = position;
    // Text and image are requested from the owner each time the list draws, instead of being
    // stored in the control.
    itemInfo.pszText = LPSTR_TEXTCALLBACKA;
    itemInfo.cchTextMax = 255;
    itemInfo.iImage = I_IMAGECALLBACK;
    // The row's own address is the item parameter, the key that CurrentPosition searches for.
    itemInfo.lParam = reinterpret_cast<LPARAM>(this);
    // The position at insertion, or -1 if insertion failed; after a sort it no longer matches,
    // which is why the operations below look the position up again.
    index = static_cast<int32_t>(SendMessageA(listWindow, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&itemInfo)));
}

int ListItem::CurrentPosition() const {
    LVFINDINFOA find{};
    find.flags = LVFI_PARAM;
    find.lParam = reinterpret_cast<LPARAM>(this);
    // A start of -1 searches from the first item; the result is -1 when no item carries this row.
    return static_cast<int>(SendMessageA(listWindow, LVM_FINDITEMA, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(&find)));
}

// Indexing adds an empty text for an unknown column; the pointer stays valid until that column's
// text changes.
char* ListItem::DisplayText(int32_t column) { return texts[column].data(); }

void ListItem::SetText(int32_t column, const std::string& text) {
    texts[column] = text;
    const int position = CurrentPosition();
    // Position -1 would address every item of the control.
    if (position < 0) return;
    LVITEMA cell{};
    cell.iSubItem = column;
    cell.pszText = LPSTR_TEXTCALLBACKA;
    // Setting the cell back to callback text makes the list redraw it with the new text;
    // UpdateWindow repaints at once.
    SendMessageA(listWindow, LVM_SETITEMTEXTA, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&cell));
    UpdateWindow(listWindow);
}

std::string ListItem::GetText(int32_t column) const {
    const auto found = texts.find(column);
    // Unlike DisplayText, a missing column gives an empty string without being added.
    return found == texts.end() ? std::string() : found->second;
}

std::vector<std::string> ListItem::GetTexts() const {
    std::vector<std::string> all;
    for (const auto& entry : texts) all.push_back(entry.second);
    return all;
}

void ListItem::SetImage(HBITMAP bitmap) {
    image = bitmap;
    BITMAP source{};
    // The bitmap is stored even when it cannot be read; in that case no thumbnail is added and
    // imageIndex stays as it was.
    if (!GetObjectA(bitmap, sizeof(source), &source) || source.bmWidth <= 0 || source.bmHeight <= 0) return;
    // Fit the picture into the list's square, keeping its proportions; the rest stays
    // transparent black.
    const int edge = imageList->size;
    const double scale = std::min(static_cast<double>(edge) / source.bmWidth, static_cast<double>(edge) / source.bmHeight);
    // Example: a 48-pixel square and a 200 x 100 bitmap give scale 0.24, so 48 x 24, drawn from y
    // 12; max(1, ...) keeps a very thin bitmap at least one pixel wide.
    const int width = std::max(1, static_cast<int>(source.bmWidth * scale));
    const int height = std::max(1, static_cast<int>(source.bmHeight * scale));

    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = edge;
    // A positive height makes the section bottom-up.
    format.bmiHeader.biHeight = edge;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP thumbnail = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &pixels, nullptr, 0);
    HDC from = CreateCompatibleDC(screen);
    HDC to = CreateCompatibleDC(screen);
    HGDIOBJ oldFrom = SelectObject(from, bitmap);
    HGDIOBJ oldTo = SelectObject(to, thumbnail);
    // HALFTONE averages the source pixels when shrinking instead of dropping them.
    SetStretchBltMode(to, HALFTONE);
    StretchBlt(to, (edge - width) / 2, (edge - height) / 2, width, height, from, 0, 0, source.bmWidth,
               source.bmHeight, SRCCOPY);
    // The old objects go back before the DCs are deleted, so the caller's bitmap is left selected
    // into no DC.
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    ReleaseDC(nullptr, screen);
    // The image list keeps its own copy, so the thumbnail can be deleted right after.
    imageIndex = ImageList_Add(imageList->handle, thumbnail, nullptr);
    DeleteObject(thumbnail);
}

void ListItem::SetBackColor(int32_t column, uint8_t red, uint8_t green, uint8_t blue) {
    backColors[column] = RGB(red, green, blue);
}

void ListItem::SetRowColor(uint8_t red, uint8_t green, uint8_t blue) { rowColor = RGB(red, green, blue); }

COLORREF ListItem::GetBackColor(int32_t column) const {
    const auto found = backColors.find(column);
    // Columns with no colour of their own take the row colour.
    return found == backColors.end() ? rowColor : found->second;
}

namespace {

void SetSelectedState(HWND list, int position, UINT state) {
    if (position < 0) return;
    LVITEMA item{};
    item.state = state;
    // The mask limits the change to the selected bit and leaves focus and the tick as they are.
    item.stateMask = LVIS_SELECTED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&item));
}

}  // namespace

void ListItem::Select() { SetSelectedState(listWindow, CurrentPosition(), LVIS_SELECTED); }

void ListItem::Deselect() { SetSelectedState(listWindow, CurrentPosition(), 0); }

bool ListItem::IsSelected() const {
    const int position = CurrentPosition();
    if (position < 0) return false;
    return SendMessageA(listWindow, LVM_GETITEMSTATE, static_cast<WPARAM>(position), LVIS_SELECTED) == LVIS_SELECTED;
}

void ListItem::SetTicked(bool ticked) {
    const int position = CurrentPosition();
    if (position < 0) return;
    LVITEMA state{};
    state.stateMask = LVIS_STATEIMAGEMASK;
    // In a check-box list, state image 1 is the unticked box and 2 the ticked one.
    state.state = INDEXTOSTATEIMAGEMASK(ticked ? 2 : 1);
    SendMessageA(listWindow, LVM_SETITEMSTATE, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&state));
}

bool ListItem::IsTicked() const {
    const int position = CurrentPosition();
    if (position < 0) return false;
    const LRESULT state = SendMessageA(listWindow, LVM_GETITEMSTATE, static_cast<WPARAM>(position), LVIS_STATEIMAGEMASK);
    return (state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
}

void ListItem::SetData(int32_t value) { data = value; }

void ListItem::SetTag(const std::string& text) { tag = text; }

std::string& ListItem::GetTag() { return tag; }

int32_t ListItem::GetData() const { return data; }

HBITMAP ListItem::GetImage() const { return image; }
