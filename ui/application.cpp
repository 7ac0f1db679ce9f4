// The top-level window object, its window class and its window procedure.
#include "ui/application.h"

#include <shellapi.h>

#include <clocale>
#include <string>
#include <vector>

#include "platform/ansi_path_win32.h"
#include "report/unusable_name.h"

Application* currentApplication = nullptr;

namespace {

const char* const mainWindowClass = "WinAPIWrapper";
// Posted to itself on activation, so that OnActivated runs once the activation is through.
constexpr UINT activatedMessage = WM_APP + 1;

// Names the ANSI code page cannot hold are refused with their reason and left out.
std::vector<std::string> DroppedFiles(HDROP drop) {
    std::vector<std::string> paths;
    // Index 0xFFFFFFFF asks for the number of dropped files instead of a name.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // With a null buffer the call returns the name's length in characters without its
        // terminating NUL, so the buffer gets one more and the resize trims it.
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        DragQueryFileW(drop, i, &path[0], length + 1);
        path.resize(length);
        const std::string usable = UsableAnsiPath(path);
        if (!usable.empty()) paths.push_back(usable);
    }
    // Releases the drop handle, which cannot be used after this.
    DragFinish(drop);
    return paths;
}

}  // namespace

int CentredPosition(LONG desktopEnd, int size) {
    // Example: desktopEnd 1920 and size 600 give 660; a 500-pixel desktop with the same window
    // gives 0 and not a negative position.
    return desktopEnd > size ? static_cast<int>((desktopEnd - size) / 2) : 0;
}

Application::Application() : IControl(nullptr, nullptr, 0) {
    // -1 until a derived window sets its own minimum; MainWindowProc copies these into
    // WM_GETMINMAXINFO.
    minTrackWidth = -1;
    minTrackHeight = -1;
    std::setlocale(LC_ALL, "English");
    windowClass = DescribeWindowClass(mainWindowClass, &MainWindowProc);
}

WNDCLASSEXA DescribeWindowClass(const char* className, WNDPROC procedure) {
    WNDCLASSEXA description{};
    description.cbSize = sizeof(WNDCLASSEXA);
    description.style = CS_HREDRAW | CS_VREDRAW;
    description.lpfnWndProc = procedure;
    description.hInstance = GetModuleHandleA(nullptr);
    description.hIcon = LoadIconA(description.hInstance, MAKEINTRESOURCEA(applicationIconResource));
    description.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // System colour brushes are given as the colour index plus one.
    description.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_MENU + 1));
    description.lpszClassName = className;
    description.hIconSm = LoadIconA(description.hInstance, MAKEINTRESOURCEA(applicationIconResource));
    return description;
}

bool Application::Create(const char* title, int width, int height) {
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    if (!RegisterClassExA(&windowClass)) return false;
    // The procedure finds the object only through the user data set below, so messages sent while
    // the window is being created, such as WM_GETMINMAXINFO, find no object and go to
    // DefWindowProcA.
    window = CreateWindowExA(0, mainWindowClass, title, WS_CLIPSIBLINGS | WS_OVERLAPPEDWINDOW,
                             CentredPosition(desktop.right, width), CentredPosition(desktop.bottom, height), width,
                             height, nullptr, nullptr, windowClass.hInstance, this);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (!window) return false;
    currentApplication = this;
    if (!OnCreate()) return false;
    ShowWindow(window, SW_SHOWDEFAULT);
    return true;
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until Create binds the object; each case below that needs it either skips its call or
    // falls through to DefWindowProcA.
    IControl* control = BoundControl(window);
    switch (message) {
    case WM_DESTROY:
        if (control) {
            control->OnDestroy();
        } else {
            // With no object bound, destroying the window still ends the message loop.
            PostQuitMessage(0);
        }
        return 0;
    case WM_SIZE:
        if (!control) break;
        control->OnSize();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC deviceContext = BeginPaint(window, &paint);
        if (control) control->OnPaint(paint, deviceContext);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_CLOSE:
        if (control) control->OnClose();
        DestroyWindow(window);
        return 0;
    case WM_ERASEBKGND:
        // Returning 1 reports the background as erased; OnPaint fills the update area itself.
        return 1;
    case WM_GETMINMAXINFO: {
        if (!control) break;
        MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize.x = control->minTrackWidth;
        info->ptMinTrackSize.y = control->minTrackHeight;
        return 0;
    }
    case WM_NOTIFY: {
        NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
        // Notifications go to the object bound to the sending control, not to this window's
        // object.
        IControl* sender = BoundControl(header->hwndFrom);
        if (!sender) break;
        return sender->OnNotify(wParam, header);
    }
    case WM_CHAR:
        if (!control) break;
        control->RaiseCharTyped(static_cast<int>(wParam));
        return 0;
    case WM_COMMAND:
        if (!control) break;
        control->OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    // The low word is WA_INACTIVE when activation is lost; only gaining it posts activatedMessage,
    // which runs after this message has returned.
    case WM_ACTIVATE:
        // The default procedure still gives the window its focus.
        if (control && LOWORD(wParam) != WA_INACTIVE) PostMessageA(window, activatedMessage, 0, 0);
        break;
    case activatedMessage:
        if (!control) break;
        control->OnActivated();
        return 0;
    case WM_DPICHANGED:
        if (!control) break;
        // The high word of wParam is the vertical DPI; lParam points to the rectangle Windows
        // suggests for the new DPI.
        control->OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_DROPFILES: {
        // The drop handle is released inside DroppedFiles even when no object is bound.
        const std::vector<std::string> paths = DroppedFiles(reinterpret_cast<HDROP>(wParam));
        if (control) control->OnFilesDropped(paths);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
