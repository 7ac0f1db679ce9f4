// What windows laid out per DPI need: the window's DPI, lengths scaled to it, and the
// system's message font at that DPI.
#pragma once

#include <windows.h>

#include <string>

// The DPI of the monitor the window is on (96 before Windows 10, or with no window).
int WindowDpi(HWND window);

// `length` pixels at 96 DPI, at `dpi`.
int ScaleToDpi(int length, int dpi);

// The font of message boxes, as the user set it, at `dpi`; the caller deletes it.
HFONT CreateMessageFont(int dpi);

// Gives `window` and each of its children `font`.
void SetFontOnAll(HWND window, HFONT font);

// Width and height of `text` in `font`; an '&' that marks a letter takes no room.
SIZE TextSize(HFONT font, const std::string& text);

// The outer size of a window whose client area is `width` x `height`.
SIZE OuterSize(HWND window, int width, int height, int dpi);

// `path` shortened to `width` pixels in `font`, with an ellipsis in its middle where
// it is too long.
std::string FitPath(HFONT font, const std::string& path, int width);
