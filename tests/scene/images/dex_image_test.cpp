/*
 * Tests the image list, which divides one picture into several, either as a strip of equal widths
 * or by a frame list. The count comes from SetCount for a strip and from the list when there is
 * one, and sizes are in units, pixels over scale. The drawing tests compare painted bounds and
 * position-coded colours to prove which part of the sheet landed where. Others cover change
 * notices, growing and shrinking the strip, and ownership of copied pixels.
 */
#include "scene/images/dex_image.h"

#include "scene/images/dex_image_message.h"
#include "scene/images/image_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

using test::PaintedBounds;
using test::StripColour;
using test::StripPicture;
using test::TSurface;

// A picture of `count` frames in one row of a sheet, each trimmed to 6 × 4
// at offset (1, 2) inside a 10 × 8 box.
std::unique_ptr<TDibObject> SheetOf(int count)
{
    auto dib = StripPicture(6 * count, 4);
    TDexFrameList frames;
    frames.SetWidth(10);
    frames.SetHeight(8);
    // Frame i takes columns 6i to 6i + 5, so frame 1 starts at x 6. Offset and box are the same
    // for all, which lets the expected bounds ignore the index.
    for (int i = 0; i < count; ++i)
        frames.AddFrameInfo(QPoint(6 * i, 0), QPoint(1, 2), QSize(6, 4), QSize(10, 8), {});
    dib->AssignFrameInfo(&frames);
    return dib;
}

TEST(DexImage, AStripDividesIntoEqualPicturesAtEveryScale)
{
    struct Case {
        float scale;
        int index;
        int width, height, sourceLeft, sourceWidth;
    };
    // A 300 × 50 strip of 3: at scale 2 the bitmap is 150 × 25 units and a
    // picture 50 units, which is 100 pixels of the strip.
    const Case cases[] = {{1, 2, 100, 50, 200, 100}, {2, 1, 50, 25, 100, 100}, {2, 0, 50, 25, 0, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", picture " << c.index);
        TDEXImage image;
        image.SetScale(c.scale);
        image.SetCount(3);
        // The source picture is destroyed at the end of this statement and the drawing comes
        // later, so the list must hold its own copy.
        image.AssignDib(StripPicture(300, 50).get());
        ASSERT_EQ(image.Count(), 3);
        EXPECT_EQ(image.Width(), c.width);
        EXPECT_EQ(image.Height(), c.height);

        // Drawn at the picture's own scale the pixels are copied one to one.
        TSurface canvas(120, 60);
        image.Draw(canvas.Canvas(), 0, 0, c.index, 1, c.scale);
        const QImage& out = canvas.Done();
        EXPECT_EQ(PaintedBounds(out), QRect(0, 0, c.sourceWidth, 50));
        EXPECT_EQ(out.pixel(0, 0), StripColour(c.sourceLeft, 0));
        // Checks the far corner as well. For picture 2 at scale 1 that is column 299, past 255,
        // which the colour still tells apart from column 43.
        EXPECT_EQ(out.pixel(c.sourceWidth - 1, 49), StripColour(c.sourceLeft + c.sourceWidth - 1, 49));
    }
}

TEST(DexImage, CountIsAtLeastOneAndFollowsAFrameList)
{
    TDEXImage strip;
    strip.AssignDib(StripPicture(30, 5).get());
    // Zero and negative counts become one, which keeps the division of the width by the count
    // defined.
    strip.SetCount(0);
    EXPECT_EQ(strip.Count(), 1);
    strip.SetCount(-4);
    EXPECT_EQ(strip.Count(), 1);
    strip.SetCount(3);
    EXPECT_EQ(strip.Width(), 10);

    TDEXImage sheet;
    // The count is set to 2 first, to show that a frame list arriving later overrides it.
    sheet.SetCount(2);
    sheet.AssignDib(SheetOf(5).get());
    EXPECT_EQ(sheet.Count(), 5) << "taken from the list when the picture arrives";
    sheet.SetCount(2);
    EXPECT_EQ(sheet.Count(), 5) << "whatever is written";
    EXPECT_EQ(sheet.Width(), 10) << "a picture is the frame box";
    EXPECT_EQ(sheet.Height(), 8);
}

