// Painted into a memory bitmap first, so that resizing does not flicker. Values that
// are not finite (a hand-made record may hold any bytes) are left out of the picture.
#include "ui/wheel_picture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "config/wheel_measures.h"
#include "ui/window_dpi.h"

namespace {

const char* const pictureClass = "RimsetterWheelPicture";
const COLORREF slotCarPen = RGB(140, 140, 140);
const COLORREF slotCarFill = RGB(215, 215, 215);
const COLORREF modPen = RGB(0, 99, 204);
const COLORREF changeMark = RGB(192, 0, 0);
// A title row and one row per measure.
constexpr int captionLines = 4;
// Seen from above a wheel is drawn this wide for its diameter: the record has no tyre width.
constexpr float treadPerDiameter = 0.35f;

// The range a set of wheels takes on one axis, each wheel counted with its extent. Add(0, 0.3)
// then Add(2.5, 0.3) give low -0.3 and high 2.8, so Middle 1.25 and Length 3.1.
struct Span {
    float low = 0;
    float high = 0;
    bool any = false;

    void Add(float value, float radius) {
        // The first Add sets both ends; later ones only widen them.
        low = any ? std::min(low, value - radius) : value - radius;
        high = any ? std::max(high, value + radius) : value + radius;
        any = true;
    }
    float Middle() const { return (low + high) / 2; }
    // A span of nothing (all wheels at one point) still gets a scale.
    float Length() const { return high - low > 1e-6f ? high - low : 1.0f; }
};

bool Finite(const WheelBlock& wheel) {
    // The diameter cap keeps one absurd wheel from shrinking the shared scale to nothing.
    return std::isfinite(wheel.x) && std::isfinite(wheel.y) && std::isfinite(wheel.z) &&
           std::isfinite(wheel.diameter) && std::fabs(wheel.diameter) < 1e6f;
}

std::vector<WheelBlock> Wheels(const CarConfig& record) {
    // Up to four wheels in the record's order; empty when none is finite.
    std::vector<WheelBlock> wheels;
    for (const WheelBlock& wheel : {record.frontLeftWheel(), record.frontRightWheel(), record.rearLeftWheel(),
                                    record.rearRightWheel()}) {
        if (Finite(wheel)) wheels.push_back(wheel);
    }
    return wheels;
}

// Where the record's units land in one view: centred in `box`, `scale` pixels per unit.
struct View {
    RECT box{};
    Span across;  // X
    Span up;      // Y from above, Z from the side
    float scale = 1;

    // Box centre plus the distance from the span's middle, in pixels. Box 0..200, middle 1.25,
    // scale 50 and x 2.8 give 100 + 78 = 178.
    int X(float x) const {
        return (box.left + box.right) / 2 + static_cast<int>(std::lround((x - across.Middle()) * scale));
    }
    // Subtracted, so larger values land higher on screen.
    int Y(float y) const {
        return (box.top + box.bottom) / 2 - static_cast<int>(std::lround((y - up.Middle()) * scale));
    }
};

void DrawWheels(HDC dc, const View& above, const View& side, const CarConfig& record, bool isMod, int dpi) {
    // The mod is a thicker blue outline without fill, so the grey filled slot car below it stays
    // visible.
    HPEN pen = CreatePen(PS_SOLID, ScaleToDpi(isMod ? 2 : 1, dpi), isMod ? modPen : slotCarPen);
    HBRUSH fill = isMod ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)) : CreateSolidBrush(slotCarFill);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, fill);
    for (const WheelBlock& wheel : Wheels(record)) {
        const float radius = std::fabs(wheel.diameter) / 2;
        const float halfTread = radius * treadPerDiameter;
        // Seen from above, a wheel spans its diameter along X and the tread along Y. The +1 takes
        // in the right and bottom edges, which Rectangle and Ellipse leave out.
        Rectangle(dc, above.X(wheel.x - radius), above.Y(wheel.y + halfTread), above.X(wheel.x + radius) + 1,
                  above.Y(wheel.y - halfTread) + 1);
        // From the side, the wheel is a circle of its diameter around its Z.
        Ellipse(dc, side.X(wheel.x - radius), side.Y(wheel.z + radius), side.X(wheel.x + radius) + 1,
                side.Y(wheel.z - radius) + 1);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    // The null brush is a stock object and is not deleted.
    if (!isMod) DeleteObject(fill);
}

