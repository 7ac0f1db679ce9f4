// The question in a message box like ShowMessage's, with Yes and No; No is the default
// button, so an Enter pressed by habit changes nothing.
#include <windows.h>

#include "report/ask_yes_no.h"
#include "report/message_caption.h"

bool AskYesNo(const std::string& question) {
    return MessageBoxA(GetForegroundWindow(), question.c_str(), programMessageCaption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
           IDYES;
}