TEST(DexImage, PicturesOutsideTheListDrawNothing)
{
    TDEXImage image;
    image.SetCount(3);
    image.AssignDib(StripPicture(30, 5).get());
    // Valid indexes are 0 to 2. Both draw calls share one canvas, so a clear canvas shows that
    // neither fell back to another picture.
    for (int index : {-1, 3, 4}) {
        TSurface canvas(40, 10);
        image.DrawInRect(canvas.Canvas(), QRectF(0, 0, 10, 5), 100, index, 1, 1);
        image.Draw(canvas.Canvas(), 0, 0, index);
        EXPECT_TRUE(PaintedBounds(canvas.Done()).isEmpty()) << "picture " << index;
    }
    TSurface canvas(40, 10);
    image.DrawInRect(canvas.Canvas(), QRectF(0, 0, 10, 5), 100, 2, 1, 1);
    const QImage& out = canvas.Done();
    EXPECT_EQ(out.pixel(0, 0), StripColour(20, 0)) << "the last picture draws";

    // A new list reports no picture to draw even for index 0, and drawing it must be harmless.
    TDEXImage empty;
    TSurface none(10, 10);
    empty.DrawInRect(none.Canvas(), QRectF(0, 0, 10, 5), 100, 0, 1, 1);
    EXPECT_TRUE(PaintedBounds(none.Done()).isEmpty());
}

TEST(DexImage, DrawInRectFitsTheFrameBoxAndMirrorsAboutTheRectangle)
{
    TDEXImage sheet;
    sheet.AssignDib(SheetOf(2).get());
    // The 10 × 8 box fitted into 20 × 16: the trimmed 6 × 4 pixels at (1, 2)
    // land at (2, 4) in 12 × 8.
    TSurface fitted(40, 40);
    sheet.DrawInRect(fitted.Canvas(), QRectF(10, 10, 20, 16), 100, 1, 1, 1);
    EXPECT_EQ(PaintedBounds(fitted.Done()), QRect(12, 14, 12, 8));

    TSurface mirrored(40, 40);
    // Unmirrored the pixels span x 12 to 24; about x 20 that becomes 16 to 28. The 0 passed here
    // mirrors just as the -1 further down does, and the width stays 12, so the value acts as a
    // direction and not as a factor.
    sheet.DrawInRect(mirrored.Canvas(), QRectF(10, 10, 20, 16), 100, 1, 0, 1);
    EXPECT_EQ(PaintedBounds(mirrored.Done()), QRect(16, 14, 12, 8)) << "mirrored about x 20";

    TDEXImage strip;
    strip.SetCount(2);
    strip.AssignDib(StripPicture(8, 3).get());
    TSurface flipped(4, 3);
    // Picture 1 holds columns 4 to 7, so mirrored it begins with column 7 and ends with column 4.
    strip.DrawInRect(flipped.Canvas(), QRectF(0, 0, 4, 3), 100, 1, -1, 1);
    const QImage& out = flipped.Done();
    // Smooth sampling under a mirror may blend a neighbour in by one step.
    EXPECT_TRUE(test::Near(out.pixel(0, 0), StripColour(7, 0)));
    EXPECT_TRUE(test::Near(out.pixel(3, 2), StripColour(4, 2)));
}

TEST(DexImage, AFrameDrawsAtItsOffsetScaledByTheDrawScaleOverThePictureScale)
{
    TDEXImage sheet;
    sheet.SetScale(2);
    sheet.AssignDib(SheetOf(2).get());
    EXPECT_EQ(sheet.Width(), 5) << "the 10-pixel box is 5 units";
    struct Case {
        float x, y, scale;
        QRect bounds;
    };
    // Offset (1, 2) and size 6 × 4 times scale / 2, moved by (x, y) × scale.
    const Case cases[] = {
        {0, 0, 2, QRect(1, 2, 6, 4)}, {3, 1, 2, QRect(7, 4, 6, 4)}, {0, 0, 4, QRect(2, 4, 12, 8)}};
    for (const Case& c : cases) {
        TSurface canvas(30, 20);
        sheet.Draw(canvas.Canvas(), c.x, c.y, 1, 1, c.scale);
        EXPECT_EQ(PaintedBounds(canvas.Done()), c.bounds) << c.x << ", " << c.y << " at scale " << c.scale;
    }
}

