// The install window's one layout: at the size it opens at and at its smallest nothing
// overlaps, and between them the picture gives way before the list loses its rows.
#include <gtest/gtest.h>

#include "garage/preview_layout.h"

namespace {

// Roughly the window at 96 DPI with four rows.
PreviewMeasures Measured() {
    PreviewMeasures m;
    m.margin = 8;
    m.gap = 6;
    m.buttonWidth = 88;
    m.buttonHeight = 26;
    m.pictureHeight = 220;
    m.smallestPicture = 80;
    m.listChrome = 45;
    m.rowHeight = 17;
    m.rowsWanted = 5;
    m.listWidth = 700;
    m.detailHeight = 45;
    return m;
}

// Top to bottom: list, picture, text, buttons; Install left of Cancel; all inside.
void ExpectStacked(const PreviewPlaces& p, int width, int height, const char* what) {
    EXPECT_GT(p.list.height, 0) << what;
    EXPECT_LE(p.list.y + p.list.height, p.picture.y) << what;
    EXPECT_GT(p.picture.height, 0) << what;
    EXPECT_LE(p.picture.y + p.picture.height, p.detail.y) << what;
    EXPECT_LE(p.detail.y + p.detail.height, p.install.y) << what;
    EXPECT_LE(p.install.x + p.install.width, p.cancel.x) << what;
    EXPECT_GE(p.install.x, 0) << what;
    EXPECT_LE(p.cancel.x + p.cancel.width, width) << what;
    EXPECT_LE(p.cancel.y + p.cancel.height, height) << what;
}

TEST(PreviewLayout, OpensWithEveryPartWholeAndShrinksToItsSmallestWithoutOverlap) {
    const PreviewMeasures m = Measured();
    const ClientSize opening = OpeningPreview(m);
    EXPECT_EQ(opening.width, 2 * m.margin + m.listWidth);
    const PreviewPlaces opened = PlacePreview(m, opening.width, opening.height);
    ExpectStacked(opened, opening.width, opening.height, "opening");
    EXPECT_EQ(opened.list.height, m.listChrome + m.rowsWanted * m.rowHeight);
    EXPECT_EQ(opened.picture.height, m.pictureHeight);

    const ClientSize smallest = SmallestPreview(m);
    const PreviewPlaces small = PlacePreview(m, smallest.width, smallest.height);
    ExpectStacked(small, smallest.width, smallest.height, "smallest");
    EXPECT_EQ(small.list.height, m.listChrome + m.rowHeight);
    EXPECT_EQ(small.picture.height, m.smallestPicture);
}

TEST(PreviewLayout, ThePictureGivesWayBeforeTheListLosesARow) {
    const PreviewMeasures m = Measured();
    const int wantedList = m.listChrome + m.rowsWanted * m.rowHeight;
    const int opening = OpeningPreview(m).height;
    const struct {
        int height;
        int list;
        int picture;
    } cases[] = {
        {opening + 100, wantedList + 100, m.pictureHeight},               // room to spare: more rows
        {opening, wantedList, m.pictureHeight},
        {opening - 100, wantedList, m.pictureHeight - 100},               // the picture shrinks first
        {opening - (m.pictureHeight - m.smallestPicture), wantedList, m.smallestPicture},
        {opening - (m.pictureHeight - m.smallestPicture) - 34, wantedList - 34, m.smallestPicture},  // then the list
    };
    for (const auto& c : cases) {
        const PreviewPlaces p = PlacePreview(m, 500, c.height);
        EXPECT_EQ(p.list.height, c.list) << c.height;
        EXPECT_EQ(p.picture.height, c.picture) << c.height;
        ExpectStacked(p, 500, c.height, "between");
    }
}

}  // namespace
