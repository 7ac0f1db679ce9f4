/*
 * Turns one PreviewMeasures into the boxes of the preview window at a given client size, and into
 * its smallest and opening client sizes. The list and the picture share what the margins, gaps,
 * detail text and buttons leave. The picture shrinks to its smallest before the list drops below
 * its wanted rows.
 */
#include "garage/preview_layout.h"

#include <algorithm>

namespace {

// Everything but the list and the picture.
int FixedHeight(const PreviewMeasures& m) { return 2 * m.margin + 3 * m.gap + m.detailHeight + m.buttonHeight; }

int ListHeight(const PreviewMeasures& m, int rows) { return m.listChrome + rows * m.rowHeight; }

}  // namespace

PreviewPlaces PlacePreview(const PreviewMeasures& m, int width, int height) {
    const int shared = height - FixedHeight(m);
    // What the wanted rows leave, within the picture's bounds; the list takes the rest.
    const int picture = std::clamp(shared - ListHeight(m, m.rowsWanted), m.smallestPicture, m.pictureHeight);
    const int list = shared - picture;
    const int inner = width - 2 * m.margin;
    PreviewPlaces places{};
    places.list = {m.margin, m.margin, inner, list};
    places.picture = {m.margin, m.margin + list + m.gap, inner, picture};
    const int buttonsTop = height - m.margin - m.buttonHeight;
    places.detail = {m.margin, buttonsTop - m.gap - m.detailHeight, inner, m.detailHeight};
    places.cancel = {width - m.margin - m.buttonWidth, buttonsTop, m.buttonWidth, m.buttonHeight};
    places.install = {places.cancel.x - m.gap - m.buttonWidth, buttonsTop, m.buttonWidth, m.buttonHeight};
    return places;
}

ClientSize SmallestPreview(const PreviewMeasures& m) {
    // Three button widths between the margins leave room for the two buttons and the gap between
    // them.
    return {2 * m.margin + 3 * m.buttonWidth, FixedHeight(m) + ListHeight(m, 1) + m.smallestPicture};
}

ClientSize OpeningPreview(const PreviewMeasures& m) {
    return {2 * m.margin + m.listWidth, FixedHeight(m) + ListHeight(m, m.rowsWanted) + m.pictureHeight};
}
