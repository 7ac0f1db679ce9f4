// The base of every window object: it keeps its window handle and the window keeps a
// pointer to it in its user data. Window messages become calls of the virtual
// operations below; child controls are subclassed with ControlWindowProc.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/handler_list.h"

class IControl {
public:
    IControl(const IControl&) = delete;
    IControl& operator=(const IControl&) = delete;

    virtual LRESULT OnNotify(WPARAM wParam, NMHDR* header);
    virtual void OnHScroll(WPARAM wParam, LPARAM lParam);
    virtual void OnCommand(uint16_t identifier, uint16_t code);
    virtual void OnSize();
    virtual void OnClose();
    virtual LRESULT ForwardPaint(WPARAM wParam, LPARAM lParam);
    virtual void OnPaint(const PAINTSTRUCT& paint, HDC deviceContext);
    virtual void Hide();
    virtual void Show();
    virtual RECT& GetClientArea(RECT& out);
    // What top-level windows take beyond the messages above, cracked by MainWindowProc.
    // Moved to a screen of `dpi`; `suggested` is where Windows would put the window.
    virtual void OnDpiChanged(int dpi, const RECT& suggested);
    // Files dropped from the shell, each path one the ANSI code page holds.
    virtual void OnFilesDropped(const std::vector<std::string>& paths);
    // The window became active, and the activation is through: a message box may open.
    virtual void OnActivated();
    // The window is being destroyed: the main window ends the message loop.
    virtual void OnDestroy();

    template <typename Receiver>
    void HookClicked(Receiver* receiver, void (Receiver::*handler)()) {
        clickedHandlers.Add(receiver, handler);
    }
    void RaiseClicked() { clickedHandlers.Raise(); }
    void RaiseCharTyped(int characterCode) { charTypedHandlers.Raise(characterCode); }

    WNDPROC previousWindowProc = nullptr;
    IControl* parent = nullptr;
    HWND window = nullptr;
    uint32_t controlId = 0;
    const char* className = "<NULL>";
    int32_t minTrackWidth = 0;
    int32_t minTrackHeight = 0;
    std::vector<IControl*> children;
    HandlerList<int> charTypedHandlers;
    HandlerList<> clickedHandlers;

protected:
    // A class name creates and subclasses a child window of `parentControl`; without
    // one the object waits for its window (the top-level window is made later).
    IControl(IControl* parentControl, const char* windowClass, DWORD style);
    ~IControl() = default;
};

// The object bound to `window`, or null.
IControl* BoundControl(HWND window);

LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct Box;
// MoveWindow with repainting.
void MoveToBox(HWND window, const Box& box);
