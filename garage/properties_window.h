// The twelve property rows of one car, as the main window lists them, in a small
// read-only window beside the garage, sized to its rows. Esc, Enter or the close box
// close it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/property_rows.h"
#include "install/slot_list.h"
#include "ui/dpi_window.h"
#include "ui/list_view.h"
#include "ui/popup_window.h"

class PropertiesWindow final : public DpiWindow<PopupWindow> {
public:
    explicit PropertiesWindow(std::vector<PropertyRow> propertyRows);
    // Releases the list; the window is gone by then or destroyed by the owner.
    ~PropertiesWindow();

    // Shows the window owned by `owner`, its texts in the message font at `dpi`.
    bool Create(HWND owner, const std::string& title, int dpi);
    // Shows other rows under another title, sized to them.
    void ShowRows(std::vector<PropertyRow> propertyRows, const std::string& title);

    void OnCommand(uint16_t identifier, uint16_t code) override;
    void OnSize() override;
    bool OnCreate() override;

    std::unique_ptr<ListView> listView;
    std::vector<PropertyRow> rows;

private:
    void LayOutForDpi() override;
    void FillAndFit();
};

// "Slot N: CAR NAME", or "Slot N" for a car without a name.
std::string PropertiesTitle(const ListedSlot& listed);
