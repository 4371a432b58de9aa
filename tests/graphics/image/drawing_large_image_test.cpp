/*
 * Draws a two-colour tiled picture onto a small surface and judges the result by which colours
 * appear and where. DrawLargeImage maps a source rectangle to a target rectangle; the tests pin
 * down that it starts at the first tile the source touches and then draws whole tiles, even beyond
 * the target.
 */
#include "graphics/image/large_image.h"
#include "graphics/image/large_image_draw.h"

#include "graphics/draw/dib_context_test_support.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::TSurface;

// Two tiles stacked: the upper one red, the lower one blue, 4 x 4 each.
std::unique_ptr<TLargeImage> TwoTiles()
{
    QImage picture(4, 8, QImage::Format_ARGB32_Premultiplied);
    picture.fill(qRgb(255, 0, 0));
    // Rows 4 to 7 are recoloured, exactly the second tile's region, so a pixel's colour tells
    // which tile it came from.
    for (int y = 4; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 255));
    auto image = std::make_unique<TLargeImage>(4);
    image->AddBitmap(picture, QRect(0, 0, 4, 4));
    image->AddBitmap(picture, QRect(0, 4, 4, 4));
    return image;
}

int Count(const QImage& image, bool (*test)(QRgb))
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += test(image.pixel(x, y));
    return n;
}

bool IsRed(QRgb p)
{
    // Any trace of red counts, so pixels blended at a scaled edge are not missed.
    return qRed(p) > 0;
}
bool IsBlue(QRgb p)
{
    return qBlue(p) > 0;
}

TEST(DrawingLargeImage, StartsAtTheFirstTileTheSourceMeets)
{
    const auto image = TwoTiles();
    ASSERT_EQ(image->Count(), 2);
    TSurface s(20, 30);
    // Four source rows fill eight target rows, a factor of 2, so the blue tile covers rows 10 to
    // 17.
    DrawLargeImage(s.Canvas(), *image, QRectF(0, 4, 4, 4), QRectF(10, 10, 4, 8), 1);
    const QImage& pixels = s.Done();
    EXPECT_EQ(Count(pixels, IsRed), 0) << "the first tile lies outside the source";
    EXPECT_EQ(test::PaintedBounds(pixels), QRect(10, 10, 4, 8))
        << "the second tile's top at the top, twice as high";
}

TEST(DrawingLargeImage, DrawsEveryTileFromTheStartWhole)
{
    const auto image = TwoTiles();
    TSurface s(20, 30);
    DrawLargeImage(s.Canvas(), *image, QRectF(0, 2, 4, 4), QRectF(0, 0, 4, 4), 1);
    const QImage& pixels = s.Done();
    // The source starts two rows into the red tile, so that tile is placed at -2. Blue follows
    // from row 2 to row 5, past the target's four rows; clipped to the surface, rows 0 to 5 are
    // painted.
    EXPECT_EQ(test::PaintedBounds(pixels), QRect(0, -2, 4, 8).intersected(pixels.rect()));
    EXPECT_GT(Count(pixels, IsRed), 0);
    EXPECT_GT(Count(pixels, IsBlue), 0);
}

TEST(DrawingLargeImage, NothingToDrawDrawsNothing)
{
    TSurface s(10, 10);
    DrawLargeImage(s.Canvas(), TLargeImage(4), QRectF(0, 0, 4, 4), QRectF(0, 0, 4, 4), 1);
    // A source of zero width has no scale factor, as the target width would be divided by zero.
    DrawLargeImage(s.Canvas(), *TwoTiles(), QRectF(0, 0, 0, 4), QRectF(0, 0, 4, 4), 1);
    EXPECT_EQ(test::PaintedBounds(s.Done()), QRect());
}

}  // namespace
}  // namespace kv
