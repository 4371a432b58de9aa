/*
 * Tests a single picture with an optional frame list: loading it from streams, files, packs and
 * memo fields, measuring it in units, and drawing it whole or by frame. Most inputs are strips
 * whose pixel colours encode their position, so a drawn pixel tells which source pixel it came
 * from. Units are pixels divided by the bitmap's scale. A failed load has to leave the bitmap
 * empty, so several tests put a picture in first and check that it is gone.
 */
#include "scene/images/dex_bitmap.h"

#include "database/table/table_fixture.h"
#include "graphics/image/resource_pack.h"
#include "scene/images/image_support.h"
#include "test_support.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::PaintedBounds;
using test::StripColour;
using test::StripPicture;
using test::TSurface;

// Takes the picture over and hands the same one back with two frames. It expects an 8 × 3 picture:
// the frames cover columns 0 to 3 and 4 to 7, and sit at (2, 1) and (5, 3) in a 12 × 9 box.
std::unique_ptr<TDibObject> WithFrames(std::unique_ptr<TDibObject> dib)
{
    TDexFrameList frames;
    frames.SetWidth(12);
    frames.SetHeight(9);
    frames.AddFrameInfo(QPoint(0, 0), QPoint(2, 1), QSize(4, 3), QSize(12, 9), QStringLiteral("first"));
    frames.AddFrameInfo(QPoint(4, 0), QPoint(5, 3), QSize(4, 3), QSize(12, 9), QStringLiteral("second"));
    // The list is a local that dies on return while callers go on reading the frames, so the
    // picture has to take over its content, not its address.
    dib->AssignFrameInfo(&frames);
    return dib;
}

TEST(DexBitmap, TheStoredDataRoundTripsAsOneDexImage)
{
    TDEXBitmap source;
    source.SetDEX(WithFrames(StripPicture(8, 3)));
    QBuffer data;
    data.open(QIODevice::ReadWrite);
    ASSERT_TRUE(source.SaveToStream(data));
    // Saving left the position at the end, so it goes back to the start before each read.
    data.seek(0);
    TDibObject direct;
    ASSERT_TRUE(direct.LoadFromStream(data)) << "the data is exactly one DEX image";
    EXPECT_EQ(data.pos(), data.size());

    TDEXBitmap read;
    int changes = 0;
    // The hook is set before the load, so the count covers exactly what loading announces.
    read.OnChanged = [&] { ++changes; };
    data.seek(0);
    ASSERT_TRUE(read.LoadFromStream(data));
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(read.HasData());
    EXPECT_EQ(read.DEX()->Image(), source.DEX()->Image());
    EXPECT_EQ(read.FrameCount(), 2);
    ASSERT_NE(read.GetFrameItem(1), nullptr);
    EXPECT_EQ(read.GetFrameItem(1)->Name, QStringLiteral("second"));
    // Index 2 is one past the last of two frames and gives null, not a fallback frame.
    EXPECT_EQ(read.GetFrameItem(2), nullptr);
}

TEST(DexBitmap, DataThatIsNoDexImageLeavesNoPicture)
{
    QByteArray cutHeader;
    {
        // The cut data begins as a real saved image, so it fails for its length and not for wrong
        // leading bytes.
        TDibObject dib;
        dib.AssignBitmap(StripPicture(3, 3)->Image());
        dib.SaveDexToBuffer(cutHeader, 100);
        cutHeader.truncate(20);
    }
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"no data at all", {}},
        {"header cut at 20 bytes", cutHeader},
        {"bytes that are no picture", QByteArray(64, 'x')},
    };
    for (const Case& c : cases) {
        TDEXBitmap bitmap;
        // The picture goes in before the hook is set; otherwise this step could be counted along
        // with the failed load.
        bitmap.SetDEX(StripPicture(2, 2));
        int changes = 0;
        bitmap.OnChanged = [&] { ++changes; };
        QBuffer data;
        // QBuffer takes new data only while it is closed, so this must come before open.
        data.setData(c.bytes);
        data.open(QIODevice::ReadOnly);
        EXPECT_FALSE(bitmap.LoadFromStream(data)) << c.name;
        EXPECT_TRUE(bitmap.Empty()) << c.name << ": the old picture is gone too";
        EXPECT_EQ(changes, 1) << c.name;
        EXPECT_EQ(bitmap.Width(), 0);
    }
    // A bitmap without a picture refuses to save and leaves the stream untouched, so no
    // half-written data can result.
    TDEXBitmap none;
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    EXPECT_FALSE(none.SaveToStream(sink));
    EXPECT_EQ(sink.size(), 0);
}