void DrawTextLine(HDC dc, const std::string& text, RECT box, COLORREF colour, UINT format) {
    // Text that overruns the box ends in an ellipsis on one line, and & is shown as written.
    SetTextColor(dc, colour);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box,
              format | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

int TextWidth(HDC dc, const std::string& text) {
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return static_cast<int>(size.cx);
}

LRESULT CALLBACK PictureWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* picture = static_cast<WheelPicture*>(BoundControl(window));
    switch (message) {
    case WM_ERASEBKGND:
        // The whole client area is painted in WM_PAINT, so erasing would only flicker.
        return 1;
    case WM_SETFONT:
        if (picture) picture->font = reinterpret_cast<HFONT>(wParam);
        // The low word of lParam asks for a redraw.
        if (LOWORD(lParam)) InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(picture ? picture->font : nullptr);
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC screen = BeginPaint(window, &paint);
        RECT area{};
        GetClientRect(window, &area);
        HDC memory = CreateCompatibleDC(screen);
        // GetClientRect's left and top are 0, so right and bottom are the size.
        HBITMAP bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
        HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
        // All drawing goes to the memory bitmap, which is copied to the screen in one step.
        if (picture) picture->Paint(memory, area);
        BitBlt(screen, 0, 0, area.right, area.bottom, memory, 0, 0, SRCCOPY);
        SelectObject(memory, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(memory);
        EndPaint(window, &paint);
        return 0;
    }
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

const char* RegisteredPictureClass() {
    WNDCLASSEXA description{};
    description.cbSize = sizeof description;
    description.lpfnWndProc = &PictureWindowProc;
    description.hInstance = GetModuleHandleA(nullptr);
    description.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    description.lpszClassName = pictureClass;
    // Registered once per program; a second registration fails harmlessly.
    RegisterClassExA(&description);
    return pictureClass;
}

}  // namespace

WheelPicture::WheelPicture(IControl* parentControl)
    : IControl(parentControl, RegisteredPictureClass(), WS_CHILD | WS_VISIBLE) {}

// Copies both records, so the caller's need not outlive the call; a null pointer clears that car.
void WheelPicture::SetCars(const CarConfig* slotCar, const CarConfig* modCar) {
    current = slotCar ? std::make_unique<CarConfig>(*slotCar) : nullptr;
    mod = modCar ? std::make_unique<CarConfig>(*modCar) : nullptr;
    // FALSE: the background is not erased, as Paint fills it anyway.
    InvalidateRect(window, nullptr, FALSE);
}

void WheelPicture::Paint(HDC dc, const RECT& area) const {
    FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
    // The font set through WM_SETFONT, or else the default GUI font.
    HGDIOBJ oldFont = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    const int dpi = WindowDpi(window);
    const int margin = ScaleToDpi(6, dpi);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    // One text line's height, leading included; every row below is placed by it.
    const int line = metrics.tmHeight + metrics.tmExternalLeading;
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);

    // With no record at all, one centred line is drawn instead of the views.
    if (!current && !mod) {
        RECT box = area;
        DrawTextLine(dc, "No wheels to show: the mod does not load", box, text, DT_CENTER | DT_VCENTER);
        SelectObject(dc, oldFont);
        return;
    }

    // Under the views, the measures of both cars side by side, each in its car's colour,
    // and what changes: a few millimetres are plain there, where the drawing hides them.
    const std::unique_ptr<WheelMeasures> nowMeasures =
        current ? std::make_unique<WheelMeasures>(MeasureWheels(*current)) : nullptr;
    const std::unique_ptr<WheelMeasures> modMeasures = mod ? std::make_unique<WheelMeasures>(MeasureWheels(*mod)) : nullptr;
    // A missing car enters as a null pointer.
    const std::vector<MeasureComparison> measures = CompareWheelMeasures(nowMeasures.get(), modMeasures.get());
    struct Column {
        std::string title;
        COLORREF colour;
        std::vector<std::string> texts;
    };
    // The columns hold names, slot car, mod and change. A car's title stays empty when it is
    // missing, and the change column needs both cars.
    Column columns[] = {{"", text, {}},
                        {current ? "Now in the slot" : "No car in the slot", slotCarPen, {}},
                        {mod ? "Mod" : "", modPen, {}},
                        {current && mod ? "Change" : "", text, {}}};
    for (const MeasureComparison& measure : measures) {
        columns[0].texts.push_back(measure.name);
        columns[1].texts.push_back(measure.now);
        columns[2].texts.push_back(measure.mod);
        columns[3].texts.push_back(measure.change);
    }
    const int captionTop = area.bottom - margin - captionLines * line;
    int x = area.left + margin;
    for (const Column& column : columns) {
        int width = TextWidth(dc, column.title);
        // Each column is as wide as its widest text.
        for (const std::string& cell : column.texts) width = std::max(width, TextWidth(dc, cell));
        RECT box = {x, captionTop, area.right - margin, captionTop + line};
        DrawTextLine(dc, column.title, box, column.colour, DT_LEFT);
        for (size_t i = 0; i < column.texts.size(); ++i) {
            OffsetRect(&box, 0, line);
            // Only the change cells whose measure differs are drawn in red.
            const bool marked = &column == &columns[3] && measures[i].differs;
            DrawTextLine(dc, column.texts[i], box, marked ? changeMark : column.colour, DT_LEFT);
        }
        // The next column starts three margins past this one's widest text.
        x += width + 3 * margin;
    }

    // Two views side by side above them, each with its title.
    const int top = area.top + margin;
    const int bottom = captionTop - margin;
    const int middle = (area.left + area.right) / 2;
    View above;
    View side;
    // The views split the width at the middle, below their title line.
    above.box = {area.left + margin, top + line + margin, middle - margin, bottom};
    side.box = {middle + margin, top + line + margin, area.right - margin, bottom};
    DrawTextLine(dc, "From above", {above.box.left, top, above.box.right, top + line}, text, DT_CENTER);
    DrawTextLine(dc, "From the side", {side.box.left, top, side.box.right, top + line}, text, DT_CENTER);
    // A view narrower or lower than one margin gets no wheels, only its title.
    if (above.box.right - above.box.left < margin || above.box.bottom - above.box.top < margin) {
        SelectObject(dc, oldFont);
        return;
    }

    // Spans are taken over both cars, so both are drawn to one scale around one middle.
    for (const CarConfig* record : {current.get(), mod.get()}) {
        if (!record) continue;
        for (const WheelBlock& wheel : Wheels(*record)) {
            const float radius = std::fabs(wheel.diameter) / 2;
            above.across.Add(wheel.x, radius);
            // From above, Y extends by the half tread, as DrawWheels draws it.
            above.up.Add(wheel.y, radius * treadPerDiameter);
            side.up.Add(wheel.z, radius);
        }
    }
    // The side view shares X with the view from above, so the wheels line up across both views.
    side.across = above.across;
    // One scale for both views, so that a wheel is as large from above as from the side.
    const float width = static_cast<float>(above.box.right - above.box.left);
    const float height = static_cast<float>(above.box.bottom - above.box.top);
    // The largest scale that fits all three spans, less a tenth. Width 300 over 3.1 gives 96.8,
    // and heights 200 over 1.8 and 0.7 give 111.1 and 285.7, so the scale is 96.8 × 0.9 ≈ 87.1.
    const float scale =
        std::min({width / above.across.Length(), height / above.up.Length(), height / side.up.Length()}) * 0.9f;
    above.scale = scale;
    side.scale = scale;
    // The slot car is drawn first, so the mod's outline lies on top.
    if (current) DrawWheels(dc, above, side, *current, false, dpi);
    if (mod) DrawWheels(dc, above, side, *mod, true, dpi);
    SelectObject(dc, oldFont);
}
