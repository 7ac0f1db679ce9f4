// The layout both windows share: a list filling the client area over one row of
// buttons, some from the left edge and some ending at the right edge.
#pragma once

#include <vector>

// Lengths at 96 DPI; Scaled gives them at another.
struct ButtonRowMetrics {
    int buttonHeight = 35;
    int gap = 5;  // between the list and the row, between buttons, and below the row
    int leftMargin = 5;
    int rightMargin = 10;
};

ButtonRowMetrics ScaledButtonRow(int dpi);

struct RowButton {
    int width;
    bool atRight;
};

// x, y, width and height, as MoveWindow takes them. A window too small for the row
// gets negative sizes and positions; they are passed on as they are.
struct Box {
    int x;
    int y;
    int width;
    int height;
};

struct ListOverButtons {
    Box list;
    std::vector<Box> buttons;  // in the order of the RowButtons given
};

// The boxes in a client area of `width` x `height`. Left buttons follow each other from
// the left margin; right buttons keep their order and end at the right margin.
ListOverButtons PlaceListOverButtons(int width, int height, const ButtonRowMetrics& metrics,
                                     const std::vector<RowButton>& row);

// The narrowest client area that holds the row with no button over another.
int RowMinimumWidth(const ButtonRowMetrics& metrics, const std::vector<RowButton>& row);
// The height the row takes below the list.
int RowHeight(const ButtonRowMetrics& metrics);
