/*
 * Steps an animated cursor tick by tick over small painted surfaces and checks which frame of its
 * picture strip is current and which pixels land where. One Action call is one tick: it moves the
 * countdown on first and then draws, so a frame change shows in the same tick, while DrawOn draws
 * without moving on. The cursor works on the caller's shape through a pointer and also writes to
 * it, so a shape has to outlive its use by the cursor.
 */
#include "scene/cursor/dib_cursor.h"

#include "graphics/draw/dib_context_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

using test::Coded;
using test::PaintedBounds;
using test::TSurface;

// The frame shown after each of `ticks` ticks.
std::vector<int> FramesOver(TDibCursorInfoItem& shape, int ticks)
{
    TDibCursor cursor;
    cursor.SetCursor(&shape);
    TSurface surface(4, 4);
    std::vector<int> frames;
    for (int i = 0; i < ticks; ++i) {
        cursor.Action(surface.context);
        frames.push_back(cursor.CurrentFrame());
    }
    return frames;
}

// Spells out a long frame sequence from pairs of frame and tick count: {0, 7}, {1, 8} becomes
// seven zeros and then eight ones.
std::vector<int> Runs(std::initializer_list<std::pair<int, int>> runs)
{
    std::vector<int> out;
    for (auto [frame, ticks] : runs)
        out.insert(out.end(), ticks, frame);
    return out;
}

