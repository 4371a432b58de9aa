/*
 * Draws fills, outlines, lines and bitmaps on a small canvas and checks the pixels that result.
 * One canvas unit is two device pixels here: drawing arguments are in units, while bitmap sizes,
 * probed points and painted bounds are in pixels. Each test makes its own canvas, so none depends
 * on another. TFixedCanvas gives a canvas that is ready to paint; the last test builds a bare
 * TDibCanvas to show what the same calls do without that.
 */
#include "canvas/dib_canvas.h"

#include "canvas/fixed_text_engine.h"
#include "graphics/draw/dib_context_test_support.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::TFixedCanvas;

// Undoes the premultiplied alpha of a stored pixel. Green at half opacity is stored with a green
// of about 128, so it compares equal to 255 only after this division.
QRgb Straight(const QImage& image, int x, int y)
{
    return qUnpremultiply(image.pixel(x, y));
}

TEST(DibCanvasShapes, FillsTakeStoredColoursAndAlphaColours)
{
    TFixedCanvas c(40, 20);
    // The plain colour keeps red in its low byte, so 0x0000FF is red; the alpha colour below is
    // ARGB, so 0xFF0000FF is opaque blue.
    c->FillRect(QRectF(0, 0, 5, 5), 0x0000FF, 1);                       // TColor red
    c->FillRect(QRectF(10, 0, 5, 5), 0, 0, AllCorners, 0xFF0000FF, 1);  // alpha blue
    c->FillRect(QRectF(5, 5, 5, 5), 0x00FF00, 0.5f);
    const QImage& pixels = c.Pixels();
    EXPECT_EQ(pixels.pixel(4, 4), qRgb(255, 0, 0));
    EXPECT_EQ(pixels.pixel(25, 4), qRgb(0, 0, 255));
    EXPECT_NEAR(qAlpha(pixels.pixel(15, 15)), 128, 1);
    EXPECT_EQ(qGreen(Straight(pixels, 15, 15)), 255);
    EXPECT_EQ(test::PaintedBounds(pixels), QRect(0, 0, 30, 20));
}

// The origin is added in canvas units before scaling: (1 + 10) × 2 = 22 and (2 + 5) × 2 = 14,
// while the size 3 × 4 only doubles to 6 × 8.
TEST(DibCanvasShapes, CoordinatesAreScaledAndMovedByTheOrigin)
{
    TFixedCanvas c(60, 40);
    c->SetViewPort(10, 5);
    c->FillRect(QRectF(1, 2, 3, 4), 0xFFFFFF, 1);
    EXPECT_EQ(test::PaintedBounds(c.Pixels()), QRect(22, 14, 6, 8));
}

TEST(DibCanvasShapes, RectangleOutlinesStayInsideTheirRectangle)
{
    TFixedCanvas c(40, 40);
    // The third and fourth arguments are the right and bottom edges, not a size: 2 to 12 becomes
    // pixels 4 to 24. The border grows inward over columns 4 to 7 and leaves 8 clear.
    c->Rectangle(2, 2, 12, 12, 0x0000FF, 2, 1);  // 4 device pixels thick
    const QImage& pixels = c.Pixels();
    EXPECT_EQ(test::PaintedBounds(pixels), QRect(4, 4, 20, 20));
    EXPECT_EQ(pixels.pixel(4, 10), qRgb(255, 0, 0));
    EXPECT_EQ(pixels.pixel(7, 10), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(pixels.pixel(8, 10)), 0);
    EXPECT_EQ(qAlpha(pixels.pixel(14, 14)), 0);
}

TEST(DibCanvasShapes, StrokedRoundedRectangleIgnoresTheOriginAndScalesItsPen)
{
    TFixedCanvas c(60, 60);
    // If this overload applied the origin, 100 units would push the shape off the 60-pixel bitmap
    // and nothing would be painted.
    c->SetViewPort(100, 100);
    c->Rectangle(QRectF(2, 2, 20, 20), 4, 4, AllCorners, QPen(Qt::red, 1), 1, TCornerType::Round);
    const QImage& pixels = c.Pixels();
    EXPECT_EQ(test::PaintedBounds(pixels), QRect(4, 4, 40, 40));
    EXPECT_EQ(qAlpha(pixels.pixel(4, 4)), 0);  // the corner is rounded away
    EXPECT_EQ(pixels.pixel(24, 4), qRgb(255, 0, 0));
}

