// The list view control: rows with callback texts, column sorting and cell colours.
#include "ui/list_view.h"

#include "ui/text_greater.h"

namespace {

// Edge in pixels of the image list's square pictures; stored beside the handle as its size.
constexpr int32_t imageEdge = 256;
constexpr COLORREF selectedBackground = RGB(173, 214, 255);

// Passed by pointer through LVM_SORTITEMS to CompareRows for the time of one sort.
struct SortInfo {
    int32_t column;
    bool ascending;
};

// 1 places A after B. The result is never negative.
int CALLBACK CompareRows(LPARAM rowA, LPARAM rowB, LPARAM sortInfo) {
    // LVM_SORTITEMS hands over the item parameters, which are the ListItem objects. Ascending puts
    // A after B when A is greater; descending puts it there when A is not greater.
    const auto* info = reinterpret_cast<const SortInfo*>(sortInfo);
    const std::string b = reinterpret_cast<const ListItem*>(rowB)->GetText(info->column);
    const std::string a = reinterpret_cast<const ListItem*>(rowA)->GetText(info->column);
    return TextGreater(a, b) == info->ascending ? 1 : 0;
}

// Column count, read from the control's header.
int HeaderCount(HWND list) {
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    return static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
}

int ItemCount(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

}  // namespace

ListView::ListView(IControl* parentControl)
    : IControl(parentControl, "SysListView32",
               WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_SHOWSELALWAYS | LVS_SINGLESEL),
      imageList(new ImageListInfo{ImageList_Create(imageEdge, imageEdge, ILC_COLOR32, 2, 10), imageEdge}) {
    SendMessageA(window, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    SendMessageA(window, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(imageList->handle));
}

// The control destroys the image list and its items itself together with its window,
// which is gone by now.
ListView::~ListView() { rows.clear(); }

void ListView::AddColumn(const char* title) {
    // Keyed by the index the new column gets, so its first click sorts ascending.
    sortAscending[HeaderCount(window)] = true;
    std::string text = title;
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.cx = 100;
    // A local copy, since pszText takes a non-const pointer.
    column.pszText = text.data();
    column.cchTextMax = 255;
    SendMessageA(window, LVM_INSERTCOLUMNA, static_cast<WPARAM>(HeaderCount(window)), reinterpret_cast<LPARAM>(&column));
}

void ListView::AutoSizeColumns() {
    // With no rows, the widths stay as they are.
    if (ItemCount(window) == 0) return;
    const int columns = HeaderCount(window);
    for (int i = 0; i < columns; ++i) {
        SendMessageA(window, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
    }
}

IListItem* ListView::AddItem() {
    // The new item's position is the current count, so it lands last. The vector owns the row; the
    // control keeps only its pointer, as the item parameter.
    rows.push_back(std::make_unique<ListItem>(window, imageList.get(), ItemCount(window)));
    return rows.back().get();
}

void ListView::SortByColumn(int32_t column) {
    // A column never added through AddColumn gets false here from the map, so it first sorts
    // descending.
    SortInfo info{column, sortAscending[column]};
    SendMessageA(window, LVM_SORTITEMS, reinterpret_cast<WPARAM>(&info), reinterpret_cast<LPARAM>(&CompareRows));
    // Flipped after the sort, so the next click on the column reverses the order.
    sortAscending[column] = !sortAscending[column];
    sortedHandlers.Raise(column, info.ascending);
}

void ListView::ShowTickBoxes() {
    SendMessageA(window, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
}

void ListView::Clear() {
    // Items first, then rows: the control's items point at the row objects.
    SendMessageA(window, LVM_DELETEALLITEMS, 0, 0);
    rows.clear();
}

LRESULT ListView::OnNotify(WPARAM wParam, NMHDR* header) {
    switch (header->code) {
    case LVN_GETDISPINFOA: {
        LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(header)->item;
        auto* row = reinterpret_cast<ListItem*>(item.lParam);
        if (!row) return 0;
        // The control reads texts on demand; DisplayText returns a pointer into the row's stored
        // text.
        if (item.mask & LVIF_TEXT) item.pszText = row->DisplayText(item.iSubItem);
        if (item.mask & LVIF_IMAGE) item.iImage = row->imageIndex;
        return 0;
    }
    case LVN_ITEMACTIVATE: {
        const int activated = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
        // The notification gives a position, and sorting moves rows, so each row is matched by its
        // current position.
        for (const auto& row : rows) {
            if (row->CurrentPosition() == activated) itemActivatedHandlers.Raise(row.get());
        }
        return 0;
    }
    case LVN_COLUMNCLICK:
        SortByColumn(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
        return 0;
    case LVN_ITEMCHANGED: {
        const NMLISTVIEW* change = reinterpret_cast<NMLISTVIEW*>(header);
        if (change->uNewState & LVIS_FOCUSED) itemFocusedHandlers.Raise(reinterpret_cast<ListItem*>(change->lParam));
        // The XOR of the two states keeps the selection bit only when selection flipped.
        if ((change->uChanged & LVIF_STATE) && ((change->uNewState ^ change->uOldState) & LVIS_SELECTED)) {
            selectionChangedHandlers.Raise();
        }
        // A row that gets its first tick box image is no change of a tick.
        const UINT oldTick = change->uOldState & LVIS_STATEIMAGEMASK;
        if ((change->uChanged & LVIF_STATE) && oldTick != 0 && oldTick != (change->uNewState & LVIS_STATEIMAGEMASK)) {
            tickChangedHandlers.Raise(reinterpret_cast<ListItem*>(change->lParam));
        }
        return 0;
    }
    case NM_CUSTOMDRAW:
        return OnCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(header));
    default:
        return DefWindowProcA(window, WM_NOTIFY, wParam, reinterpret_cast<LPARAM>(header));
    }
}

LRESULT ListView::OnCustomDraw(NMLVCUSTOMDRAW& draw) {
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        // Asks for a notification for each row and for each cell.
        return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT: {
        // A coloured row is filled whole first: the cells' own backgrounds cover only
        // their text, and the grid's gaps would keep the list's colour.
        const auto* row = reinterpret_cast<const ListItem*>(draw.nmcd.lItemlParam);
        // White counts as no row colour. A selected row gets its cells' selection colour instead.
        if (row && row->rowColor != RGB(255, 255, 255) && !row->IsSelected()) {
            RECT bounds{};
            // LVM_GETITEMRECT reads the wanted rectangle from left; LVIR_BOUNDS asks for the whole
            // row.
            bounds.left = LVIR_BOUNDS;
            if (SendMessageA(window, LVM_GETITEMRECT, draw.nmcd.dwItemSpec, reinterpret_cast<LPARAM>(&bounds))) {
                HBRUSH brush = CreateSolidBrush(row->rowColor);
                FillRect(draw.nmcd.hdc, &bounds, brush);
                DeleteObject(brush);
            }
        }
        return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYSUBITEMDRAW;
    }
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        const auto* row = reinterpret_cast<const ListItem*>(draw.nmcd.lItemlParam);
        if (!row) return CDRF_DODEFAULT;
        if (row->IsSelected()) {
            // Selected cells get a fixed light blue with black text, whatever their own colours.
            draw.clrTextBk = selectedBackground;
            draw.clrText = 0;
        } else {
            // The cell's own colour, or the row colour where it has none, as SetRowColor's header
            // describes.
            draw.clrTextBk = row->GetBackColor(draw.iSubItem);
            draw.clrText = row->textColor;
        }
        // CDRF_NEWFONT makes the control draw with the colours set above.
        return CDRF_NEWFONT;
    }
    default:
        return CDRF_DODEFAULT;
    }
}

void ListView::OnSize() {
    IControl::OnSize();
    // Rearranges the items after the base class has resized the window.
    SendMessageA(window, LVM_ARRANGE, LVA_DEFAULT, 0);
}
