// Where the "Install mods" window puts its parts, top to bottom: the list, the wheel
// picture, the text about the selected row, and the buttons at the right. One set of
// measures gives the places at any size, the smallest size and the size it opens at,
// so that the three cannot disagree.
#pragma once

#include "ui/list_over_buttons.h"

// In pixels at the window's DPI.
struct PreviewMeasures {
    int margin = 0;
    int gap = 0;
    int buttonWidth = 0;
    int buttonHeight = 0;
    int pictureHeight = 0;   // as it opens
    int smallestPicture = 0;
    int listChrome = 0;      // header, borders and horizontal scroll bar
    int rowHeight = 0;
    int rowsWanted = 0;      // rows in view as it opens, while the screen has room
    int listWidth = 0;       // every column, the borders and a vertical scroll bar
    int detailHeight = 0;    // the longest text of any row, wrapped at the opening width
};

struct PreviewPlaces {
    Box list;
    Box picture;
    Box detail;
    Box install;
    Box cancel;
};

struct ClientSize {
    int width;
    int height;
};

// The picture gives way before the list drops below its wanted rows; below that the
// list shrinks to one row.
PreviewPlaces PlacePreview(const PreviewMeasures& measures, int width, int height);
// The smallest client area at which nothing overlaps.
ClientSize SmallestPreview(const PreviewMeasures& measures);
// The client area it opens at: every column, the wanted rows and the whole picture.
ClientSize OpeningPreview(const PreviewMeasures& measures);
