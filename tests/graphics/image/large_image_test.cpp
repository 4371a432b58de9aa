/*
 * Covers TLargeImage from cutting a picture into tiles, through its tile buffer, to tiles built
 * from picture files. A buffer is a 10-byte head (width, height, 16-bit tile count), then for each
 * tile a DEX image and the 16 bytes of its region's four edges. Most tests compare the Region and
 * Image of the items; the buffer tests patch bytes at offsets worked out from that layout, so a
 * change of layout breaks them too.
 */
#include "graphics/image/large_image.h"

#include "graphics/image/dex_samples.h"
#include "graphics/image/dib_object.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QtEndian>
#include <gtest/gtest.h>
#include <limits>

namespace kv {
namespace {

using test::Gradient;

std::vector<QRect> Regions(const TLargeImage& large)
{
    std::vector<QRect> regions;
    for (int i = 0; i < large.Count(); ++i)
        regions.push_back(large.Item(i)->Region);
    return regions;
}

TEST(LargeImage, SplitsAlongOneAxisOnly)
{
    struct Case {
        const char* name;
        QSize picture;
        std::vector<QRect> tiles;
    };
    // The limit is 1024. A width of 3000 gives 1024 + 1024 + 952, and 2049 leaves a last tile one
    // pixel wide. In the last case the width is cut and the height of 1100 stays, so a tile may
    // exceed the limit along the other axis.
    const Case cases[] = {
        {"wide", {3000, 500}, {{0, 0, 1024, 500}, {1024, 0, 1024, 500}, {2048, 0, 952, 500}}},
        {"one pixel over two tiles", {2049, 100}, {{0, 0, 1024, 100}, {1024, 0, 1024, 100}, {2048, 0, 1, 100}}},
        {"exactly the maximum", {1024, 1024}, {{0, 0, 1024, 1024}}},
        {"tall", {500, 2500}, {{0, 0, 500, 1024}, {0, 1024, 500, 1024}, {0, 2048, 500, 452}}},
        {"large both ways: full-height strips", {1500, 1100}, {{0, 0, 1024, 1100}, {1024, 0, 476, 1100}}},
    };
    for (const Case& c : cases) {
        TDibObject dib;
        dib.SetSize(c.picture.width(), c.picture.height());
        TLargeImage large(1024);
        large.SplitFromDib(dib);
        EXPECT_EQ(Regions(large), c.tiles) << c.name;
        EXPECT_EQ(QSize(large.Width(), large.Height()), c.picture) << c.name;
        for (int i = 0; i < large.Count(); ++i)
            EXPECT_EQ(large.Item(i)->Image.size(), c.tiles[size_t(i)].size()) << c.name;
    }
}

TEST(LargeImage, TilesHoldTheirPartOfThePicture)
{
    const QImage picture = Gradient(10, 3);
    TLargeImage large(4);
    large.SplitFromBitmap(picture);
    ASSERT_EQ(large.SubImageCount(), 3);
    // With a limit of 4, ten columns split into 4, 4 and 2, so the third tile starts at x = 8. An
    // index past the last tile answers null instead of failing.
    EXPECT_EQ(large.Item(2)->Image, picture.copy(8, 0, 2, 3));
    EXPECT_EQ(large.Item(3), nullptr);
}

TEST(LargeImage, AddBitmapStacksTiles)
{
    const QImage picture = Gradient(300, 450);
    TLargeImage large(1024);
    // Built from two corner points, a QRect includes both: rows 0 to 199 are 200 rows, and the
    // next rectangle's 200 to 449 are 250.
    large.AddBitmap(picture, QRect(QPoint(0, 0), QPoint(299, 199)));
    large.AddBitmap(picture, QRect(QPoint(0, 200), QPoint(299, 449)));
    EXPECT_EQ(QSize(large.Width(), large.Height()), QSize(300, 450));
    EXPECT_EQ(large.Item(1)->Image, picture.copy(0, 200, 300, 250));
}

TEST(LargeImage, TileRegionsAreClippedToTheSource)
{
    // The rectangle reaches to 16 and 18 in a 10 x 10 picture. Region and image must be clipped
    // alike, to 10 - 6 = 4 by 10 - 8 = 2.
    const auto item = TLargeImageItem::CreateFromBitmap(Gradient(10, 10), QRect(6, 8, 10, 10));
    EXPECT_EQ(item->Region, QRect(6, 8, 4, 2));
    EXPECT_EQ(item->Image.size(), QSize(4, 2));
}

TEST(LargeImage, TileBufferRoundTrips)
{
    QImage picture = Gradient(9, 4);
    // Nine columns at a limit of 4 make tiles of 4, 4 and 1, so this translucent pixel is the
    // bottom one of the last tile, (0, 3) there.
    picture.setPixel(8, 3, qPremultiply(qRgba(10, 20, 30, 128)));
    TLargeImage large(4);
    large.SplitFromBitmap(picture);
    QByteArray buffer;
    const qint64 size = large.SaveToBuffer(buffer, 100);
    EXPECT_EQ(size, buffer.size());
    EXPECT_EQ(size, large.ImageSize());

    qint64 dexSizes = 0;
    for (int i = 0; i < large.Count(); ++i) {
        TDibObject tile;
        tile.AssignBitmap(large.Item(i)->Image);
        dexSizes += tile.GetDEXSize(100);
    }
    EXPECT_EQ(size, 10 + 3 * 16 + dexSizes);

    // Four bytes that belong to whatever follows. Loading must stop right after the last region
    // and leave them to the next reader.
    buffer += "next";
    TByteReader in(buffer);
    TLargeImage back(4);
    ASSERT_TRUE(back.LoadFromStream(in));
    EXPECT_EQ(in.Remaining(), 4);
    EXPECT_EQ(QSize(back.Width(), back.Height()), QSize(9, 4));
    EXPECT_EQ(Regions(back), Regions(large));
    for (int i = 0; i < large.Count(); ++i)
        EXPECT_EQ(back.Item(i)->Image, large.Item(i)->Image);

    QByteArray lossy;
    large.SaveToBuffer(lossy, 60);
    EXPECT_EQ(lossy.size(), large.GetImageSize(60));
    TByteReader lossyIn(lossy);
    ASSERT_TRUE(back.LoadFromStream(lossyIn));
    // Colours may change at quality 60 and are not compared, but the alpha must come back exactly.
    EXPECT_EQ(qAlpha(back.Item(2)->Image.pixel(0, 3)), 128);
}

TEST(LargeImage, EmptyBufferKeepsTheStoredSize)
{
    QByteArray buffer;
    TByteWriter w(buffer);
    w.I32(640);
    w.I32(480);
    w.U16(0);
    TByteReader in(buffer);
    TLargeImage large(1024);
    // Gives the object tiles of its own first, so the load must drop them and replace the 3 x 3
    // size. A count of zero is a valid buffer, not a failure.
    large.SplitFromBitmap(Gradient(3, 3));
    ASSERT_TRUE(large.LoadFromStream(in));
    EXPECT_TRUE(large.IsEmpty());
    EXPECT_EQ(QSize(large.Width(), large.Height()), QSize(640, 480));
    EXPECT_EQ(TLargeImage(5).ImageSize(), 10);
}

// A 4 × 2 picture in two tiles of 2 × 2, and its tile buffer.
struct TwoTiles {
    TLargeImage large{2};
    QByteArray buffer;
    TwoTiles()
    {
        large.SplitFromBitmap(Gradient(4, 2));
        large.SaveToBuffer(buffer, 100);
    }
};

// Stored edges may be any numbers; a tile read with the farthest ones is
// written again without its width or height overflowing.
TEST(LargeImage, FarEdgesAreWrittenAgain)
{
    TwoTiles two;
    TDibObject first;
    first.AssignBitmap(two.large.Item(0)->Image);
    // The first tile's region sits behind the 10-byte head and the tile's own DEX image.
    // GetDEXSize must be asked at quality 100, as the buffer was saved, or the offset would be
    // off.
    const qsizetype region = 10 + first.GetDEXSize(100);
    QByteArray forged = two.buffer;
    // The first two edges get the lowest 32-bit number and the last two the highest. Their
    // distance is about 2^32, more than a 32-bit width can hold.
    for (int k = 0; k < 4; ++k)
        qToLittleEndian<int32_t>(k < 2 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max(),
                                 forged.data() + region + 4 * k);
    TByteReader in(forged);
    TLargeImage large(2);
    ASSERT_TRUE(large.LoadFromStream(in));
    QByteArray again;
    large.SaveToBuffer(again, 100);
    TByteReader back(again);
    TLargeImage reread(2);
    ASSERT_TRUE(reread.LoadFromStream(back));
    EXPECT_EQ(reread.Item(0)->Region, large.Item(0)->Region);
    EXPECT_GT(large.Item(0)->Region.width(), 1 << 28) << "clamped, not dropped";
}

TEST(LargeImage, AFailedTileKeepsItsRegionAndTheReadersPlace)
{
    const TwoTiles two;
    const TLargeImage& large = two.large;
    const QByteArray& good = two.buffer;

    // The same buffer with the first tile's picture bytes spoiled.
    QByteArray bytes = good;
    // Offset 10 skips the buffer's head and 24 the DEX header, so the damage starts at byte 34,
    // the first picture byte. The sizes in the DEX header stay intact, which lets the reader step
    // over the bad picture to its region.
    bytes[10 + 24] = 'X';
    bytes[10 + 25] = 'X';
    TByteReader in(bytes);
    TLargeImage back(2);
    ASSERT_TRUE(back.LoadFromStream(in));
    ASSERT_EQ(back.Count(), 2);
    EXPECT_TRUE(back.Item(0)->Image.isNull());
    EXPECT_EQ(back.Item(0)->Region, QRect(0, 0, 2, 2));
    EXPECT_EQ(back.Item(1)->Image, large.Item(1)->Image) << "the tile after it is read in its place";
    EXPECT_TRUE(in.AtEnd());
    // The load succeeded, yet LastError() is set: a caller that needs complete pictures has to
    // look at it, or at the tiles, besides the return value.
    EXPECT_TRUE(back.LastError().startsWith(u"tile 0: byte 34: the picture of")) << back.LastError().toStdString();

    QByteArray again;
    back.SaveToBuffer(again, 100);
    EXPECT_EQ(again.size(), back.ImageSize());
    TByteReader againIn(again);
    ASSERT_TRUE(back.LoadFromStream(againIn)) << "a tile without pixels is left out when written";
    EXPECT_EQ(back.Count(), 1);
}

TEST(LargeImage, BrokenBuffersReadAsNothing)
{
    const QByteArray good = TwoTiles().buffer;
    QByteArray manyTiles = good;
    // Bytes 8 and 9 are the tile count, after the two 32-bit sizes. The count is checked against
    // the bytes left before any tile is read, so the error names byte 10 and no tile number.
    manyTiles[8] = char(0xFF);
    manyTiles[9] = char(0xFF);
    QByteArray notDex = good;
    notDex[10] = 0;  // the first tile's magic

    struct Case {
        const char* name;
        QByteArray bytes;
        std::string error;
    };
    const Case cases[] = {
        {"head cut short", good.left(9), "byte 0: tile buffer head: 10 bytes wanted, 9 left"},
        {"last region cut short", good.left(good.size() - 1),
         "tile 1: byte " + std::to_string(good.size() - 4) + ": 4 bytes wanted, 3 left"},
        {"last tile without its region", good.left(good.size() - 16),
         "tile 1: byte " + std::to_string(good.size() - 16) + ": 4 bytes wanted, 0 left"},
        {"65535 tiles of at least 41 bytes", manyTiles,
         "byte 10: tile count 65535: " + std::to_string(65535 * 41) + " bytes wanted, " +
             std::to_string(good.size() - 10) + " left"},
        {"first tile no DEX image", notDex, "tile 0: byte 10: magic 0x0000de00 is no DEX image's"},
    };
    for (const Case& c : cases) {
        TLargeImage back(2);
        // Starts from a filled object, to show that a failed load leaves neither the old tiles nor
        // a half-read list behind.
        back.SplitFromBitmap(Gradient(2, 2));
        TByteReader in(c.bytes);
        EXPECT_FALSE(back.LoadFromStream(in)) << c.name;
        EXPECT_EQ(back.LastError().toStdString(), c.error) << c.name;
        EXPECT_TRUE(back.IsEmpty()) << c.name;
        EXPECT_EQ(back.Width(), 0) << c.name;
    }
}

TEST(LargeImage, PicturesFromFilesFollowOneAnother)
{
    QTemporaryDir dir;
    ASSERT_TRUE(Gradient(5, 3).save(dir.filePath("a.png")));
    ASSERT_TRUE(Gradient(4, 6).save(dir.filePath("b.png")));
    // A real file next to the folder, so the names that climb out with ".." are turned down for
    // what they are and not because nothing is there.
    ASSERT_TRUE(Gradient(7, 7).save(dir.filePath("outside.png")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("Data"));
    const QString folder = dir.filePath("Data");
    ASSERT_TRUE(QFile::rename(dir.filePath("a.png"), folder + "/a.png"));
    ASSERT_TRUE(QFile::rename(dir.filePath("b.png"), folder + "/b.png"));

    TLargeImage across(4);
    // Names that are missing or leave the folder are skipped without ending the sequence, with
    // either kind of slash, and B.PNG finds b.png whatever the case of its letters.
    across.LoadBitmapFromSequence(folder, {"a.png", "missing.png", "..\\outside.png", "B.PNG"}, false);
    // a is wider than 4: strips of 4 and 1; b fits whole. Across the axis
    // every region is the maximum long.
    EXPECT_EQ(Regions(across), (std::vector<QRect>{{0, 0, 4, 4}, {4, 0, 1, 4}, {5, 0, 4, 4}}));
    EXPECT_EQ(QSize(across.Width(), across.Height()), QSize(9, 6));

    TLargeImage down(4);
    down.LoadBitmapFromSequence(folder, {"a.png", "b.png"}, true);
    // Stacked, a's three rows fit whole, and b's six split into 4 and 2, starting at row 3. The
    // size adds the heights, 3 + 6 = 9, and takes the larger width, 5.
    EXPECT_EQ(Regions(down), (std::vector<QRect>{{0, 0, 4, 3}, {0, 3, 4, 4}, {0, 7, 4, 2}}));
    EXPECT_EQ(QSize(down.Width(), down.Height()), QSize(5, 9));

    down.UpdateItemPositions(false);
    // The positions now come from the widths of the stored images, 5, 4 and 4, so the tiles start
    // at 0, 5 and 9.
    EXPECT_EQ(Regions(down), (std::vector<QRect>{{0, 0, 5, 4}, {5, 0, 4, 4}, {9, 0, 4, 4}}));
    EXPECT_EQ(QSize(down.Width(), down.Height()), QSize(5, 9)) << "laying out again keeps the size";

    EXPECT_FALSE(down.AddBitmapFromFile(folder, u"missing.png", true));
    EXPECT_TRUE(down.LastError().startsWith(folder + "/missing.png: ")) << down.LastError().toStdString();
    EXPECT_FALSE(down.AddBitmapFromFile(folder, u"../outside.png", true));
    EXPECT_EQ(down.LastError(), u"\"../outside.png\" names no file inside its folder");
    EXPECT_EQ(down.Count(), 3);
}

TEST(LargeImage, SeedFileReads)
{
    const QByteArray bytes = test::DataFile("tiny_tiles.bin");
    TByteReader in(bytes);
    TLargeImage large(2);
    ASSERT_TRUE(large.LoadFromStream(in));
    EXPECT_EQ(large.Count(), 2);
}

}  // namespace
}  // namespace kv
