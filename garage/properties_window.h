// The twelve property rows of one car, as the main window lists them, in a small
// read-only window beside the garage. Esc, Enter or the close box close it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/property_rows.h"
#include "ui/list_view.h"
#include "ui/popup_window.h"

class PropertiesWindow final : public PopupWindow {
public:
    explicit PropertiesWindow(std::vector<PropertyRow> propertyRows);
    // Releases the list; its window is gone by then or destroyed by the owner.
    ~PropertiesWindow();

    void OnCommand(uint16_t identifier, uint16_t code) override;
    void OnSize() override;
    bool OnCreate() override;

    std::unique_ptr<ListView> listView;
    std::vector<PropertyRow> rows;
};
