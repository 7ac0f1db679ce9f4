// A second top-level window, owned by the application's window: it shows something
// beside the main window and closes without ending the program. Its messages reach
// the same virtual operations as the main window's.
#pragma once

#include "ui/i_control.h"

class PopupWindow : public IControl {
public:
    // Creates the window of class "WinAPIWrapperPopup", `width` x `height`, centred on
    // `owner`, lets OnCreate build the controls and shows it. False on failure, with
    // no window left.
    bool Create(HWND owner, const char* title, int width, int height);

    virtual bool OnCreate() = 0;
    // Only the end of the main window ends the program.
    void OnDestroy() override;

protected:
    PopupWindow();
    ~PopupWindow() = default;
};
