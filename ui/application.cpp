// The top-level window object, its window class and its window procedure.
#include "ui/application.h"

#include <clocale>

Application* currentApplication = nullptr;

namespace {

const char* const mainWindowClass = "WinAPIWrapper";
}  // namespace

int CentredPosition(LONG desktopEnd, int size) {
    return desktopEnd > size ? static_cast<int>((desktopEnd - size) / 2) : 0;
}

Application::Application() : IControl(nullptr, nullptr, 0) {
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
    description.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_MENU + 1));
    description.lpszClassName = className;
    description.hIconSm = LoadIconA(description.hInstance, MAKEINTRESOURCEA(applicationIconResource));
    return description;
}

bool Application::Create(const char* title, int width, int height) {
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    if (!RegisterClassExA(&windowClass)) return false;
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
    IControl* control = BoundControl(window);
    switch (message) {
    case WM_DESTROY:
        PostQuitMessage(0);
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
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