TEST(DexBitmap, SizesInUnitsRoundHalvesToEven)
{
    struct Case {
        int pixels;
        float scale;
        int units;
    };
    // 201 / 2 = 100.5 goes down to 100, while 203 / 2 = 101.5 goes up to 102. Plain rounding up
    // would give 101 for the first, and truncation 101 for the second.
    const Case cases[] = {{200, 2, 100}, {201, 2, 100}, {203, 2, 102}, {7, 1, 7}, {0, 2, 0}};
    for (const Case& c : cases) {
        TDEXBitmap bitmap;
        bitmap.SetScale(c.scale);
        bitmap.SetDEX(StripPicture(c.pixels, c.pixels));
        EXPECT_EQ(bitmap.Width(), c.units) << c.pixels << " pixels at scale " << c.scale;
        EXPECT_EQ(bitmap.Height(), c.units);
    }
}

TEST(DexBitmap, AlphaIsReadAtUnitsTimesTheScale)
{
    QImage image(6, 6, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before the one opaque pixel is set.
    image.fill(Qt::transparent);
    image.setPixel(4, 2, qRgba(255, 255, 255, 255));
    auto dib = std::make_unique<TDibObject>(true);
    dib->AssignBitmap(image);
    TDEXBitmap bitmap;
    bitmap.SetScale(2);
    bitmap.SetDEX(std::move(dib));
    // Unit (2, 1) times scale 2 is pixel (4, 2), the opaque one; unit (1, 1) falls on (2, 2),
    // which is clear.
    EXPECT_EQ(bitmap.GetAlphaValue(2, 1), 255);
    EXPECT_EQ(bitmap.GetAlphaValue(1, 1), 0);
    // Without a picture the answer is 0, so a hit test on an empty bitmap misses.
    EXPECT_EQ(TDEXBitmap().GetAlphaValue(0, 0), 0);
}

TEST(DexBitmap, MakeFromFilesLaysTheFilesOutInEqualSlots)
{
    QTemporaryDir dir;
    // The sizes cross over, 10 × 4 and 6 × 8, so the slot of 10 × 8 takes its width from one file
    // and its height from the other.
    QImage wide(10, 4, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    QImage tall(6, 8, QImage::Format_ARGB32);
    tall.fill(Qt::blue);
    ASSERT_TRUE(wide.save(dir.filePath("wide.png")));
    ASSERT_TRUE(tall.save(dir.filePath("tall.png")));
    TDEXBitmap bitmap;
    // The unreadable file stands between the two good ones to show that it takes up no slot.
    bitmap.MakeFromFiles({dir.filePath("wide.png"), dir.filePath("missing.png"), dir.filePath("tall.png")});
    ASSERT_TRUE(bitmap.HasData());
    const QImage& strip = bitmap.DEX()->Image();
    EXPECT_EQ(strip.size(), QSize(20, 8)) << "two slots as wide as the widest, as high as the highest";
    EXPECT_EQ(bitmap.DEX()->Frames(), nullptr);
    EXPECT_EQ(strip.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(strip.pixel(0, 5)), 0) << "below the shorter picture";
    EXPECT_EQ(strip.pixel(10, 7), qRgb(0, 0, 255)) << "the second picture starts at the slot width";
    // The second picture is 6 wide, so from x 10 it ends at 15 and the rest of its slot stays
    // clear.
    EXPECT_EQ(qAlpha(strip.pixel(16, 0)), 0);

    // With no readable file at all the earlier strip is dropped as well.
    bitmap.MakeFromFiles({dir.filePath("missing.png")});
    EXPECT_TRUE(bitmap.Empty());
}

TEST(DexBitmap, PicturesComeFromPacksAndMemoFields)
{
    QTemporaryDir dir;
    const QString pack = dir.filePath("tiny.rsf");
    test::WriteAll(pack, test::DataFile("tiny.rsf"));
    TDEXBitmap bitmap;
    EXPECT_TRUE(bitmap.LoadFromLib(pack, 1));
    EXPECT_EQ(bitmap.DEX()->Image(), TYolResourceFile(pack).GetDibObject(1)->Image());
    EXPECT_FALSE(bitmap.LoadFromLib(pack, 2)) << "resource 2 is a data block";
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_FALSE(bitmap.LoadFromResource(nullptr, 1));

    QByteArray dex;
    WithFrames(StripPicture(8, 3))->SaveDexToBuffer(dex, 100);
    auto table = TODFFile::CreateNew(dir.filePath("pictures.odf"), test::NameNumberMemo());
    ASSERT_EQ(table->State(), odfOk);
    // Record 1 gets the bytes that are no picture and record 2 the real image; the blank added
    // after the loop becomes record 3.
    for (const QByteArray& memo : {QByteArray("not a picture"), dex}) {
        ASSERT_TRUE(table->AppendBlank());
        ASSERT_EQ(table->SaveToMemo(u"M", memo, 3), 0);
    }
    ASSERT_TRUE(table->AppendBlank());
    EXPECT_TRUE(bitmap.LoadFromMemo(table.get(), 2, u"M"));
    EXPECT_EQ(bitmap.FrameCount(), 2);
    EXPECT_FALSE(bitmap.LoadFromMemo(table.get(), 1, u"M"));
    EXPECT_FALSE(bitmap.LoadFromMemo(table.get(), 3, u"M")) << "a record without memo";
    // The failed loads emptied the bitmap, so it gets a picture again to show that a null table
    // clears it too.
    bitmap.SetDEX(StripPicture(2, 2));
    EXPECT_FALSE(bitmap.LoadFromMemo(nullptr, 1, u"M"));
    EXPECT_TRUE(bitmap.Empty());
}

TEST(DexBitmap, FramesDrawInTheirBoxAndAbsoluteFramesWithoutTheirOffset)
{
    TDEXBitmap bitmap;
    bitmap.SetScale(2);
    bitmap.SetDEX(WithFrames(StripPicture(8, 3)));
    struct Case {
        const char* name;
        int index;
        QRect bounds;
        QRgb topLeft;
    };
    // Scale 4 over the picture's 2 doubles every coordinate of the box; the
    // draw moves it by (1, 1) × 4.
    const Case cases[] = {
        {"frame 1", 1, QRect(14, 10, 8, 6), StripColour(4, 0)},
        {"an index past the list is frame 0", 7, QRect(8, 6, 8, 6), StripColour(0, 0)},
        {"a negative index is frame 0", -1, QRect(8, 6, 8, 6), StripColour(0, 0)},
    };
    for (const Case& c : cases) {
        TSurface canvas(30, 30);
        bitmap.DrawFrame(canvas.Canvas(), 1, 1, c.index, 1, 4);
        const QImage& out = canvas.Done();
        EXPECT_EQ(PaintedBounds(out), c.bounds) << c.name;
        EXPECT_EQ(out.pixel(c.bounds.topLeft()), c.topLeft) << c.name;
    }

    TSurface absolute(30, 30);
    // The point is taken in canvas pixels and is not multiplied by the scale: it stays (3, 2),
    // where DrawFrame would have moved to (6, 4) and added the offset.
    bitmap.DrawFrameAbsolute(absolute.Canvas(), QPointF(3, 2), 1, 1, 2);
    EXPECT_EQ(PaintedBounds(absolute.Done()), QRect(3, 2, 4, 3));
    TSurface outside(30, 30);
    // Unlike DrawFrame, an index past the list draws nothing here and does not fall back to frame
    // 0.
    bitmap.DrawFrameAbsolute(outside.Canvas(), QPointF(3, 2), 2, 1, 2);
    EXPECT_TRUE(PaintedBounds(outside.Done()).isEmpty());
}

TEST(DexBitmap, WholePicturesDrawInTheirUnitSize)
{
    TDEXBitmap bitmap;
    bitmap.SetScale(2);
    bitmap.SetDEX(StripPicture(8, 4));
    TSurface merged(20, 20);
    // 8 × 4 pixels at scale 2 are 4 × 2 units. Half of 255 is 127.5, hence the tolerance of one
    // around 128.
    bitmap.DrawMerge(merged.Canvas(), 3, 2, 50);
    const QImage& out = merged.Done();
    EXPECT_EQ(PaintedBounds(out), QRect(3, 2, 4, 2));
    EXPECT_NEAR(qAlpha(out.pixel(4, 2)), 128, 1);

    TSurface stretched(20, 20);
    bitmap.StretchDraw(stretched.Canvas(), QRectF(0, 0, 16, 8));
    EXPECT_EQ(PaintedBounds(stretched.Done()), QRect(0, 0, 16, 8));
}

TEST(DexBitmap, AssignCopiesThePicture)
{
    TDEXBitmap source;
    source.SetDEX(WithFrames(StripPicture(8, 3)));
    TDEXBitmap copy;
    copy.Assign(source);
    ASSERT_TRUE(copy.HasData());
    // Different objects with equal pixels: each bitmap owns its own picture, so changing or
    // freeing one leaves the other intact.
    EXPECT_NE(copy.DEX(), source.DEX());
    EXPECT_EQ(copy.DEX()->Image(), source.DEX()->Image());
    EXPECT_EQ(copy.FrameCount(), 2);
    copy.Assign(TDEXBitmap());
    EXPECT_TRUE(copy.Empty());
    copy.AssignDib(TDibObject().CreateScale(0, 0).get());
    EXPECT_TRUE(copy.Empty()) << "an empty picture is none";
}

}  // namespace
}  // namespace kv