TEST(DexImage, DrawMergeExMirrorsAboutThePictureCentre)
{
    TDEXImage strip;
    strip.SetCount(2);
    strip.AssignDib(StripPicture(8, 3).get());
    TSurface canvas(10, 5);
    // The mirror keeps the picture in place: the bounds still start at (2, 1), and picture 0 runs
    // from column 3 on the left to column 0 on the right.
    strip.DrawMergeEx(canvas.Canvas(), 2, 1, 100, -1, 1, 0);
    const QImage& out = canvas.Done();
    EXPECT_EQ(PaintedBounds(out), QRect(2, 1, 4, 3));
    EXPECT_TRUE(test::Near(out.pixel(2, 1), StripColour(3, 0)));
    EXPECT_TRUE(test::Near(out.pixel(5, 1), StripColour(0, 0)));
}

TEST(DexImage, DrawOnContextTakesThePictureOfTheStrip)
{
    TDEXImage strip;
    strip.SetCount(3);
    strip.AssignDib(StripPicture(60, 10).get());
    test::TSurface surface(30, 20);
    // 60 pixels in 3 pictures are 20 each, so picture 1 begins at column 20 of the strip.
    strip.DrawOnContext(surface.context, 5, 4, 100, 1, 1, 1);
    const QImage& out = surface.Done();
    EXPECT_EQ(PaintedBounds(out), QRect(5, 4, 20, 10));
    EXPECT_EQ(out.pixel(5, 4), StripColour(20, 0));
}

TEST(DexImage, EveryChangeOfTheListIsAnnounced)
{
    TDEXImage image;
    std::vector<TDEXImage*> messages;
    int changes = 0;
    // The hook belongs to this one list, while the channel connected below hears from all lists.
    image.OnChanged = [&](TDEXImage& sender) {
        EXPECT_EQ(&sender, &image);
        ++changes;
    };
    const auto connection = QObject::connect(&TDexImageMessage::Channel(), &TDexImageMessage::Received,
                                             [&](TDEXImage* sender) { messages.push_back(sender); });
    image.AssignDib(SheetOf(3).get());
    EXPECT_EQ(changes, 1);
    image.SetScale(2);
    EXPECT_EQ(changes, 1) << "a new scale is no change of the list";
    TDEXImage strip;
    strip.SetCount(3);
    // Writing the same count again is no change, so the strip may appear just once in the
    // messages.
    strip.SetCount(3);
    // The handler writes into a local vector, so it has to be cut off from the shared channel
    // before the test returns.
    QObject::disconnect(connection);
    EXPECT_EQ(messages, (std::vector<TDEXImage*>{&image, &strip}));
}

TEST(DexImage, AddAndRemoveGrowAndShrinkTheStrip)
{
    TDEXImage image;
    const auto piece = StripPicture(10, 4);
    // Adding to an empty list makes the first picture; it does not put it beside a blank one.
    image.Add(piece.get());
    EXPECT_EQ(image.Count(), 1);
    image.Add(piece.get());
    image.Add(piece.get());
    // A null picture is ignored, so the count stays at 3 and the strip at 3 × 10 = 30 pixels.
    image.Add(nullptr);
    EXPECT_EQ(image.Count(), 3);
    EXPECT_EQ(image.DEXBitmap().DEX()->Width(), 30);
    EXPECT_EQ(image.Width(), 10);
    TSurface canvas(10, 4);
    image.Draw(canvas.Canvas(), 0, 0, 2);
    EXPECT_EQ(canvas.Done().pixel(3, 1), StripColour(3, 1)) << "the added picture is at the right end";

    // The argument is how many pictures to take away, not an index: 3 - 2 leaves 1, and the strip
    // shrinks to 10 pixels.
    image.Remove(2);
    EXPECT_EQ(image.Count(), 1);
    EXPECT_EQ(image.DEXBitmap().DEX()->Width(), 10);
    image.Remove(5);
    EXPECT_EQ(image.Count(), 1) << "one picture stays";
}

TEST(DexImage, CreateNewBitmapCopiesThePixels)
{
    TDEXImage image;
    EXPECT_TRUE(image.CreateNewBitmap().isNull());
    image.AssignDib(StripPicture(4, 2).get());
    QImage copy = image.CreateNewBitmap();
    ASSERT_EQ(copy.size(), QSize(4, 2));
    // Painting over the copy must not reach the list's own pixels, which are read next.
    copy.fill(Qt::black);
    EXPECT_EQ(image.DEXBitmap().DEX()->Image().pixel(1, 1), StripColour(1, 1)) << "the copy is the caller's";
}

}  // namespace
}  // namespace kv