TEST(DibCanvasShapes, RectSidesDrawOnlyTheChosenSides)
{
    TFixedCanvas c(40, 40);
    c->DrawRectSides(QRectF(0, 0, 20, 20), 0, 0, AllCorners, 0xFF00FF00, TSides(TSide::Top) | TSide::Left, 1, 1,
                     TCornerType::Round);
    const QImage& pixels = c.Pixels();
    EXPECT_EQ(pixels.pixel(20, 0), qRgb(0, 255, 0));
    EXPECT_EQ(pixels.pixel(0, 20), qRgb(0, 255, 0));
    EXPECT_EQ(qAlpha(pixels.pixel(39, 20)), 0);
    EXPECT_EQ(qAlpha(pixels.pixel(20, 39)), 0);
}

TEST(DibCanvasShapes, CornerTypesShapeTheCorners)
{
    // A 40-pixel square outlined 2 pixels thick with 16-pixel corners: the
    // top-left corner runs from (17, 1) to (1, 17), round past (5.7, 5.7),
    // bevelled through (9, 9), hollowed past (12.3, 12.3), or notched
    // through (17, 17).
    struct Case {
        TCornerType type;
        QPoint inked;
        QPoint clear;
    };
    const Case cases[] = {{TCornerType::Round, {5, 5}, {9, 9}},
                          {TCornerType::Bevel, {9, 9}, {5, 5}},
                          {TCornerType::InnerRound, {12, 12}, {5, 5}},
                          {TCornerType::InnerLine, {17, 16}, {12, 12}}};
    for (const Case& k : cases) {
        TFixedCanvas c(60, 60);
        c->DrawRectSides(QRectF(0, 0, 20, 20), 8, 8, AllCorners, 0xFF000000, AllSides, 1, 1, k.type);
        const QImage& pixels = c.Pixels();
        // Each shape cuts (1, 1) away, and (20, 1) on the straight top side proves that an outline
        // was drawn at all.
        EXPECT_GT(qAlpha(pixels.pixel(k.inked)), 0) << int(k.type);
        EXPECT_EQ(qAlpha(pixels.pixel(k.clear)), 0) << int(k.type);
        EXPECT_EQ(qAlpha(pixels.pixel(1, 1)), 0) << int(k.type);
        EXPECT_GT(qAlpha(pixels.pixel(20, 1)), 0) << int(k.type);
    }
}

TEST(DibCanvasShapes, LinesAreScaledAndBitmapsArePlacedInPixels)
{
    TFixedCanvas c(40, 40);
    c->Line(0, 5, 20, 5, 0xFF0000, 1, 1);  // blue, 2 pixels thick along y 10
    QImage stamp(4, 4, QImage::Format_ARGB32_Premultiplied);
    stamp.fill(Qt::white);
    // The position is in pixels, so 30 stays 30 where Line turned 5 into 10. The null image after
    // it must not widen the painted bounds.
    c->DrawBitmap(stamp, 30, 30);
    c->DrawBitmap(QImage(), 0, 0);
    const QImage& pixels = c.Pixels();
    EXPECT_EQ(pixels.pixel(20, 9), qRgb(0, 0, 255));
    EXPECT_EQ(pixels.pixel(20, 10), qRgb(0, 0, 255));
    EXPECT_EQ(qAlpha(pixels.pixel(20, 12)), 0);
    EXPECT_EQ(test::PaintedBounds(pixels), QRect(0, 9, 40, 2) | QRect(30, 30, 4, 4));
}

TEST(DibCanvasShapes, NothingIsDrawnOutsideAScene)
{
    // No scene is begun on this canvas, so the drawing calls leave the bitmap empty, yet TextOut
    // still answers the width of the text.
    TDibCanvas canvas(TCanvasQuality::HighQuality, std::make_unique<test::TFixedTextEngine>());
    canvas.SetCanvasSize(20, 20);
    canvas.FillRect(QRectF(0, 0, 10, 10), 0xFFFFFF, 1);
    canvas.Line(0, 0, 10, 10, 0xFFFFFF, 1, 1);
    canvas.Rectangle(0, 0, 10, 10, 0xFFFFFF, 1, 1);
    EXPECT_FLOAT_EQ(canvas.TextOut(0, 0, u"ab"), 16);
    EXPECT_TRUE(test::PaintedBounds(*canvas.Bitmap()).isEmpty());
}

}  // namespace
}  // namespace kv
