/*
 * Checks how a TDGDibContext makes or wraps its surface, opens and closes scenes, and clears,
 * fills, outlines, scrolls and hands on its pixels. Drawing needs an open scene: TSurface opens
 * one on construction and closes it in Done, while the tests about nesting and wrapped images call
 * BeginScene and EndScene themselves. A context without a surface has neither bitmap nor canvas,
 * and its calls must do nothing.
 */
#include "graphics/draw/dib_context_test_support.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::TSurface;

TEST(DibContext, MakesItsOwnTransparentSurface)
{
    TDGDibContext context(7, 5);
    EXPECT_FALSE(context.Invalid());
    EXPECT_EQ(context.Width(), 7);
    EXPECT_EQ(context.Height(), 5);
    EXPECT_EQ(context.PixelFormat(), QImage::Format_ARGB32_Premultiplied);
    ASSERT_NE(context.Bitmap(), nullptr);
    EXPECT_EQ(test::PaintedBounds(*context.Bitmap()), QRect());
}

TEST(DibContext, SurfaceThatCannotBeMadeDrawsNothing)
{
    // Covers a negative side, a zero side and sides that are too long, the last in either
    // direction. A width of 16384 is still accepted, as the end of the test shows, and 16385 is
    // not.
    const QSize sizes[] = {{-3, 5}, {0, 10}, {16385, 2}, {2, 100000}};
    for (const QSize size : sizes) {
        TDGDibContext context(size.width(), size.height());
        EXPECT_TRUE(context.Invalid()) << size.width() << " x " << size.height();
        EXPECT_EQ(context.Width(), size.width()) << "the asked size stays";
        EXPECT_EQ(context.Bitmap(), nullptr);
        EXPECT_EQ(context.Canvas(), nullptr);
        EXPECT_FALSE(context.BeginScene());
        // The canvas is null here, so each of these calls has to return before it uses it.
        const auto dib = test::MakePicture(4, 4);
        context.DrawDib(dib.get(), 0, 0, 100);
        context.FillRect(QRectF(0, 0, 3, 3), 0xFF, 100);
        context.Clear();
        context.EndScene();
    }
    EXPECT_FALSE(TDGDibContext(16384, 1).Invalid());
}

