// The top-level window: it registers its own window class "WinAPIWrapper", whose
// procedure MainWindowProc hands the messages to the bound object. Every top-level
// window of the program runs MainWindowProc: it is the one place where messages
// become typed handlers.
#pragma once

#include "ui/i_control.h"

// The program's icon group, numbered as in app/resource.h.
constexpr WORD applicationIconResource = 32512;

class Application : public IControl {
public:
    // Registers the class and creates the window (600 x 400 unless told otherwise)
    // centred on the desktop, then lets OnCreate build the controls and shows the
    // window. False on failure.
    bool Create(const char* title, int width = 600, int height = 400);

    virtual bool OnCreate() = 0;

    WNDCLASSEXA windowClass{};

protected:
    Application();
    ~Application() = default;
};

// The application whose window was created last: the owner of every dialog.
extern Application* currentApplication;

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A top-level window class of the program: its icon, the arrow cursor, the menu colour.
WNDCLASSEXA DescribeWindowClass(const char* className, WNDPROC procedure);

// Where a window of `size` pixels is centred along a desktop edge ending at `desktopEnd`;
// 0 when the desktop is smaller than the window.
int CentredPosition(LONG desktopEnd, int size);
