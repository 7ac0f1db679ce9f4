// Push button: a subclassed window of the standard "Button" class.
#include "ui/button.h"

Button::Button(IControl* parentControl, const char* text)
    : IControl(parentControl, "Button", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON) {
    SetWindowTextA(window, text);
}
