// A top-level window laid out per DPI: it keeps its DPI and the message font at that
// DPI on every control, and lays itself out again when it moves to a screen of another
// DPI. `Window` is Application or PopupWindow.
#pragma once

#include <windows.h>

#include "ui/window_dpi.h"

template <typename Window>
class DpiWindow : public Window {
public:
    // Takes the message font at `newDpi` and lays the window out for it.
    void ApplyDpi(int newDpi) {
        dpi = newDpi;
        HFONT old = font;
        font = CreateMessageFont(dpi);
        SetFontOnAll(this->window, font);
        if (old) DeleteObject(old);
        LayOutForDpi();
    }

    void OnDpiChanged(int newDpi, const RECT& suggested) override {
        ApplyDpi(newDpi);
        SetWindowPos(this->window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    int dpi = 96;
    HFONT font = nullptr;  // the message font at `dpi`, on every control

protected:
    DpiWindow() = default;
    // The windows are gone by then; the font goes with the object.
    ~DpiWindow() {
        if (font) DeleteObject(font);
    }

    // Sizes that follow `dpi` and `font`: the minimum size, the columns, the places.
    virtual void LayOutForDpi() = 0;
};
