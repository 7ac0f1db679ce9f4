// The DPI functions of Windows 10 are looked up at run time, so that the program still
// starts on older systems (at 96 DPI, scaled by the system as before).
#include "ui/window_dpi.h"

#include "platform/ansi_path_win32.h"

namespace {

// Gives null where user32 lacks the export, as before Windows 10, so each caller tests the pointer
// before calling it.
template <typename Function>
Function User32Function(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

int SystemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // A screen that reports no DPI counts as 96.
    return dpi > 0 ? dpi : 96;
}

int WideTextWidth(HFONT font, const std::wstring& text) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    SIZE size{};
    GetTextExtentPoint32W(screen, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return static_cast<int>(size.cx);
}

// Returning TRUE keeps EnumChildWindows going, so every descendant gets the font, not only the
// first.
BOOL CALLBACK SetFontOnChild(HWND child, LPARAM font) {
    SendMessageA(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    return TRUE;
}

}  // namespace

int WindowDpi(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    // Looked up once, on the first call, and kept for all later ones.
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    // With no window or no function the DPI stays 0 and falls through to the system's.
    const int dpi = getDpiForWindow && window ? static_cast<int>(getDpiForWindow(window)) : 0;
    return dpi > 0 ? dpi : SystemDpi();
}

// MulDiv rounds, so 10 pixels at 144 DPI give 15.
int ScaleToDpi(int length, int dpi) { return MulDiv(length, dpi, 96); }

HFONT CreateMessageFont(int dpi) {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    // The system answers at its own DPI.
    metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, dpi, SystemDpi());
    return CreateFontIndirectA(&metrics.lfMessageFont);
}

void SetFontOnAll(HWND window, HFONT font) {
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EnumChildWindows(window, &SetFontOnChild, reinterpret_cast<LPARAM>(font));
}

SIZE TextSize(HFONT font, const std::string& text) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    RECT box{0, 0, 0, 0};
    // DT_CALCRECT only measures, widening the empty box to the text, and DT_SINGLELINE keeps it to
    // one row.
    DrawTextA(screen, text.c_str(), static_cast<int>(text.size()), &box, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return {box.right - box.left, box.bottom - box.top};
}

SIZE OuterSize(HWND window, int width, int height, int dpi) {
    using AdjustForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = User32Function<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
    RECT box{0, 0, width, height};
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE));
    // A menu bar, where there is one, takes its row above the client area.
    const BOOL menu = GetMenu(window) != nullptr;
    // Where the DPI-aware call is missing or fails, the older one measures the frame at the system
    // DPI.
    if (!adjustForDpi || !adjustForDpi(&box, style, menu, exStyle, static_cast<UINT>(dpi))) {
        AdjustWindowRectEx(&box, style, menu, exStyle);
    }
    return {box.right - box.left, box.bottom - box.top};
}

std::string FitPath(HFONT font, const std::string& path, int width) {
    // Cut in wide characters, so that no double-byte character of the code page is split.
    const std::wstring wide = WideFromAnsi(path);
    // A width of zero or less, or a path that already fits, comes back unchanged.
    if (width <= 0 || WideTextWidth(font, wide) <= width) return path;
    // `kept` counts the characters besides the ellipsis; for 5, two come from the start and three
    // from the end, as in "ab...xyz".
    const auto keeping = [&](size_t kept) {
        const size_t head = kept / 2;
        return wide.substr(0, head) + L"..." + wide.substr(wide.size() - (kept - head));
    };
    // The most characters, half from the start and half from the end, that fit.
    size_t low = 0, high = wide.size();
    while (low < high) {
        // Rounding up makes `middle` above `low`, so setting `low` to it always narrows the range
        // and the loop ends; `low` stays 0, only "...", when nothing fits.
        const size_t middle = (low + high + 1) / 2;
        if (WideTextWidth(font, keeping(middle)) <= width) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    const std::wstring fitted = keeping(low);
    // The first call only asks for the length and the second fills the string; a failed conversion
    // gives an empty string.
    const int length = WideCharToMultiByte(CP_ACP, 0, fitted.data(), static_cast<int>(fitted.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string out(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        WideCharToMultiByte(CP_ACP, 0, fitted.data(), static_cast<int>(fitted.size()), &out[0], length, nullptr,
                            nullptr);
    }
    return out;
}
