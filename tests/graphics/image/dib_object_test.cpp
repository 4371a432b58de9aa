/*
 * Checks that TDibObject keeps its picture, alpha plane, frame list and tiled form in step. The
 * tests build an object with SetSize, AssignBitmap or the tile calls, run an operation on it and
 * read the result back through its getters. HasAlphaChannel() tells whether a plane exists;
 * without one, AlphaAt() answers 255 inside the picture and 0 outside it. Gradient() pictures are
 * opaque, so a test that wants real alpha values has to set or paint translucent pixels itself.
 */
#include "graphics/image/dib_object.h"

#include "graphics/image/dex_frame_list.h"
#include "graphics/image/dex_samples.h"
#include "graphics/image/large_image.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::Gradient;

TEST(DibObject, SetSizeGivesATransparentPictureWithAPlaneOfZeros)
{
    TDibObject dib;
    dib.SetSize(3, 2);
    EXPECT_FALSE(dib.IsEmpty());
    EXPECT_EQ(dib.Width(), 3);
    EXPECT_EQ(dib.Image().format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(dib.Image().pixel(2, 1), 0u);
    ASSERT_TRUE(dib.HasAlphaChannel());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(dib.AlphaAt(x, y), 0);

    // The white fill turns all six pixels opaque. The plane has to be worked out again after the
    // callback returns, or AlphaAt() would still answer the zeros SetSize left.
    dib.Paint([](QPainter& p) { p.fillRect(0, 0, 3, 2, Qt::white); });
    EXPECT_FALSE(dib.HasAlphaChannel()) << "the plane follows the paint; an all-opaque one is dropped";
    EXPECT_EQ(dib.AlphaAt(1, 1), 255);
}

TEST(DibObject, PaintingInPlaceKeepsTheSizeAndThePlaneInStep)
{
    struct Case {
        const char* name;
        bool keepsPlane;
        bool planeBefore;
    };
    // Two ways to own a plane before painting: asked for in the constructor, or made by SetSize on
    // an object that was not asked to keep one. Both must end with the same alpha values.
    const Case cases[] = {
        {"keeps its plane", true, false},
        {"has a plane from SetSize", false, true},
    };
    for (const Case& c : cases) {
        TDibObject dib(c.keepsPlane);
        if (c.planeBefore) {
            dib.SetSize(4, 3);
        } else {
            dib.AssignBitmap(Gradient(4, 3));
        }
        dib.Paint([](QPainter& p) {
            // Source mode replaces the pixels, alpha included. Under the default SourceOver, black
            // at alpha 40 over the opaque gradient would leave alpha 255, and the check for 40
            // below could not hold.
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.fillRect(0, 0, 100, 100, QColor(0, 0, 0, 40));  // more than the picture holds
            p.fillRect(1, 1, 1, 1, Qt::white);
        });
        EXPECT_EQ(QSize(dib.Width(), dib.Height()), QSize(4, 3)) << c.name;
        EXPECT_EQ(dib.Image().size(), QSize(4, 3)) << c.name;
        EXPECT_EQ(dib.AlphaAt(3, 2), 40) << c.name;
        EXPECT_EQ(dib.AlphaAt(1, 1), 255) << c.name;
        // Column 4 is the first one past a width of 4. The fill reached out to column 99, but
        // neither the picture nor its plane may grow with it.
        EXPECT_EQ(dib.AlphaAt(4, 0), 0) << c.name << ": outside";
    }
    TDibObject plain(false);
    plain.AssignBitmap(Gradient(2, 2));
    plain.Paint([](QPainter& p) { p.fillRect(0, 0, 1, 1, Qt::transparent); });
    EXPECT_FALSE(plain.HasAlphaChannel()) << "an object without a plane builds none";
    TDibObject empty;
    // The flag shows that Paint() does not run the callback at all for an object without a
    // picture, so callers cannot rely on side effects inside it.
    bool called = false;
    empty.Paint([&](QPainter&) { called = true; });
    EXPECT_FALSE(called) << "nothing to paint on";
}

TEST(DibObject, AlphaAtOutsideThePictureIsZero)
{
    TDibObject dib(true);
    QImage image = Gradient(4, 3);
    // setPixel stores the value as given, so a premultiplied image needs a premultiplied colour.
    // Premultiplying shrinks the colour parts but leaves the alpha at 7, which is what the plane
    // must hold.
    image.setPixel(3, 2, qPremultiply(qRgba(1, 2, 3, 7)));
    dib.AssignBitmap(image);
    EXPECT_EQ(dib.AlphaAt(3, 2), 7);
    EXPECT_EQ(dib.AlphaAt(0, 0), 255);
    // One point past each of the four edges. Both axes need their own range check: in a flat
    // row-by-row array of width 4, (4, 0) would be index 4, which is pixel (0, 1) with alpha 255,
    // not an error.
    for (QPoint p : {QPoint(-1, 0), QPoint(4, 0), QPoint(0, 3), QPoint(0, -1)})
        EXPECT_EQ(dib.AlphaAt(p.x(), p.y()), 0) << p.x() << "," << p.y();
    TDibObject empty;
    EXPECT_EQ(empty.AlphaAt(0, 0), 0);
}

TEST(DibObject, AssignBitmapKeepsAPlaneOnlyWhenAsked)
{
    // Straight alpha on purpose: AssignBitmap has to convert the picture to the premultiplied
    // format, and the alpha of 100 must come through that conversion unchanged.
    QImage straight(2, 1, QImage::Format_ARGB32);
    straight.setPixel(0, 0, qRgba(255, 0, 0, 100));
    straight.setPixel(1, 0, qRgba(0, 0, 255, 255));
    TDibObject keeping(true), plain(false);
    keeping.AssignBitmap(straight);
    plain.AssignBitmap(straight);
    EXPECT_EQ(keeping.Image().format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(keeping.HasAlphaChannel());
    EXPECT_EQ(keeping.AlphaAt(0, 0), 100);
    EXPECT_FALSE(plain.HasAlphaChannel());
    EXPECT_EQ(plain.AlphaAt(0, 0), 255) << "without a plane every pixel counts as opaque";
}

TEST(DibObject, CopyFromTakesPixelsPlaneAndFramesButNotInsets)
{
    TDibObject source;
    QImage image = Gradient(4, 2);
    // A single fully transparent pixel is enough to make the copy's plane worth keeping; a plane
    // that is opaque throughout would be dropped.
    image.setPixel(0, 0, 0);
    source.AssignBitmap(image);
    source.SetCapInsets(QMargins(1, 2, 3, 4));
    TDexFrameList frames;
    // The frame height is left unset, so the 0 expected from the copy's FrameHeight() shows that
    // the list's own value is taken over, not one worked out from the frame's 2 x 2 size.
    frames.SetWidth(2);
    frames.AddFrameInfo({}, {}, {2, 2}, {2, 2}, "f");
    source.AssignFrameInfo(&frames);

    TDibObject copy;
    // The target gets insets of its own first. That way the check tells "left alone" apart from
    // both "copied" and "reset to zero".
    copy.SetCapInsets(QMargins(9, 9, 9, 9));
    copy.CopyFrom(&source);
    EXPECT_EQ(copy.Image(), source.Image());
    EXPECT_TRUE(copy.HasAlphaChannel()) << "built whether or not the object keeps planes";
    EXPECT_EQ(copy.AlphaAt(0, 0), 0);
    EXPECT_EQ(copy.FrameCount(), 1);
    EXPECT_EQ(copy.FrameWidth(), 2);
    EXPECT_EQ(copy.FrameHeight(), 0);
    EXPECT_EQ(copy.CapInsets(), QMargins(9, 9, 9, 9)) << "insets are not copied";

    // Copying from null acts as a clear: picture, frame count and frame width all go, although the
    // object was filled a moment ago.
    copy.CopyFrom(nullptr);
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(copy.FrameCount(), 0);
    EXPECT_EQ(copy.FrameWidth(), 0);
}

TEST(DibObject, ScaledCopiesFillTheNewSize)
{
    TDibObject dib(true);
    dib.AssignBitmap(Gradient(2, 2));
    const std::unique_ptr<TDibObject> big = dib.CreateScale(4, 4);
    ASSERT_EQ(QSize(big->Width(), big->Height()), QSize(4, 4));
    EXPECT_TRUE(big->AlphaBufferNeeded());
    // The border pixels matter most here. A smooth scaler that blends the edge with transparent
    // surroundings would lower their alpha below 255.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(qAlpha(big->Image().pixel(x, y)), 255) << x << "," << y;
    EXPECT_EQ(dib.Width(), 2) << "the source stays";
}

TEST(DibObject, RescaleScalesPictureAndFrames)
{
    TDibObject dib;
    dib.AssignBitmap(Gradient(45, 10));
    TDexFrameList frames;
    frames.SetWidth(45);
    frames.SetHeight(10);
    frames.AddFrameInfo({45, 0}, {}, {45, 10}, {45, 10}, QString());
    dib.AssignFrameInfo(&frames);
    dib.Rescale(0.5f);
    EXPECT_EQ(dib.Width(), 22) << "22.5 rounds to even";
    EXPECT_EQ(dib.Height(), 5);
    EXPECT_EQ(dib.Image().size(), QSize(22, 5));
    EXPECT_EQ(dib.FrameWidth(), 22);
    // The same 22.5 goes up to 23 here, while picture and frame width went down to 22. A frame's
    // size may thus be one pixel larger than the scaled width.
    EXPECT_EQ(dib.GetFrameInfo(0)->Size, QSize(23, 5));

    TDibObject empty;
    empty.ScaleTo(3, 3);
    EXPECT_EQ(empty.Width(), 3) << "without a picture ScaleTo sets the size";
}

TEST(DibObject, ResizeToKeepsThePictureUnscaledAtTheTopLeft)
{
    TDibObject dib;
    const QImage image = Gradient(3, 3);
    dib.AssignBitmap(image);
    // Grows one axis and cuts the other: 3 x 3 becomes 5 x 2, so row 2 is lost while columns 3 and
    // 4 are new and transparent.
    dib.ResizeTo(5, 2);
    EXPECT_EQ(dib.Image().size(), QSize(5, 2));
    EXPECT_EQ(dib.Image().pixel(2, 1), image.pixel(2, 1));
    EXPECT_EQ(dib.Image().pixel(4, 0), 0u);
    EXPECT_EQ(dib.AlphaAt(4, 0), 0);
    EXPECT_EQ(dib.AlphaAt(0, 0), 255);
}

TEST(DibObject, PosInFrameMapsDisplayedPointsToBitmapPixels)
{
    TDibObject whole;
    whole.SetSize(10, 10);
    TDibObject strip;
    strip.SetSize(40, 10);
    TDibObject stack;
    stack.SetSize(10, 40);
    TDibObject listed;
    listed.SetSize(200, 100);
    TDexFrameList frames;
    frames.AddFrameInfo({0, 0}, {0, 0}, {100, 100}, {100, 100}, QString());
    // Position in the bitmap, offset inside the untrimmed frame, trimmed size, full size.
    // Mirrored, the offset becomes what was left on the far side: 100 - 27 - 46 = 27 across and
    // 100 - 18 - 65 = 17 down.
    frames.AddFrameInfo({100, 20}, {27, 18}, {46, 65}, {100, 100}, QString());
    listed.AssignFrameInfo(&frames);

    struct Case {
        const char* name;
        const TDibObject& dib;
        QPoint point;
        int frame, maxFrame;
        bool vertical;
        int dx, dy;
        bool inside;
        QPoint dest;
    };
    // Frame -1 asks for the whole picture. Without a frame list, maxFrame divides the strip: 40 /
    // 4 = 10 pixels a frame, so point 1 in frame 2 lands on 21. A dx or dy of -1 mirrors inside
    // the frame: point 0 becomes 9, hence 29.
    const Case cases[] = {
        {"whole picture", whole, {0, 3}, -1, 0, false, 1, 1, true, {0, 3}},
        {"whole picture, mirrored: the far column", whole, {0, 3}, -1, 0, false, -1, 1, true, {9, 3}},
        {"whole picture, mirrored both ways", whole, {9, 0}, -1, 0, false, -1, -1, true, {0, 9}},
        {"whole picture, past the right edge", whole, {10, 3}, -1, 0, false, 1, 1, false, {}},
        {"whole picture, left of it", whole, {-1, 3}, -1, 0, false, 1, 1, false, {}},
        {"strip of 4, frame 2", strip, {1, 1}, 2, 4, false, 1, 1, true, {21, 1}},
        {"strip of 4, frame 2 mirrored stays in frame 2", strip, {0, 1}, 2, 4, false, -1, 1, true, {29, 1}},
        {"strip of 4, past the frame", strip, {10, 1}, 2, 4, false, 1, 1, false, {}},
        {"stacked strip, frame 3", stack, {2, 5}, 3, 4, true, 1, 1, true, {2, 35}},
        {"stacked strip mirrored vertically", stack, {2, 0}, 3, 4, true, 1, -1, true, {2, 39}},
        {"strip with no frame count", strip, {1, 1}, 0, 0, false, 1, 1, false, {}},
        {"listed frame", listed, {27, 18}, 1, 0, false, 1, 1, true, {100, 20}},
        {"listed frame, last inside column", listed, {27 + 44, 18}, 1, 0, false, 1, 1, true, {144, 20}},
        {"listed frame, its last column counts as outside", listed, {27 + 45, 18}, 1, 0, false, 1, 1, false, {}},
        {"listed frame, in the trimmed margin", listed, {26, 18}, 1, 0, false, 1, 1, false, {}},
        {"listed frame mirrored uses the mirrored offset",
         listed,
         {27, 17},
         1,
         0,
         false,
         -1,
         -1,
         true,
         {100 + 45, 20 + 64}},
        {"listed frame that does not exist", listed, {1, 1}, 2, 0, false, 1, 1, false, {}},
    };
    for (const Case& c : cases) {
        QPoint dest(-100, -100);
        EXPECT_EQ(c.dib.PosInFrame(c.point, c.frame, c.maxFrame, c.vertical, c.dx, c.dy, dest), c.inside)
            << c.name;
        // The target point is compared just for hits; for misses the table promises nothing about
        // what it holds.
        if (c.inside) {
            EXPECT_EQ(dest, c.dest) << c.name;
        }
    }
}

TEST(DibObject, ClearEmptiesEverything)
{
    TDibObject dib;
    dib.SetSize(4, 4);
    TDexFrameList frames;
    frames.AddFrameInfo({}, {}, {}, {}, QString());
    dib.AssignFrameInfo(&frames);
    dib.RequireForLargeImage(2);
    dib.Clear();
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_EQ(dib.Width(), 0);
    EXPECT_FALSE(dib.HasAlphaChannel());
    EXPECT_EQ(dib.Frames(), nullptr);
    EXPECT_EQ(dib.LargeImage(), nullptr);
    EXPECT_FALSE(dib.UsingLargeImage());
}

TEST(DibObject, TiledFormHooks)
{
    TDibObject dib;
    dib.RequireForLargeImage(100);
    EXPECT_TRUE(dib.UsingLargeImage());
    const QImage picture = Gradient(30, 50);
    // The object's size follows its tiles: 20 rows and then 30 more give 30 x 50, without any
    // SetSize call.
    dib.AddBitmapForLargeImage(picture, QRect(0, 0, 30, 20));
    dib.AddBitmapForLargeImage(picture, QRect(0, 20, 30, 30));
    ASSERT_NE(dib.LargeImage(), nullptr);
    EXPECT_EQ(dib.LargeImage()->Count(), 2);
    EXPECT_EQ(QSize(dib.Width(), dib.Height()), QSize(30, 50));
    // Empties the tile list but keeps the list object itself, so LargeImage() may still be
    // followed afterwards. Clear(), in contrast, leaves it null.
    dib.ClearSubLargeImage();
    EXPECT_TRUE(dib.LargeImage()->IsEmpty());
}

TEST(DibObject, HitTestsOfAPictureGrownByItsTilesStayInsideThePlane)
{
    TDibObject dib(true);
    // The tiles below raise the size to 30 x 50 while this plane has four entries. Were it kept, a
    // lookup at (20, 40) would pass the range check and read far beyond its end.
    dib.SetSize(2, 2);  // a plane of four zeros
    dib.RequireForLargeImage(100);
    dib.AddBitmapForLargeImage(Gradient(30, 50), QRect(0, 0, 30, 50));
    ASSERT_EQ(QSize(dib.Width(), dib.Height()), QSize(30, 50));
    EXPECT_FALSE(dib.HasAlphaChannel()) << "the plane of the old bitmap went";
    EXPECT_EQ(dib.AlphaAt(20, 40), 255);
    EXPECT_EQ(dib.AlphaAt(30, 0), 0);
}

}  // namespace
}  // namespace kv
