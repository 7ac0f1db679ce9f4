// A report list over "SysListView32" that owns its rows, sorts by a clicked column and
// colours cells through custom draw.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "ui/i_control.h"
#include "ui/list_item.h"

class ListView final : public IControl {
public:
    explicit ListView(IControl* parentControl);
    ~ListView();

    void AddColumn(const char* title);
    void AutoSizeColumns();
    // Appends a row at the end of the control.
    IListItem* AddItem();
    void SortByColumn(int32_t column);
    // A tick box before the first cell of every row, each starting unticked.
    void ShowTickBoxes();
    // Removes the control's items, then releases the row objects they referred to.
    void Clear();

    LRESULT OnNotify(WPARAM wParam, NMHDR* header) override;
    void OnSize() override;

    std::vector<std::unique_ptr<ListItem>> rows;
    std::map<int32_t, bool> sortAscending;
    std::unique_ptr<ImageListInfo> imageList;
    HandlerList<IListItem*> itemFocusedHandlers;
    HandlerList<IListItem*> itemActivatedHandlers;
    // Raised when a row becomes selected or stops being selected.
    HandlerList<> selectionChangedHandlers;
    // Raised when a row's tick box is ticked or cleared, by the player or the program.
    HandlerList<IListItem*> tickChangedHandlers;
    // Raised after SortByColumn with the column and whether it ran ascending.
    HandlerList<int32_t, bool> sortedHandlers;

private:
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& draw);
};
