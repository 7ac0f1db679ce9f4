// "Install mods": one row per mod with what installing it would do, the wheels of the
// selected row, a tick box per row (ready rows start ticked; one tick per slot), and the
// player's choice, Install or Cancel. The window writes nothing; its owner installs the
// ticked rows when the player chose Install.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "install/install_preview.h"
#include "garage/preview_layout.h"
#include "ui/button.h"
#include "ui/dpi_window.h"
#include "ui/list_view.h"
#include "ui/popup_window.h"
#include "ui/wheel_picture.h"

class PreviewWindow final : public DpiWindow<PopupWindow> {
public:
    explicit PreviewWindow(std::vector<PlanRow> previewRows);
    // Releases the controls; the window is gone by then.
    ~PreviewWindow();

    // Shows the window modal to `owner` (disabled meanwhile) until Install, Cancel, Esc
    // or the close box. True when the player chose Install.
    bool RunModal(HWND owner);

    bool OnCreate() override;
    void OnSize() override;
    void OnCommand(uint16_t identifier, uint16_t code) override;
    void OnClose() override;

    // The preview row shown selected, or null.
    const PlanRow* SelectedRow() const;
    // One flag per row: ticked to be installed; kept after the window has gone.
    const std::vector<bool>& Ticked() const;
    bool AnyTicked() const;

    std::vector<PlanRow> rows;
    std::unique_ptr<ListView> listView;
    std::unique_ptr<WheelPicture> picture;
    HWND detailText = nullptr;  // the selected row's file and, for a refused one, the whole reason
    std::unique_ptr<Button> installButton;
    std::unique_ptr<Button> cancelButton;
    bool finished = false;
    bool installChosen = false;

private:
    static bool Tickable(const PlanRow& row);
    // The columns, and the smallest size, at `dpi` and in `font`.
    void LayOutForDpi() override;
    void ShowSelected();
    // Row `index`'s cells, a row picked for a shared slot as ready.
    void ShowCells(size_t index);
    void OnTickChanged(IListItem* item);
    // Each column as wide as its widest text, within a bound, and the result's whole.
    void SizeColumns();
    // The window's measures now, its detail text wrapped at `innerWidth`.
    PreviewMeasures Measures(int innerWidth) const;
    // The text under the picture for `row`.
    static std::string DetailText(const PlanRow& row);
    // The opening size within the work area, centred on the owner.
    void SizeToContents();

    HWND owner = nullptr;
    std::vector<bool> ticks;
};

extern const char* const previewWindowTitle;
