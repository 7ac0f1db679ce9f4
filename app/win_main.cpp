// The entry point: one main window, the message loop, then the teardown.
#include <windows.h>

#include "app/main_form.h"
#include "report/message_caption.h"

const char* const programMessageCaption = "";

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    MainForm form;
    const int result = form.Create(mainWindowTitle) ? RunMessageLoop() : -1;
    return result;
}
