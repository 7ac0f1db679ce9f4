// The status bar along the bottom of its parent, with two parts.
#pragma once

#include <string>

#include "ui/i_control.h"

class Status final : public IControl {
public:
    explicit Status(IControl* parentControl);

    // Re-places the bar along the parent's bottom edge; the first part ends
    // `lastPartWidth` pixels before the right edge of the parent's client area.
    virtual void UpdateParts();
    // The text of part `part` (0 is the first).
    void SetText(int part, const std::string& text);

    int lastPartWidth = 180;
};
