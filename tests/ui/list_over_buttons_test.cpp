// The shared layout of a list over a row of buttons: at 96 DPI it must give the main
// window's pixels exactly as they have always been, tiny windows included, and at any
// DPI no button may lie over another.
#include <gtest/gtest.h>

#include <vector>

#include "ui/list_over_buttons.h"

namespace {

bool operator==(const Box& a, const Box& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST(ListOverButtons, GivesTheMainWindowsPixelsAt96Dpi) {
    const ButtonRowMetrics metrics = ScaledButtonRow(96);
    // Client sizes: the first shown, a maximised one, and ones too small for the row.
    const int sizes[][2] = {{584, 339}, {1920, 1000}, {100, 30}, {0, 0}};
    for (const auto& size : sizes) {
        const int w = size[0], h = size[1];
        const ListOverButtons placed = PlaceListOverButtons(w, h, metrics, {{205, false}, {200, true}});
        EXPECT_TRUE(placed.list == (Box{0, 0, w, h - 45})) << w << "x" << h;
        ASSERT_EQ(placed.buttons.size(), 2u);
        EXPECT_TRUE(placed.buttons[0] == (Box{5, h - 40, 205, 35})) << w << "x" << h;
        EXPECT_TRUE(placed.buttons[1] == (Box{w - 210, h - 40, 200, 35})) << w << "x" << h;
    }
}

TEST(ListOverButtons, KeepsButtonsApartAtTheMinimumWidthAtEveryDpi) {
    for (int dpi : {96, 120, 144, 192}) {
        const ButtonRowMetrics metrics = ScaledButtonRow(dpi);
        const std::vector<RowButton> row = {{140, false}, {100, false}, {80, false}, {80, false}, {170, true}};
        const int width = RowMinimumWidth(metrics, row);
        const ListOverButtons placed = PlaceListOverButtons(width, 300, metrics, row);
        EXPECT_EQ(placed.list.y + placed.list.height + metrics.gap, placed.buttons[0].y) << dpi;
        EXPECT_EQ(placed.buttons[0].x, metrics.leftMargin) << dpi;
        EXPECT_EQ(placed.buttons[4].x + placed.buttons[4].width, width - metrics.rightMargin) << dpi;
        for (size_t i = 1; i < row.size(); ++i) {
            EXPECT_GE(placed.buttons[i].x, placed.buttons[i - 1].x + placed.buttons[i - 1].width + metrics.gap)
                << dpi << " button " << i;
        }
        EXPECT_GE(metrics.buttonHeight, 35 * dpi / 96) << dpi;
    }
}

}  // namespace
