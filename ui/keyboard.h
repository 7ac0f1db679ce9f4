// Keyboard use of a window that is not a dialog: Tab and Shift+Tab move between the
// controls that are tab stops, Alt and the underlined letter of a button ("&Export")
// press it, Enter and Esc reach the window as IDOK and IDCANCEL commands.
#pragma once

#include <cstdint>

#include "ui/i_control.h"

// Lets Tab stop at the control.
void MakeTabStop(IControl& control);

// Gives a control an identifier of its own, so that the commands it sends (a button's
// BN_CLICKED, by mouse, Space or its Alt letter) tell which control sent them.
void SetCommandId(IControl& control, uint16_t identifier);

// The message loop with that keyboard handling for every top-level window of the
// thread, and `accelerators` (when given) for `acceleratorWindow`. Returns the quit
// message's exit code, or -1 when fetching a message fails.
int RunKeyboardMessageLoop(HWND acceleratorWindow = nullptr, HACCEL accelerators = nullptr);