TEST(DibCursor, FramesChangeWhenTheCountdownRunsOut)
{
    const auto strip = test::MakePicture(20, 4);
    struct Case {
        const char* name;
        uint16_t frames;
        int32_t speed;
        std::vector<int> shown;
    };
    // Frames are read after the tick, so at speed 8 the change made by the 8th tick already shows
    // in the 8th entry, which leaves seven entries of frame 0. Later changes fall on ticks 16 and
    // 24. Counting down from INT32_MIN would be signed overflow, hence its own case.
    const Case cases[] = {
        {"speed 8: the first frame for 7 ticks, then 8 each", 2, 8, Runs({{0, 7}, {1, 8}, {0, 8}, {1, 1}})},
        {"speed 1 changes every tick", 2, 1, {1, 0, 1, 0}},
        {"speed 0 changes every tick", 2, 0, {1, 0, 1, 0}},
        {"a negative speed changes every tick", 3, -5, {1, 2, 0, 1}},
        {"the lowest speed does not overflow", 2, INT32_MIN, {1, 0, 1}},
        {"one frame stays", 1, 2, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        TDibCursorInfoItem shape{strip.get(), c.frames, c.speed, 0, 0};
        EXPECT_EQ(FramesOver(shape, int(c.shown.size())), c.shown) << c.name;
    }
}

TEST(DibCursor, AStripDrawsEqualFramesWithTheHotSpotAtTheMouse)
{
    const auto strip = test::MakePicture(60, 5);
    TDibCursorInfoItem shape{strip.get(), 3, 1, 7, 4};
    TDibCursor cursor;
    cursor.SetCursor(&shape);
    EXPECT_EQ(cursor.Width(), 20);
    EXPECT_EQ(cursor.Height(), 5);
    cursor.SetX(30);
    cursor.SetY(10);
    // Speed 1 makes the single Action at the end of each round select the next frame.
    for (int frame : {0, 1, 2}) {
        ASSERT_EQ(cursor.CurrentFrame(), frame);
        TSurface surface(60, 30);
        cursor.DrawOn(surface.context);
        const QImage& out = surface.Done();
        // The hot spot (7, 4) is taken off the mouse position (30, 10), which gives (23, 6); three
        // frames in 60 pixels are 20 wide each.
        EXPECT_EQ(PaintedBounds(out), QRect(23, 6, 20, 5)) << "frame " << frame;
        EXPECT_EQ(out.pixel(23, 6), Coded(20 * frame, 0)) << "frame " << frame << " starts at x " << 20 * frame;
        // The last pixel of the frame, 23 + 19 across and 6 + 4 down, shows that the copy also
        // ends at the right column of the strip.
        EXPECT_EQ(out.pixel(42, 10), Coded(20 * frame + 19, 4));
        TSurface next(4, 4);
        cursor.Action(next.context);
    }
}

TEST(DibCursor, AStripWithNoFramesIsOneFrame)
{
    const auto strip = test::MakePicture(12, 3);
    TDibCursorInfoItem shape{strip.get(), 0, 1, 0, 0};
    TDibCursor cursor;
    cursor.SetCursor(&shape);
    EXPECT_EQ(cursor.Width(), 12);
    TSurface surface(20, 10);
    cursor.Action(surface.context);
    cursor.Action(surface.context);
    EXPECT_EQ(cursor.CurrentFrame(), 0);
    EXPECT_EQ(PaintedBounds(surface.Done()), QRect(0, 0, 12, 3));
}

TEST(DibCursor, AFrameListGivesTheFrameCountAndSize)
{
    auto sheet = test::MakePicture(8, 3);
    TDexFrameList frames;
    frames.SetWidth(10);
    frames.SetHeight(6);
    frames.AddFrameInfo(QPoint(0, 0), QPoint(1, 2), QSize(4, 3), QSize(10, 6), {});
    frames.AddFrameInfo(QPoint(4, 0), QPoint(3, 1), QSize(4, 3), QSize(10, 6), {});
    sheet->AssignFrameInfo(&frames);
    // The shape claims 9 frames, but the picture's own list has 2; SetCursor writes the list's
    // count back into the shape.
    TDibCursorInfoItem shape{sheet.get(), 9, 1, 2, 2};
    TDibCursor cursor;
    cursor.SetCursor(&shape);
    EXPECT_EQ(shape.dciFrames, 2);
    EXPECT_EQ(cursor.Width(), 10);
    EXPECT_EQ(cursor.Height(), 6);
    cursor.SetX(5);
    cursor.SetY(5);
    TSurface surface(20, 20);
    cursor.Action(surface.context);
    ASSERT_EQ(cursor.CurrentFrame(), 1);
    const QImage& out = surface.Done();
    // Mouse 5 less hot spot 2 puts the box at (3, 3); frame 1 sits at (3, 1) inside it, so its 4
    // by 3 pixels start at (6, 4).
    EXPECT_EQ(PaintedBounds(out), QRect(6, 4, 4, 3)) << "frame 1 at its offset in the box";
    EXPECT_EQ(out.pixel(6, 4), Coded(4, 0));
}

TEST(DibCursor, AfterInvalidDibNothingIsDrawnUntilAShapeWithAPictureIsSelected)
{
    const auto strip = test::MakePicture(10, 2);
    TDibCursorInfoItem shape{strip.get(), 1, 8, 0, 0};
    TDibCursor cursor;
    cursor.SetCursor(&shape);
    // The picture is cleared in the caller's shape as well, so that shape cannot be selected again
    // to draw; the strip itself still can, through another shape.
    cursor.InvalidDib();
    EXPECT_EQ(shape.dciDib, nullptr);
    TSurface forgotten(20, 20);
    cursor.Action(forgotten.context);
    EXPECT_TRUE(PaintedBounds(forgotten.Done()).isEmpty());

    TDibCursorInfoItem other{strip.get(), 1, 8, 0, 0};
    cursor.SetCursor(&other);
    TSurface drawn(20, 20);
    cursor.Action(drawn.context);
    EXPECT_EQ(PaintedBounds(drawn.Done()), QRect(0, 0, 10, 2));

    // A cursor that never had a shape must take both calls and a tick as well.
    TDibCursor none;
    none.InvalidDib();
    none.SetCursor(nullptr);
    TSurface nothing(20, 20);
    none.Action(nothing.context);
    EXPECT_TRUE(PaintedBounds(nothing.Done()).isEmpty());
}

}  // namespace
}  // namespace kv
