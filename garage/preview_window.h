// "Install mods": one row per mod with what installing it would do, the wheels of the
// selected row, a tick box per row (ready rows start ticked; one tick per slot), and the
// player's choice, Install or Cancel. The window writes nothing; its owner installs the
// ticked rows when the player chose Install.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "install/install_preview.h"
#include "ui/button.h"
#include "ui/list_view.h"
#include "ui/popup_window.h"
#include "ui/wheel_picture.h"

class PreviewWindow final : public PopupWindow {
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
    // Lays the window out at `dpi` with the message font at that DPI.
    void ApplyDpi(int dpi);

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
    int dpi = 96;
    HFONT font = nullptr;  // the message font at `dpi`, on every control

private:
    static bool Tickable(const PlanRow& row);
    void ShowSelected();
    // Row `index`'s cells, a row picked for a shared slot as ready.
    void ShowCells(size_t index);
    void OnTickChanged(IListItem* item);
    // Each column as wide as its widest text, within a bound.
    void SizeColumns();
    // The list's height for its rows, up to a few, with its header and borders.
    int ListHeightForRows() const;
    // Sizes the window to its contents at its DPI, within the work area, centred on the owner.
    void SizeToContents();

    HWND owner = nullptr;
    std::vector<bool> ticks;
};

extern const char* const previewWindowTitle;
