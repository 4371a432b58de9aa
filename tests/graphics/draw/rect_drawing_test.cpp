/*
 * Draws boxes on small surfaces and checks the resulting pixels: square boxes on whole pixels,
 * rounded boxes with chosen corners, and borders that stay inside the box. Tests draw through
 * Canvas() first and then read the picture from Done(). The last test checks the rectangle
 * arithmetic alone, without a surface.
 */
#include "graphics/draw/rect_drawing.h"

#include "graphics/draw/dib_context_test_support.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::TSurface;

const QColor White(255, 255, 255), Black(0, 0, 0), Red(255, 0, 0), Blue(0, 0, 255);

// Compares the whole value, alpha included, so a blended edge pixel does not count.
int CountColour(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

TEST(RectDrawing, SquareBoxSnapsToWholePixels)
{
    TSurface s(16, 16);
    QPen stroke(Black);
    DrawFramedRect(s.Canvas(), QRectF(QPointF(0.4, 0.6), QPointF(10.5, 10.5)), QBrush(Red), stroke, true, 0, 0,
                   AllCorners, 1);
    const QImage& image = s.Done();
    // The edges 0.4, 0.6, 10.5 and 10.5 go to 0, 1, 10 and 10. A QRect made from two points
    // includes both, so this is 10 columns by 9 rows.
    EXPECT_EQ(test::PaintedBounds(image), QRect(QPoint(0, 1), QPoint(9, 9)));
    EXPECT_EQ(CountColour(image, Red.rgb()), 10 * 9) << "whole pixels only";
}

TEST(RectDrawing, FilledSquareBoxHasASolidBorderBand)
{
    TSurface s(12, 12);
    QPen stroke(Black);
    const QBrush fill(White);
    DrawFramedRect(s.Canvas(), QRectF(1, 1, 10, 10), fill, stroke, true, 2, 0, AllCorners, 1);
    const QImage& image = s.Done();
    EXPECT_EQ(image.pixel(1, 5), Black.rgb());
    EXPECT_EQ(image.pixel(2, 5), Black.rgb());
    EXPECT_EQ(image.pixel(3, 5), White.rgb());
    EXPECT_EQ(image.pixel(10, 10), Black.rgb());
    // Two border pixels on each side of a 10 pixel box leave columns and rows 3 to 8.
    EXPECT_EQ(CountColour(image, White.rgb()), 6 * 6);
    EXPECT_EQ(fill.color(), White) << "the fill keeps its colour";
}

TEST(RectDrawing, UnfilledSquareBoxIsNestedOutlines)
{
    TSurface s(12, 12);
    QPen stroke(Blue, 5);
    DrawFramedRect(s.Canvas(), QRectF(1, 1, 10, 10), QBrush(Red), stroke, false, 3, 0, AllCorners, 1);
    const QImage& image = s.Done();
    // Outlines inset by 0, 1 and 2 pixels leave a 4 by 4 middle, unpainted although a brush was
    // given.
    EXPECT_EQ(CountColour(image, Blue.rgb()), 10 * 10 - 4 * 4) << "a band three outlines wide";
    EXPECT_EQ(test::PaintedBounds(image.copy(4, 4, 4, 4)), QRect());
    // The call changes the caller's pen, here from 5 to 1, so its width must be set again before
    // other use.
    EXPECT_EQ(stroke.widthF(), 1);
}

TEST(RectDrawing, BoxesThatDrawNothing)
{
    struct Case {
        const char* name;
        bool fill;
        int border;
    };
    // A negative border suppresses the fill too, not just the border.
    const Case cases[] = {{"fill with a negative border", true, -1}, {"neither fill nor border", false, 0}};
    for (const Case& c : cases) {
        TSurface s(8, 8);
        QPen stroke(Blue);
        DrawFramedRect(s.Canvas(), QRectF(1, 1, 6, 6), QBrush(Red), stroke, c.fill, c.border, 0, AllCorners, 1);
        EXPECT_EQ(test::PaintedBounds(s.Done()), QRect()) << c.name;
    }
}

TEST(RectDrawing, RoundedBoxTooNarrowForItsBorderIsOneThickStroke)
{
    TSurface s(20, 30);
    QPen stroke(Blue);
    DrawFramedRect(s.Canvas(), QRectF(4, 2, 6, 20), QBrush(Red), stroke, true, 10, 3, AllCorners, 1);
    const QImage& image = s.Done();
    EXPECT_EQ(CountColour(image, Red.rgb()), 0) << "no fill";
    const QRect painted = test::PaintedBounds(image, 127);
    EXPECT_NEAR(painted.left(), 4, 1);
    EXPECT_NEAR(painted.right(), 9, 1) << "as thick as the box is wide";
    EXPECT_EQ(image.pixel(7, 12), Blue.rgb());
    // The pen is left at the requested 10, although the box is only 6 wide.
    EXPECT_EQ(stroke.widthF(), 10);
}

TEST(RectDrawing, RoundedBoxRoundsOnlyTheChosenCorners)
{
    struct Case {
        const char* name;
        TCorners corners;
        bool topLeftRound, bottomRightRound;
    };
    const Case cases[] = {
        {"all", AllCorners, true, true},
        {"none", TCorners(), false, false},
        {"top left only", TCorner::TopLeft, true, false},
    };
    for (const Case& c : cases) {
        TSurface s(24, 24);
        QPen stroke(Blue);
        DrawFramedRect(s.Canvas(), QRectF(2, 2, 20, 20), QBrush(Red), stroke, true, 0, 6, c.corners, 1);
        const QImage& image = s.Done();
        // A rounded corner leaves the box's outermost pixel there fully transparent, while a
        // square one paints it.
        EXPECT_EQ(qAlpha(image.pixel(2, 2)) == 0, c.topLeftRound) << c.name;
        EXPECT_EQ(qAlpha(image.pixel(21, 21)) == 0, c.bottomRightRound) << c.name;
        EXPECT_EQ(image.pixel(12, 12), Red.rgb()) << c.name;
    }
}

TEST(RectDrawing, RoundedStrokeLiesInsideTheBox)
{
    TSurface s(24, 24);
    QPen stroke(Blue);
    DrawRoundedBox(s.Canvas(), QRectF(2, 2, 20, 20), QBrush(Red), stroke, true, 4, 5, AllCorners, 1);
    const QImage& image = s.Done();
    EXPECT_EQ(test::PaintedBounds(image, 127), QRect(2, 2, 20, 20));
    EXPECT_EQ(image.pixel(3, 12), Blue.rgb());
    // A pen paints half its width on each side of its path, so a 4 wide stroke covering columns 2
    // to 5 runs along x = 4.
    EXPECT_EQ(image.pixel(5, 12), Blue.rgb());
    EXPECT_EQ(image.pixel(6, 12), Red.rgb()) << "the fill starts where the stroke ends";
}

TEST(RectDrawing, ShapeRectangleInsetsByHalfTheStroke)
{
    struct Case {
        const char* name;
        QRectF rect;
        double t;
        QRectF shape;
        double tAfter;
        bool fill;
    };
    // Width is settled before height. For 6 by 20 the stroke drops from 10 to 6 first, so the top
    // inset is 3 and the height 14. For 20 by 4 the sides are already inset by 4, half of 8, when
    // the stroke drops to 4. The collapsed side keeps 0.01, centred in the box.
    const Case cases[] = {
        {"no stroke", QRectF(0, 0, 10, 10), 0, QRectF(0, 0, 10, 10), 0, true},
        {"room for it", QRectF(0, 0, 10, 10), 2, QRectF(1, 1, 8, 8), 2, true},
        {"too narrow", QRectF(0, 0, 6, 20), 10, QRectF(2.995, 3, 0.01, 14), 6, false},
        {"too low", QRectF(0, 0, 20, 4), 8, QRectF(4, 1.995, 12, 0.01), 4, false},
    };
    for (const Case& c : cases) {
        // The call may change both variables, so they are set anew for each case; fill starts true
        // so that a false comes from the call.
        double t = c.t;
        bool fill = true;
        const QRectF shape = GetShapeDrawRect(c.rect, t, fill);
        EXPECT_NEAR(shape.left(), c.shape.left(), 1e-9) << c.name;
        EXPECT_NEAR(shape.top(), c.shape.top(), 1e-9) << c.name;
        EXPECT_NEAR(shape.width(), c.shape.width(), 1e-9) << c.name;
        EXPECT_NEAR(shape.height(), c.shape.height(), 1e-9) << c.name;
        EXPECT_EQ(t, c.tAfter) << c.name;
        EXPECT_EQ(fill, c.fill) << c.name;
    }
}

}  // namespace
}  // namespace kv
