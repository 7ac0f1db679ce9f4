// A push button. Its Clicked event is raised on every left-button release it receives.
#pragma once

#include "ui/i_control.h"

class Button final : public IControl {
public:
    Button(IControl* parentControl, const char* text);
};
