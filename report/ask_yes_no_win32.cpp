// The question in a message box like ShowMessage's, with Yes and No (and Cancel); the
// default button is the one that changes nothing, so an Enter pressed by habit is safe.
#include <windows.h>

#include "report/ask_yes_no.h"
#include "report/message_caption.h"

bool AskYesNo(const std::string& question) {
    return MessageBoxA(GetForegroundWindow(), question.c_str(), programMessageCaption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
           IDYES;
}

Choice AskYesNoCancel(const std::string& question) {
    switch (MessageBoxA(GetForegroundWindow(), question.c_str(), programMessageCaption,
                        MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3)) {
        case IDYES: return Choice::yes;
        case IDNO: return Choice::no;
        default: return Choice::cancel;
    }
}
