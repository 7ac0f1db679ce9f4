// The four wheels of two records to one scale, from above (X along the car, Y across
// it) and from the side (X and Z): the car now in a slot in grey, the mod over it in
// colour, and under them the wheelbase and the tracks of each in metres, side by side
// with what changes.
#pragma once

#include <memory>

#include "config/car_config.h"
#include "ui/i_control.h"

class WheelPicture final : public IControl {
public:
    explicit WheelPicture(IControl* parentControl);

    // Either may be null (no car in the slot, a mod that does not load); copies are kept.
    void SetCars(const CarConfig* slotCar, const CarConfig* modCar);
    void Paint(HDC deviceContext, const RECT& area) const;

    std::unique_ptr<CarConfig> current;
    std::unique_ptr<CarConfig> mod;
    HFONT font = nullptr;  // the one WM_SETFONT gave; not owned
};