TEST(DibContext, WrappedImageStaysTheCallers)
{
    QImage mine(4, 4, QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size and a format starts with undefined pixels, so it is emptied first.
    // The other image is left unfilled, as its pixels are not read.
    mine.fill(0);
    QImage other(2, 2, QImage::Format_ARGB32_Premultiplied);
    {
        // The context lives in a block of its own, so that the checks after it see what its
        // destruction leaves of both images.
        auto context = TDGDibContext::CreateFrom(&mine);
        EXPECT_EQ(context->Width(), 4);
        EXPECT_FALSE(context->Invalid());
        ASSERT_TRUE(context->BeginScene());
        context->FillRect(QRectF(0, 0, 4, 4), 0x0000FF, 100);
        context->EndScene();
        context->SetBitmap(&other);
        EXPECT_EQ(context->Width(), 2);
        context->SetBitmap(nullptr);
        EXPECT_EQ(context->Width(), 0);
        EXPECT_EQ(context->Canvas(), nullptr);
    }
    EXPECT_EQ(mine.pixel(2, 2), qRgb(255, 0, 0)) << "drawn in place and still alive after the context";
    EXPECT_FALSE(other.isNull());
    EXPECT_EQ(TDGDibContext::CreateFrom(nullptr)->Width(), 0);
}

TEST(DibContext, ScenesNestAndOnlyTheOutermostEnds)
{
    TDGDibContext context(4, 4);
    ASSERT_TRUE(context.BeginScene());
    ASSERT_TRUE(context.BeginScene());
    context.EndScene();
    EXPECT_TRUE(context.Canvas()->isActive());
    context.EndScene();
    EXPECT_FALSE(context.Canvas()->isActive());
    context.EndScene();  // one too many does nothing
    // A scene opens as usual after the surplus EndScene, so that call leaves nothing behind.
    EXPECT_TRUE(context.BeginScene());
    context.EndScene();
}

TEST(DibContext, ClearEmptiesTheWholeSurfaceWhateverTheClipAndTransform)
{
    TSurface s(6, 6);
    s.context.FillRect(QRectF(0, 0, 6, 6), 0x00FF00, 100);
    // Clip, transform and canvas offset would each keep part of the surface out of reach of a
    // clear drawn through them.
    s.Canvas().setClipRect(QRect(0, 0, 2, 2));
    s.Canvas().translate(3, 3);
    s.Canvas().setViewport(2, 2, 6, 6);  // the canvas offset
    s.context.Clear();
    EXPECT_EQ(test::PaintedBounds(s.Done()), QRect());

    TDGDibContext closed(3, 3);
    closed.BeginScene();
    // Colour 0 is opaque black, not transparent, so the pixels count as painted until Clear
    // removes them.
    closed.FillRect(QRectF(0, 0, 3, 3), 0, 100);
    closed.EndScene();
    closed.Clear();
    EXPECT_EQ(test::PaintedBounds(*closed.Bitmap()), QRect()) << "also outside a scene";
}

TEST(DibContext, FillRectTakesStoredColoursAndPercentOpacity)
{
    TSurface s(8, 4);
    s.Canvas().translate(100, 100);  // reset by the fill
    s.context.FillRect(QRectF(0, 0, 4, 4), 0x00336699, 100);
    s.context.FillRect(QRectF(4, 0, 4, 4), 0x000000FF, 50);
    const QImage& image = s.Done();
    EXPECT_EQ(image.pixel(1, 1), qRgb(0x99, 0x66, 0x33)) << "0x00BBGGRR";
    EXPECT_NEAR(qAlpha(image.pixel(5, 1)), 128, 1);
}

TEST(DibContext, RectangleDrawsNestedOutlinesUnderTheIdentity)
{
    struct Case {
        const char* name;
        int lineWidth;
        QRect painted;
        QRect empty;
    };
    // The rectangle is given by its corners, with the right and bottom edges outside: 2 to 14
    // covers pixels 2 to 13, 12 in a row. Each outline takes one pixel from every side, so three
    // of them leave 12 - 6 = 6, from pixel 5 on.
    const Case cases[] = {
        {"three outlines", 3, QRect(2, 2, 12, 12), QRect(5, 5, 6, 6)},
        {"one outline", 1, QRect(2, 2, 12, 12), QRect(3, 3, 10, 10)},
        {"none", 0, QRect(), QRect(2, 2, 12, 12)},
    };
    for (const Case& c : cases) {
        TSurface s(16, 16);
        s.Canvas().translate(1, 1);
        s.context.Rectangle(2, 2, 14, 14, c.lineWidth, 0xFFFFFF, 100);
        const QImage& image = s.Done();
        // The limit of 250 asks for full cover, so an outline smeared over two pixels would miss
        // it. The inside is checked with the limit 0, where even a faint trace fails.
        EXPECT_EQ(test::PaintedBounds(image, 250), c.painted) << c.name;
        EXPECT_EQ(test::PaintedBounds(image.copy(c.empty)), QRect()) << c.name;
        for (int i = 0; i < c.lineWidth; ++i)
            EXPECT_EQ(qAlpha(image.pixel(2 + i, 8)), 255) << c.name << " ring " << i;
        if (c.lineWidth > 0) {
            EXPECT_EQ(qAlpha(image.pixel(2, 2)), 255) << c.name << ": square corners";
        }
    }
    TSurface s(16, 16);
    // The last two lengths are a size here, not a corner: 4 x 4 pixels from (2, 2).
    s.context.Rectangle(QPointF(2, 2), 4, 4, 1, 0xFFFFFF, 100);
    EXPECT_EQ(test::PaintedBounds(s.Done(), 250), QRect(2, 2, 4, 4)) << "position and size";
}

TEST(DibContext, LineKeepsTheTransformItFinds)
{
    TSurface s(32, 12);
    s.Canvas().translate(10, 0);
    // A line of width 1 centred on y 5.5 covers row 5 exactly; on a whole number it would straddle
    // two rows. The translation moves its start from 0 to 10.
    s.context.Line(0, 5.5, 10, 5.5, 1, 0xFFFFFF, 100);
    EXPECT_EQ(test::PaintedBounds(s.Done(), 250), QRect(10, 5, 10, 1));
}

TEST(DibContext, DrawsItselfOntoAnotherCanvas)
{
    TSurface source(3, 2);
    source.context.FillRect(QRectF(0, 0, 3, 2), 0x0000FF, 100);
    // Ends the source's scene, so that the fill has landed before its pixels are drawn elsewhere.
    source.Done();
    TSurface target(10, 10);
    // The opacity is a fraction in these two calls, where 1 is opaque, and not a percentage as in
    // FillRect.
    source.context.DrawOn(target.Canvas(), 4, 5, 1);
    source.context.DrawStretchOn(target.Canvas(), 0, 0, 2, 1, 1);
    const QImage& image = target.Done();
    // Bounds are relative to the copied piece: the picture at (4, 5) shows at (4 - 3, 5 - 3). The
    // two pieces do not overlap, so neither draw can hide a fault of the other.
    EXPECT_EQ(test::PaintedBounds(image.copy(3, 3, 7, 7)), QRect(1, 2, 3, 2));
    EXPECT_EQ(image.pixel(5, 6), qRgb(255, 0, 0));
    EXPECT_EQ(test::PaintedBounds(image.copy(0, 0, 3, 3)), QRect(0, 0, 2, 1));
}

TEST(DibContext, ScrollContentMovesThePixelsIntoAnImageOfItsOwn)
{
    QImage mine(8, 8, QImage::Format_ARGB32_Premultiplied);
    mine.fill(0);
    auto context = TDGDibContext::CreateFrom(&mine);
    context->BeginScene();
    context->FillRect(QRectF(0, 0, 8, 4), 0xFFFFFF, 100);
    context->ScrollContent(0, 4);
    EXPECT_NE(context->Bitmap(), &mine);
    // The filled rows 0 to 3 move to 4 to 7, and the rows they leave must be transparent, not a
    // second copy.
    EXPECT_EQ(test::PaintedBounds(*context->Bitmap(), 200), QRect(0, 4, 8, 4));
    EXPECT_EQ(test::PaintedBounds(mine), QRect(0, 0, 8, 4)) << "the wrapped image is left as it was";
    EXPECT_TRUE(context->BeginScene()) << "the new image can be drawn on";
    context->EndScene();
}

}  // namespace
}  // namespace kv
