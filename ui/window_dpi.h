// Sizes for a window at its monitor's DPI, and the system's message font at that DPI,
// for windows laid out in units of 96 DPI.
#pragma once

#include <windows.h>

// The window's DPI where Windows tells it (Windows 10 1607 and later), 96 elsewhere.
int WindowDpi(HWND window);

// `units` at 96 DPI as pixels at `dpi`.
int ScaleForDpi(int units, int dpi);

// The font of message boxes at `dpi`; the caller deletes it. Null when it cannot be had.
HFONT CreateMessageFont(int dpi);

// Sets `font` on `window` and every child of it.
void SetFontOnChildren(HWND window, HFONT font);
