/*
 * Lays out the shared window: the list's box above the button row, each button's box, and the
 * row's height and minimum width. Every function takes ButtonRowMetrics as ScaledButtonRow returns
 * them, scaled from 96 DPI; nothing is kept between calls.
 */
#include "ui/list_over_buttons.h"

#include <cstddef>

namespace {

// Rounds to the nearest pixel: 35 at 144 DPI gives (5040 + 48) / 96 = 53.
int Scale(int length, int dpi) { return (length * dpi + 48) / 96; }

}  // namespace

ButtonRowMetrics ScaledButtonRow(int dpi) {
    const ButtonRowMetrics base;
    return {Scale(base.buttonHeight, dpi), Scale(base.gap, dpi), Scale(base.leftMargin, dpi),
            Scale(base.rightMargin, dpi)};
}

int RowHeight(const ButtonRowMetrics& metrics) { return metrics.gap + metrics.buttonHeight + metrics.gap; }

ListOverButtons PlaceListOverButtons(int width, int height, const ButtonRowMetrics& metrics,
                                     const std::vector<RowButton>& row) {
    ListOverButtons placed;
    placed.list = {0, 0, width, height - RowHeight(metrics)};
    const int top = height - metrics.gap - metrics.buttonHeight;
    placed.buttons.resize(row.size());
    int left = metrics.leftMargin;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (row[i].atRight) continue;
        placed.buttons[i] = {left, top, row[i].width, metrics.buttonHeight};
        left += row[i].width + metrics.gap;
    }
    int right = width - metrics.rightMargin;
    // Walks backwards, so the last right button ends at the right margin and the earlier ones lie
    // to its left, keeping their order.
    for (std::size_t i = row.size(); i-- > 0;) {
        if (!row[i].atRight) continue;
        placed.buttons[i] = {right - row[i].width, top, row[i].width, metrics.buttonHeight};
        right -= row[i].width + metrics.gap;
    }
    return placed;
}

int RowMinimumWidth(const ButtonRowMetrics& metrics, const std::vector<RowButton>& row) {
    int width = metrics.leftMargin + metrics.rightMargin;
    for (const RowButton& button : row) width += button.width + metrics.gap;
    return width;
}
