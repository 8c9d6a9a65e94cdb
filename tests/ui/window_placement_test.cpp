#include "ui/window_placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv::ui {
namespace {

// The summary's race buttons and command buttons on a 1024 x 768 display.
const QRect RaceButtons(560, 120, 440, 70);
const QRect CommandButtons(560, 220, 440, 212);
const QRect Display(0, 0, 1024, 768);

qint64 coveredArea(const QRect& frame, const QList<QRect>& keepClear)
{
    qint64 covered = 0;
    for (const QRect& k : keepClear) {
        const QRect both = k & frame;
        if (!both.isEmpty()) covered += qint64(both.width()) * both.height();
    }
    return covered;
}

TEST(PlaceClear, TakesTheLargestFrameThatCoversNothingNearestWhereTheWindowWouldOpen)
{
    struct Case {
        const char* name;
        ClearPlacement placement;
        QRect expected;
    };
    const std::vector<Case> cases = {
        {"nothing to keep clear: centred", {Display, {}, QSize(600, 400), QSize(300, 200), QPoint(512, 384)},
         QRect(212, 184, 600, 400)},
        {"centred frame clamped into the area", {Display, {}, QSize(600, 400), QSize(300, 200), QPoint(1000, 10)},
         QRect(424, 0, 600, 400)},
        {"room beside the buttons for the whole frame",
         {Display, {RaceButtons, CommandButtons}, QSize(400, 300), QSize(300, 200), QPoint(512, 384)},
         QRect(160, 234, 400, 300)},
        {"room only for a narrower frame, left of the buttons",
         {Display, {RaceButtons, CommandButtons}, QSize(776, 640), QSize(376, 280), QPoint(512, 384)},
         QRect(0, 64, 560, 640)},
        {"what lies outside the area is not kept clear",
         {QRect(0, 0, 800, 600), {QRect(900, 0, 100, 100)}, QSize(800, 600), QSize(300, 200), QPoint(512, 384)},
         QRect(0, 0, 800, 600)},
        {"an area smaller than the minimum: all of it",
         {QRect(0, 0, 200, 100), {}, QSize(800, 600), QSize(300, 200), QPoint(512, 384)}, QRect(0, 0, 200, 100)},
        {"a display beside the one the screen is on",
         {QRect(1024, 0, 1280, 1024), {RaceButtons}, QSize(776, 640), QSize(376, 280), QPoint(512, 384)},
         QRect(1024, 64, 776, 640)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect frame = placeClear(c.placement);
        EXPECT_EQ(frame, c.expected);
        EXPECT_TRUE(c.placement.area.contains(frame));
        EXPECT_EQ(coveredArea(frame, c.placement.keepClear), 0);
    }
}

// Where no frame of the minimum size fits beside what is kept clear, the
// frame of that size covers as little of it as it can.
TEST(PlaceClear, WithoutRoomTheMinimumFrameCoversTheLeast)
{
    // A band across the middle that every frame must cross, and a button in
    // the top left corner that a frame can avoid.
    const QRect band(0, 100, 400, 50);
    const QRect corner(0, 0, 50, 50);
    const ClearPlacement placement{QRect(0, 0, 400, 300), {band, corner}, QSize(800, 600), QSize(300, 200),
                                   QPoint(100, 100)};
    const QRect frame = placeClear(placement);
    EXPECT_EQ(frame.size(), QSize(300, 200));
    EXPECT_TRUE(placement.area.contains(frame));
    EXPECT_FALSE(frame.intersects(corner));
    EXPECT_EQ(coveredArea(frame, placement.keepClear), 300 * 50);
}

}  // namespace
}  // namespace qv::ui
