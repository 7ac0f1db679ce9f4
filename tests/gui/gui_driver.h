// Helpers for the GUI tests: bounded waits that keep this thread's windows alive, real
// mouse and keyboard input through SendInput, and readers for what the controls hold.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

class Application;

// Creates and shows the application's window and makes it the foreground window.
bool CreateShown(Application& application, const char* title);
// Destroys the window, drains the quit message it posts and unregisters the window
// class, so that the next test can create its own.
void DestroyApplicationWindow(Application& application);

// Pumps this thread's messages until `condition` holds; false after `timeoutMs`.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = 30000);

POINT CentreOnScreen(HWND window);
void MoveMouseTo(POINT screen);
void LeftButtonAt(POINT screen, bool down);
void ClickAt(POINT screen);
// A left click on a button of any process: the button-down and button-up messages a
// click brings, posted to the button at its centre.
void PressButton(HWND button);
void PressKey(WORD virtualKey);
void PressKeyWith(WORD modifier, WORD virtualKey);

// The child's rectangle in its parent's client coordinates.
RECT RectInParent(HWND child);
std::string WindowClass(HWND window);
std::string WindowText(HWND window);
// Empty when the button's text in `font` fits inside it; else both sizes, for the
// failure report. The button may be another process's.
std::string ButtonTextOverflow(HWND button, HFONT font);
std::vector<HWND> ChildWindows(HWND parent);
// Empty when each of `controls` has `font`, some height, and lies inside its parent's
// client area apart from the others; else what is wrong, for the failure report.
std::string LayoutFault(HWND parent, const std::vector<HWND>& controls, HFONT font);

// What the controls hold, read through memory in the process that owns them, so that
// the same readers serve windows of this process and of the program under test.
std::string ListViewText(HWND list, int item, int column);
// Cell texts, row by row.
std::vector<std::vector<std::string>> ListViewCells(HWND list);
std::string ColumnTitle(HWND list, int column);
// Selects and focuses the item at `item`, as a click on it would.
void SelectListRow(HWND list, int item);
int ColumnWidth(HWND list, int column);
std::string StatusText(HWND statusBar, int part);
// In UTF-8, as Unix paths name the folders the tree shows.
std::string TreeItemText(HWND tree, HTREEITEM item);
// The children of `parent`, or the root items when `parent` is null.
std::vector<HTREEITEM> TreeChildren(HWND tree, HTREEITEM parent);

// True when `shown` is `path`, or `path` with its middle left out for "..." (as a status
// bar too narrow for it shows it).
bool ShowsPath(const std::string& shown, const std::string& path);

// A Windows path for a path given by the build (a Unix path under Wine).
std::string WindowsPath(const std::string& path);
// Saves the whole X display as a PNG with ImageMagick; no-op when `path` is empty.
void Screenshot(const std::string& path);
