// The garage's entry point: the window, the game folder and mods of the command line
// (a desktop shortcut, or files dropped on the program), the message loop with keyboard
// navigation, then the teardown.
#include <windows.h>

#include <cstdlib>

#include "garage/garage_form.h"
#include "platform/command_line.h"
#include "report/message_caption.h"
#include "platform/path_names.h"
#include "ui/keyboard.h"

const char* const programMessageCaption = "Rimsetter Garage";

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    GarageForm form;
    if (!form.Create(garageWindowTitle, 720, 460)) return -1;
    form.Start(SplitGarageArguments(Utf8Arguments(__argc, __argv)));
    HACCEL keys = CreateGarageAccelerators();
    const int result = RunKeyboardMessageLoop(form.window, keys);
    DestroyAcceleratorTable(keys);
    return result;
}
