/*
 * Builds DEX images with TDibObject's own writer or by hand with TDexHead, reads them back and
 * compares pixels, alpha, frame lists, byte positions and error texts. The bytes run in a fixed
 * order: a 24-byte header, the picture block, an optional alpha block and an optional frame block.
 * HeadOf, Write and Read are the shared steps: Write saves an image and checks the reported size,
 * HeadOf splits the header into fields, and Read loads from a buffer. Error texts count bytes from
 * the start of the image being read, so many expected strings are computed from the size of the
 * picture block.
 */
#include "graphics/image/dex_frame_list.h"
#include "graphics/image/dex_samples.h"
#include "graphics/image/dib_object.h"
#include "graphics/image/picture_encoders.h"
#include "graphics/image/zlib_buffer.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::Gradient;
using test::TDexHead;

// Header fields in stored order: 4 + 4 + 4 + 2 + 4 + 4 + 1 + 1 = 24 bytes. imageBytes therefore
// starts at byte 14 and headerSize at byte 22, the positions the error texts name.
struct TDexFields {
    uint32_t magic, version, total;
    uint16_t bitDepth;
    uint32_t imageBytes, alphaBytes;
    uint8_t headerSize, frames;
};

TDexFields HeadOf(const QByteArray& dex)
{
    // Fields are read one at a time and in this order, because the stored header is packed while
    // the struct may have padding after the 16-bit bitDepth; copying the bytes over it would shift
    // what follows.
    TByteReader in(dex);
    TDexFields f{};
    f.magic = in.U32();
    f.version = in.U32();
    f.total = in.U32();
    f.bitDepth = in.U16();
    f.imageBytes = in.U32();
    f.alphaBytes = in.U32();
    f.headerSize = in.U8();
    f.frames = in.U8();
    EXPECT_TRUE(in.Ok());
    return f;
}

// Saves into an empty array, so the returned count must equal the whole array's size. Quality 100
// gives the PNG form; the lower values used here give the JPEG form.
QByteArray Write(const TDibObject& dib, int quality)
{
    QByteArray out;
    const qint64 size = dib.SaveDexToBuffer(out, quality);
    EXPECT_EQ(size, out.size());
    return out;
}

// LoadFromBuffer moves the pointer and the size it is given past the image, so both are local
// copies here. What follows the image goes unnoticed; a test that cares about the end position
// calls LoadFromBuffer itself.
bool Read(TDibObject& dib, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qint64 size = bytes.size();
    return dib.LoadFromBuffer(data, size);
}

// One pixel half transparent (alpha 128), the rest opaque.
QImage WithHalfTransparentPixel()
{
    QImage image = Gradient(2, 2);
    // The image holds premultiplied colours, so the pixel is converted first: 200, 100, 50 at
    // alpha 128 is stored as 100, 50, 25.
    image.setPixel(1, 0, qPremultiply(qRgba(200, 100, 50, 128)));
    return image;
}

TEST(DexFormat, QualityHundredIsAPngBlockThatReadsBackExactly)
{
    TDibObject dib;
    dib.AssignBitmap(WithHalfTransparentPixel());
    const QByteArray dex = Write(dib, 100);
    const TDexFields f = HeadOf(dex);
    EXPECT_EQ(f.magic, 0x0000DE0Au);
    EXPECT_EQ(f.version, 0x00030000u);
    EXPECT_EQ(f.bitDepth, 32);
    // The PNG carries its own alpha, so there is no separate alpha block even though one pixel is
    // transparent, and the total is just header plus picture.
    EXPECT_EQ(f.alphaBytes, 0u);
    EXPECT_EQ(f.headerSize, 24);
    EXPECT_EQ(f.frames, 0);
    EXPECT_EQ(f.total, 24 + f.imageBytes);
    EXPECT_EQ(qint64(f.total), dex.size());
    // GetDEXSize has to agree with what is really written, here and in the lossy form below.
    EXPECT_EQ(dib.GetDEXSize(100), dex.size());

    // Passing true makes the object keep a separate alpha plane, and AlphaAt answers from that
    // plane. Without it AlphaAt gives 255 even for a half transparent pixel; the alpha is then
    // found in Image() alone.
    TDibObject back(true);
    ASSERT_TRUE(Read(back, dex));
    EXPECT_EQ(back.Image(), dib.Image());
    EXPECT_EQ(back.Image().format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(back.AlphaAt(1, 0), 128);
    EXPECT_EQ(back.AlphaAt(0, 0), 255);
    EXPECT_FALSE(back.IsOldFormat());
}

// JPEG has no alpha, so the lossy form stores it as a block of its own, and leaves that block out
// when the picture is opaque. Reading merges the block into the picture whether or not the object
// keeps the plane.
TEST(DexFormat, LossyFormWritesAlphaOnlyWhenAPixelIsTransparent)
{
    TDibObject opaque;
    opaque.AssignBitmap(Gradient(2, 2));
    const TDexFields plain = HeadOf(Write(opaque, 80));
    EXPECT_EQ(plain.bitDepth, 24);
    EXPECT_EQ(plain.alphaBytes, 0u);

    TDibObject dib;
    dib.AssignBitmap(WithHalfTransparentPixel());
    const QByteArray dex = Write(dib, 80);
    const TDexFields f = HeadOf(dex);
    // One byte per pixel, row by row: pixel (1, 0) of a picture 2 wide is byte 0 * 2 + 1 = 1, the
    // one that holds 128.
    const uint8_t plane[4] = {255, 128, 255, 255};
    EXPECT_EQ(f.bitDepth, 24);
    // The block is zlib data, so its stored length is the compressed one, not the 4 bytes of the
    // plane.
    EXPECT_EQ(qint64(f.alphaBytes),
              ZCompressBuffer(QByteArrayView(reinterpret_cast<const char*>(plane), 4)).size());
    EXPECT_EQ(qint64(f.total), dex.size());
    EXPECT_EQ(dib.GetDEXSize(80), dex.size());
    EXPECT_FALSE(dib.HasAlphaChannel()) << "an object that keeps no plane builds one only while writing";

    TDibObject back;
    ASSERT_TRUE(Read(back, dex));
    EXPECT_EQ(qAlpha(back.Image().pixel(1, 0)), 128);
    for (QPoint p : {QPoint(0, 0), QPoint(0, 1), QPoint(1, 1)})
        EXPECT_EQ(qAlpha(back.Image().pixel(p)), 255);
    EXPECT_FALSE(back.HasAlphaChannel());

    // The same bytes read into an object that keeps its plane: now the alpha can be asked for
    // through AlphaAt as well.
    TDibObject keeping(true);
    ASSERT_TRUE(Read(keeping, dex));
    ASSERT_TRUE(keeping.HasAlphaChannel());
    EXPECT_EQ(keeping.AlphaAt(1, 0), 128);
    EXPECT_EQ(keeping.AlphaAt(0, 1), 255);

    // An object that keeps its plane writes that plane: the same bytes.
    TDibObject keepingWriter(true);
    keepingWriter.AssignBitmap(WithHalfTransparentPixel());
    EXPECT_EQ(Write(keepingWriter, 80), dex);
    EXPECT_EQ(keepingWriter.GetDEXSize(80), dex.size());
    EXPECT_TRUE(keepingWriter.HasAlphaChannel()) << "and still holds it";
}

// Full-screen pictures inflate their plane beside the JPEG decoding.
TEST(DexFormat, LargeLossyPictureKeepsItsAlpha)
{
    // Rows 100 to 199 get an alpha that runs with the column and starts again at 256; the rest of
    // the picture stays opaque. A plane shifted by a row or column would show up as wrong values.
    QImage image = Gradient(640, 480);
    for (int y = 100; y < 200; ++y)
        for (int x = 0; x < 640; ++x)
            image.setPixel(x, y, qPremultiply(qRgba(10, 200, 30, x % 256)));
    TDibObject dib;
    dib.AssignBitmap(image);
    for (bool keep : {false, true}) {
        TDibObject back(keep);
        ASSERT_TRUE(Read(back, Write(dib, 75)));
        EXPECT_EQ(back.HasAlphaChannel(), keep);
        // Row 150 lies in the transparent band. Column 300 expects 300 - 256 = 44 and column 639
        // expects 639 - 512 = 127, which covers the wrap and the last column.
        for (int x : {0, 1, 127, 300, 639})
            EXPECT_EQ(qAlpha(back.Image().pixel(x, 150)), x % 256) << x;
        EXPECT_EQ(qAlpha(back.Image().pixel(5, 5)), 255);
        if (keep) {
            EXPECT_EQ(back.AlphaAt(300, 150), 300 % 256);
        }
    }
}

TEST(DexFormat, LossyColoursSurviveCloseToTheOriginal)
{
    TDibObject dib;
    QImage flat(16, 16, QImage::Format_ARGB32_Premultiplied);
    // Premultiplied at alpha 64, the colour 40, 160, 220 is held as roughly 10, 40, 55. Those
    // small numbers are what the writer has to turn back into straight colours for the JPEG.
    flat.fill(qPremultiply(qRgba(40, 160, 220, 64)));
    dib.AssignBitmap(flat);
    TDibObject back;
    ASSERT_TRUE(Read(back, Write(dib, 95)));
    // The JPEG holds straight colours, so a faint pixel keeps its hue.
    const QRgb p = qUnpremultiply(back.Image().pixel(8, 8));
    EXPECT_EQ(qAlpha(p), 64);
    // One premultiplied step at alpha 64 is worth about 255 / 64 = 4 units of straight colour, so
    // rounding alone moves a channel a little. The tolerance of 8 covers that and the JPEG loss;
    // alpha is stored without loss and must match exactly.
    EXPECT_NEAR(qRed(p), 40, 8);
    EXPECT_NEAR(qGreen(p), 160, 8);
    EXPECT_NEAR(qBlue(p), 220, 8);
}

// The blocks our writer stores must be ordinary files to any decoder, not
// only to our reader.
TEST(DexFormat, StoredPicturesAreValidForQtsOwnReaders)
{
    TDibObject dib;
    dib.AssignBitmap(WithHalfTransparentPixel());
    for (const auto& [quality, format] : {std::pair{100, "png"}, std::pair{70, "jpeg"}}) {
        const QByteArray dex = Write(dib, quality);
        const TDexFields f = HeadOf(dex);
        // Cuts out the picture block alone, without header and alpha, so that Qt sees what a
        // standalone image file would hold.
        QByteArray picture = dex.mid(24, f.imageBytes);
        QBuffer buffer(&picture);
        QImageReader reader(&buffer);
        // The reader is given no format, so this one is detected from the block's own bytes.
        EXPECT_EQ(reader.format(), format);
        const QImage decoded = reader.read();
        ASSERT_FALSE(decoded.isNull()) << format << ": " << reader.errorString().toStdString();
        EXPECT_EQ(decoded.size(), QSize(2, 2));
        // The PNG must give back the exact pixels, alpha included. The JPEG can only show that it
        // has no alpha; the half transparent pixel of the source is described by the alpha block
        // behind it.
        if (quality == 100)
            EXPECT_EQ(decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied), dib.Image());
        else
            EXPECT_FALSE(decoded.hasAlphaChannel());
    }
}

TEST(DexFormat, FrameListTravelsWithThePicture)
{
    TDibObject dib;
    dib.AssignBitmap(Gradient(8, 4));
    TDexFrameList frames;
    frames.SetWidth(4);
    frames.SetHeight(4);
    frames.AddFrameInfo({0, 0}, {0, 0}, {4, 4}, {4, 4}, "a");
    // The arguments are position, offset, size, origin size and name. This frame is 3 wide and set
    // in by 1, so it reaches the right edge of its box of 4.
    frames.AddFrameInfo({4, 0}, {1, 0}, {3, 4}, {4, 4}, QString());
    dib.AssignFrameInfo(&frames);
    for (int quality : {100, 50}) {
        const QByteArray dex = Write(dib, quality);
        // The header byte is a flag and not a count: it is 1 although two frames are stored. The
        // count itself is in the frame block.
        EXPECT_EQ(HeadOf(dex).frames, 1);
        EXPECT_EQ(qint64(HeadOf(dex).total), dex.size());
        TDibObject back;
        ASSERT_TRUE(Read(back, dex));
        ASSERT_EQ(back.FrameCount(), 2);
        EXPECT_EQ(back.FrameWidth(), 4);
        EXPECT_EQ(back.GetFrameInfo(0)->Name, "a");
        EXPECT_EQ(back.GetFrameInfo(1)->Offset, QPoint(1, 0));
    }

    TDexFrameList empty;
    // A list without frames counts as no list: the flag goes back to 0 and the file ends right
    // after the picture.
    dib.AssignFrameInfo(&empty);
    const QByteArray dex = Write(dib, 100);
    EXPECT_EQ(HeadOf(dex).frames, 0) << "an empty list writes no block";
    EXPECT_EQ(qint64(HeadOf(dex).total), 24 + qint64(HeadOf(dex).imageBytes));
}

TEST(DexFormat, TwoImagesBackToBackReadOneAfterTheOther)
{
    TDibObject first, second;
    first.AssignBitmap(Gradient(3, 2));
    second.AssignBitmap(Gradient(5, 7));
    QByteArray bytes = Write(first, 100);
    const qint64 firstSize = bytes.size();
    bytes += Write(second, 60);

    // LoadFromBuffer is called directly here because the moved pointer and size are the point:
    // each successful read leaves them at the next image, so consecutive images can be read in a
    // loop.
    const char* data = bytes.constData();
    qint64 size = bytes.size();
    TDibObject dib;
    ASSERT_TRUE(dib.LoadFromBuffer(data, size));
    EXPECT_EQ(dib.Width(), 3);
    EXPECT_EQ(data, bytes.constData() + firstSize);
    ASSERT_TRUE(dib.LoadFromBuffer(data, size));
    EXPECT_EQ(QSize(dib.Width(), dib.Height()), QSize(5, 7));
    EXPECT_EQ(size, 0);
    // Nothing is left now, so the read fails, and it also drops the 5 by 7 picture loaded before.
    // The text says byte 0 because positions start again with each image.
    EXPECT_FALSE(dib.LoadFromBuffer(data, size));
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_EQ(dib.LastError(), u"byte 0: DEX header: 24 bytes wanted, 0 left");
}

// Each row must fail with its exact text, leave the object empty and leave the caller's pointer
// where it was.
TEST(DexFormat, BrokenHeadersAndSizesReadAsNothing)
{
    TDibObject source;
    source.AssignBitmap(Gradient(4, 4));
    const QByteArray png = BitmapToPNGStream(source.Image());
    const QByteArray good = TDexHead{}.Bytes(png);
    // A head left at its defaults gives a readable image, as the end of the test confirms, so each
    // variant is wrong just in the fields set here.
    TDexHead wrongMagic, shortHead, noImage, imageTooLong, alphaTooLong, framesMissing, huge;
    wrongMagic.magic = 0x0000DE0B;
    shortHead.headerSize = 23;
    noImage.imageBytes = 0;
    imageTooLong.imageBytes = png.size() + 1;
    alphaTooLong.alphaBytes = 1;
    framesMissing.frames = 1;
    // The two sizes add up to 8589934590, which does not fit in 32 bits; a 32-bit sum would wrap
    // to 4294967294. The expected text holds the full sum, so the addition must be done in 64
    // bits.
    huge.imageBytes = 0xFFFFFFFF;
    huge.alphaBytes = 0xFFFFFFFF;
    QByteArray cutEntries;
    {
        TByteWriter w(cutEntries);
        // A frame block head takes 4 + 4 + 4 + 2 + 4 + 2 = 20 bytes: magic, box width, box height,
        // head size, block size and frame count. It announces two entries of 34 bytes, 68 in all,
        // but 34 + 10 = 44 follow.
        w.U32(TDexFrameList::BlockMagic);
        w.I32(4);
        w.I32(4);
        w.U16(TDexFrameList::HeadSize);
        w.U32(20 + 2 * 34);
        w.U16(2);
        w.Zeros(34 + 10);  // the second entry cut short
    }
    // With no alpha block, the frame block starts right behind the picture. Errors found after its
    // head lie another 20 bytes on.
    const qint64 afterPicture = 24 + png.size();

    struct Case {
        const char* name;
        QByteArray bytes;
        QString error;  // as LastError() gives it
    };
    const Case cases[] = {
        {"empty", {}, u"byte 0: DEX header: 24 bytes wanted, 0 left"_qs},
        {"header cut at 23 bytes", good.left(23), u"byte 0: DEX header: 24 bytes wanted, 23 left"_qs},
        {"picture cut short", good.left(good.size() - 1),
         QStringLiteral("byte 24: image blocks of %1 + 0 bytes: %1 bytes wanted, %2 left")
             .arg(png.size())
             .arg(png.size() - 1)},
        {"magic 0x0000DE0B", wrongMagic.Bytes(png), u"byte 0: magic 0x0000de0b is no DEX image's"_qs},
        {"header size 23", shortHead.Bytes(png), u"byte 22: header size 23, not 24"_qs},
        {"image bytes 0", noImage.Bytes(png), u"byte 14: image bytes 0"_qs},
        {"image bytes one past the end", imageTooLong.Bytes(png),
         QStringLiteral("byte 24: image blocks of %1 + 0 bytes: %1 bytes wanted, %2 left")
             .arg(png.size() + 1)
             .arg(png.size())},
        {"alpha bytes past the end", alphaTooLong.Bytes(png),
         QStringLiteral("byte 24: image blocks of %1 + 1 bytes: %2 bytes wanted, %1 left")
             .arg(png.size())
             .arg(png.size() + 1)},
        {"sizes of 4 GiB each", huge.Bytes(png),
         QStringLiteral("byte 24: image blocks of 4294967295 + 4294967295 bytes: 8589934590 bytes wanted, %1 left")
             .arg(png.size())},
        {"frames flagged, no block", framesMissing.Bytes(png),
         QStringLiteral("byte %1: frame block head: 20 bytes wanted, 0 left").arg(afterPicture)},
        {"frames flagged, entries cut short", framesMissing.Bytes(png, {}, cutEntries),
         QStringLiteral("byte %1: frame count 2: 68 bytes wanted, 44 left").arg(afterPicture + 20)},
        {"picture bytes that are no picture", TDexHead{}.Bytes(QByteArray(40, 'x')),
         u"byte 24: the picture of 40 bytes does not decode"_qs},
        {"JPEG form of PNG-less garbage",
         [] {
             // The block opens with the JPEG start bytes and goes on as text, 4 + 7 = 11 bytes.
             // The alpha block behind it is well-formed zlib data, yet the picture's failure
             // decides the result.
             TDexHead h;
             h.bitDepth = 24;
             return h.Bytes(QByteArray("\xFF\xD8\xFF\xE0garbage", 11), ZCompressBuffer("\x01\x02"));
         }(),
         u"byte 24: the picture of 11 bytes does not decode"_qs},
    };
    for (const Case& c : cases) {
        TDibObject dib(true);
        dib.AssignBitmap(Gradient(2, 2));  // a failed read leaves nothing of this behind
        const char* data = c.bytes.constData();
        qint64 size = c.bytes.size();
        EXPECT_FALSE(dib.LoadFromBuffer(data, size)) << c.name;
        EXPECT_EQ(dib.LastError().toStdString(), c.error.toStdString()) << c.name;
        EXPECT_TRUE(dib.IsEmpty()) << c.name;
        EXPECT_EQ(dib.Width(), 0) << c.name;
        EXPECT_FALSE(dib.HasAlphaChannel()) << c.name;
        // This holds even for the rows whose sizes fit and where just the decoding fails.
        // LoadFromReader differs: there the position moves behind the broken image.
        EXPECT_EQ(data, c.bytes.constData()) << c.name << ": the buffer did not move";
    }
    TDibObject dib;
    EXPECT_TRUE(Read(dib, good)) << "the table's base case reads";
    EXPECT_TRUE(dib.LastError().isEmpty());
}

TEST(DexFormat, ARefusedHeaderIsConsumedFromAStream)
{
    TDibObject source;
    source.AssignBitmap(Gradient(2, 2));
    TDexHead wrongMagic;
    wrongMagic.magic = 0x12345678;
    // Four bytes in front put the image at stream position 4, which tells the two ways of counting
    // apart: the stream ends at 4 + 24 = 28, while the error still speaks of byte 0.
    QByteArray bytes = "lead" + wrongMagic.Bytes(BitmapToPNGStream(source.Image()));
    QBuffer stream(&bytes);
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    ASSERT_TRUE(stream.seek(4));
    TDibObject dib;
    EXPECT_FALSE(dib.LoadFromStream(stream));
    EXPECT_EQ(stream.pos(), 4 + 24) << "the 24 header bytes are read";
    EXPECT_EQ(dib.LastError().toStdString(), "byte 0: magic 0x12345678 is no DEX image's")
        << "counted from the image's start";

    // A buffer stays where it was.
    const char* data = bytes.constData() + 4;
    qint64 size = bytes.size() - 4;
    EXPECT_FALSE(dib.LoadFromBuffer(data, size));
    EXPECT_EQ(data, bytes.constData() + 4);
}

// A bad frame block head is not a failed image: the read returns true with the picture and no
// frames, goes on right behind the 20-byte head and leaves the reason in LastError.
TEST(DexFormat, AFrameBlockWithAWrongHeadIsAnEmptyFrameList)
{
    TDibObject source;
    source.AssignBitmap(Gradient(6, 2));
    const QByteArray png = BitmapToPNGStream(source.Image());
    TDexHead flagged;
    flagged.frames = 1;
    struct Case {
        const char* name;
        qsizetype at;
        char value;
        QString error;
    };
    const Case cases[] = {
        {"wrong magic", 0, 0x11,
         QStringLiteral("byte %1: frame block magic 0x00defd11 is not 0x00DEFDEF").arg(24 + png.size())},
        {"head size 19", 12, 19,
         QStringLiteral("byte %1: frame block head size 19, not 20").arg(24 + png.size() + 12)},
    };
    for (const Case& c : cases) {
        TDexFrameList frames;
        frames.SetWidth(3);
        frames.SetHeight(2);
        frames.AddFrameInfo({0, 0}, {0, 0}, {3, 2}, {3, 2}, "a");
        QByteArray block;
        TByteWriter w(block);
        frames.SaveToStream(w);
        // Overwrites one byte. Numbers are stored low byte first, so 0x11 at byte 0 turns
        // 0x00DEFDEF into 0x00DEFD11, and 19 at byte 12 replaces the head size of 20.
        block[c.at] = c.value;
        TDibObject next;
        next.AssignBitmap(Gradient(1, 5));
        QByteArray after;
        next.SaveDexToBuffer(after, 100);
        // The next image lies right after the head, where the reader goes on.
        const QByteArray bytes = flagged.Bytes(png, {}, block.left(20)) + after;

        TByteReader in(bytes);
        TDibObject dib;
        ASSERT_TRUE(dib.LoadFromReader(in)) << c.name << ": the picture before the block is kept";
        EXPECT_EQ(dib.Width(), 6) << c.name;
        EXPECT_EQ(dib.FrameCount(), 0) << c.name;
        // The width falls back to the picture's 6; the 3 stored in the refused block is not taken
        // over.
        EXPECT_EQ(dib.FrameWidth(), 6) << c.name << ": a picture without frames";
        // The text is set although the read returned true, so a caller who needs the frames has to
        // look at LastError as well.
        EXPECT_EQ(dib.LastError().toStdString(), c.error.toStdString()) << c.name;
        EXPECT_TRUE(in.Ok()) << c.name;
        EXPECT_EQ(in.Pos(), 24 + png.size() + 20) << c.name;
        // Reading again from the same reader finds the 1 by 5 image, which shows that the position
        // after the refused head is usable.
        ASSERT_TRUE(dib.LoadFromReader(in)) << c.name;
        EXPECT_EQ(dib.Height(), 5) << c.name;
    }
}

TEST(DexFormat, APictureThatFailsLeavesTheReaderAfterIt)
{
    // The sizes are whole, so whoever reads around the image keeps its place.
    const QByteArray broken = TDexHead{}.Bytes(QByteArray(10, 'x'));
    TDibObject good;
    good.AssignBitmap(Gradient(2, 3));
    const QByteArray bytes = broken + Write(good, 100);
    TByteReader in(bytes);
    TDibObject dib;
    EXPECT_FALSE(dib.LoadFromReader(in));
    EXPECT_EQ(dib.LastError(), u"byte 24: the picture of 10 bytes does not decode");
    // The reader stands behind header and picture, 24 + 10 = 34 bytes, and still reports Ok: a
    // picture that does not decode is the image's error, not the reader's.
    EXPECT_EQ(in.Pos(), broken.size());
    EXPECT_TRUE(in.Ok());
    EXPECT_TRUE(dib.LoadFromReader(in));
    EXPECT_EQ(dib.Height(), 3);
}

TEST(DexFormat, AlphaPlaneThatDoesNotFitLeavesThePictureOpaque)
{
    TDibObject source;
    source.AssignBitmap(Gradient(2, 2));
    const QByteArray jpeg = BitmapToJPEGStream(source.Image(), 90);
    TDexHead head;
    head.bitDepth = 24;
    // A 2 by 2 picture needs 4 alpha bytes. The planes inflate to 3 bytes, to 5 bytes, and not at
    // all.
    const QByteArray planes[] = {ZCompressBuffer("\x80\x80\x80"), ZCompressBuffer("\x80\x80\x80\x80\x80"),
                                 QByteArray("not zlib")};
    for (const QByteArray& plane : planes) {
        TDibObject dib(true);
        // The read succeeds all the same, because the plane is optional. Had part of one been
        // used, pixel (0, 0) would show alpha 128 instead of 255.
        ASSERT_TRUE(Read(dib, head.Bytes(jpeg, plane)));
        EXPECT_FALSE(dib.HasAlphaChannel());
        EXPECT_EQ(qAlpha(dib.Image().pixel(0, 0)), 255);
    }
}

// Versions before 3.0 store the picture and its alpha as packed bitmaps instead of PNG or JPEG.
// Reading one sets IsOldFormat and must give the same premultiplied pixels.
TEST(DexFormat, OlderVersionsHoldPackedBitmaps)
{
    const QImage picture = Gradient(3, 2);
    const std::vector<uint8_t> alphas = {255, 128, 0, 255, 255, 64};
    const QByteArray dib = test::PackedDib(picture);
    const QByteArray alpha = test::PackedAlphaDib(3, 2, alphas);
    struct Case {
        const char* name;
        uint32_t version;
        QByteArray image, alpha;
    };
    // The high half of the version is the major number and the low half the minor one. Of these,
    // 2.0 alone compresses its blocks, so the major number is not enough to choose: 2.1 is raw
    // again.
    const Case cases[] = {
        {"1.0, raw blocks", 0x00010000, dib, alpha},
        {"2.0, zlib blocks", 0x00020000, ZCompressBuffer(dib), ZCompressBuffer(alpha)},
        {"2.1, raw blocks", 0x00020001, dib, alpha},
    };
    for (const Case& c : cases) {
        TDexHead head;
        head.version = c.version;
        head.bitDepth = 24;
        TDibObject read(true);
        ASSERT_TRUE(Read(read, head.Bytes(c.image, c.alpha))) << c.name;
        EXPECT_TRUE(read.IsOldFormat()) << c.name;
        ASSERT_EQ(QSize(read.Width(), read.Height()), QSize(3, 2)) << c.name;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                // Row by row again: x 2, y 1 is index 1 * 3 + 2 = 5, alpha 64.
                const uint8_t a = alphas[size_t(y * 3 + x)];
                EXPECT_EQ(read.AlphaAt(x, y), a) << c.name << " at " << x << "," << y;
                // Swaps the source pixel's alpha for the stored one, then premultiplies. Pixel (2,
                // 0) has alpha 0 and so must come back as 0 in every channel.
                const QRgb expected = qPremultiply((picture.pixel(x, y) & 0xFFFFFF) | (QRgb(a) << 24));
                EXPECT_EQ(read.Image().pixel(x, y), expected) << c.name << " at " << x << "," << y;
            }
        // Written back, an old picture becomes a current one.
        TDibObject again;
        // Saved at quality 100, the PNG form, so the two pictures can be compared exactly.
        ASSERT_TRUE(Read(again, [&] {
            QByteArray out;
            read.SaveDexToBuffer(out, 100);
            return out;
        }()));
        EXPECT_FALSE(again.IsOldFormat());
        EXPECT_EQ(again.Image(), read.Image());
    }

    TDexHead zipped;
    zipped.version = 0x00020000;
    TDibObject read;
    EXPECT_FALSE(Read(read, zipped.Bytes(dib))) << "at 2.0 a raw block does not inflate";
    EXPECT_EQ(read.LastError(), u"byte 24: the bitmap block of a version 2.0 image does not inflate");
    TDexHead raw;
    raw.version = 0x00010000;
    // 30 bytes end inside the 40-byte bitmap header, so there are no dimensions to trust and the
    // whole read fails.
    EXPECT_FALSE(Read(read, raw.Bytes(dib.left(30)))) << "a bitmap header cut short";
    EXPECT_EQ(read.LastError(), u"byte 24: the packed bitmap of an old image does not decode");
    EXPECT_TRUE(Read(read, raw.Bytes(dib, test::PackedAlphaDib(2, 2, {1, 2, 3, 4}))));
    EXPECT_EQ(read.AlphaAt(0, 0), 255) << "an alpha bitmap of another size is left out";
}

TEST(DexFormat, AssignDibDecodesAPackedBitmap)
{
    const QByteArray dib = test::PackedDib(Gradient(5, 3));
    TDibObject image;
    ASSERT_TRUE(image.AssignDib(dib.constData(), dib.size()));
    EXPECT_EQ(image.Image(), Gradient(5, 3));
    // 39 bytes are one short of a bitmap header. The failure also clears the picture assigned just
    // before.
    EXPECT_FALSE(image.AssignDib(dib.constData(), 39));
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(image.LastError(), u"the packed bitmap of 39 bytes does not decode");
    EXPECT_FALSE(image.AssignDib(nullptr, 10));
    EXPECT_EQ(image.LastError(), u"the packed bitmap of 10 bytes does not decode");
}

// Names that come from data are resolved below the given folder, and one that leads out of it is
// refused for reading and writing alike.
TEST(DexFormat, FileNamesFromDataStayInsideTheirFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"Data"_qs));
    const QString data = dir.filePath("Data");
    TDibObject dib;
    dib.AssignBitmap(Gradient(2, 2));
    // Real files are put one level above the data folder, so a refusal below comes from the name
    // and not from a missing file.
    ASSERT_TRUE(dib.SaveToDexFile(dir.path(), u"outside.dex", 100));
    ASSERT_TRUE(dib.Image().save(dir.filePath("outside.png")));
    // The name steps into a folder and out again, which ends inside the data folder and is
    // therefore accepted. What counts is where the path ends, not whether it contains "..".
    ASSERT_TRUE(dib.SaveToDexFile(data, u"Pictures\\..\\inside.dex", 100)) << "\"\\\" separates folders";

    TDibObject back;
    EXPECT_TRUE(back.LoadFromDEXFile(data, u"INSIDE.dex"));
    for (const char16_t* name : {u"..\\outside.dex", u"../outside.dex", u"/etc/passwd"}) {
        const QString text = QString::fromUtf16(name);
        EXPECT_FALSE(back.LoadFromDEXFile(data, text)) << text.toStdString();
        EXPECT_EQ(back.LastError(), u'"' + text + u"\" names no file inside its folder"_qs);
        // CreateFromFile has no error result: it hands back an object that is empty, so callers
        // test IsEmpty.
        EXPECT_TRUE(TDibObject::CreateFromFile(data, text, false)->IsEmpty()) << text.toStdString();
        EXPECT_FALSE(dib.SaveToDexFile(data, text, 100)) << text.toStdString();
    }
    EXPECT_FALSE(back.LoadFromFile(data, u"..\\outside.png"));
    EXPECT_EQ(back.LastError(), u"\"..\\outside.png\" names no file inside its folder");
}

// Runs one picture through named files and through a stream, and checks that a failed load names
// the file in its error.
TEST(DexFormat, FilesAndStreams)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    TDibObject dib;
    dib.AssignBitmap(WithHalfTransparentPixel());
    ASSERT_TRUE(dib.SaveToDexFile(folder, u"picture.DEX", 100));

    TDibObject back;
    EXPECT_TRUE(back.LoadFromDEXFile(folder, u"picture.DEX"));
    EXPECT_EQ(back.Image(), dib.Image());
    EXPECT_EQ(TDibObject::CreateFromFile(folder, u"picture.DEX", false)->Image(), dib.Image())
        << "the extension in any case";
    EXPECT_FALSE(back.LoadFromDEXFile(folder, u"missing.dex"));
    EXPECT_EQ(back.LastError(), u"cannot open "_qs + dir.filePath("missing.dex"));

    // The reading's own result, not a blanket success.
    QFile junk(dir.filePath("junk.dex"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(100, 'j'));
    // Closing writes out the buffered bytes; the load below opens the file by name and needs them
    // on disk.
    junk.close();
    EXPECT_FALSE(back.LoadFromDEXFile(folder, u"junk.dex"));
    EXPECT_TRUE(back.IsEmpty());
    // The letter j is 0x6a, so four of them read as magic 0x6a6a6a6a. A load by file name puts the
    // file's path in front of the byte position.
    EXPECT_EQ(back.LastError(), junk.fileName() + u": byte 0: magic 0x6a6a6a6a is no DEX image's"_qs);

    ASSERT_TRUE(dib.Image().save(dir.filePath("picture.png")));
    EXPECT_EQ(TDibObject::CreateFromFile(folder, u"picture.png", false)->Image(), dib.Image());
    EXPECT_TRUE(TDibObject::CreateFromFile(folder, u"a.dex", false)->IsEmpty());
    EXPECT_TRUE(back.LoadFromFile(folder, u"PICTURE.PNG")) << "names from data are matched without regard to case";
    EXPECT_FALSE(back.LoadFromFile(folder, u"junk.dex"));
    EXPECT_TRUE(back.LastError().startsWith(junk.fileName() + u": "_qs)) << back.LastError().toStdString();

    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    const qint64 written = dib.SaveDibExToStream(stream, 30);
    EXPECT_EQ(written, stream.size());
    // Bytes behind the image show that the reader stops at the image's end and does not run on to
    // the end of the stream.
    stream.write("after");
    stream.seek(0);
    ASSERT_TRUE(back.LoadFromStream(stream));
    EXPECT_EQ(stream.pos(), written) << "the stream stands right behind the image";
    EXPECT_EQ(back.AlphaAt(1, 0), 255) << "no plane kept";
    EXPECT_EQ(qAlpha(back.Image().pixel(1, 0)), 128);
}

TEST(DexFormat, NothingToWriteGivesZero)
{
    // An empty object writes no header either: both forms return 0 and leave the array untouched,
    // and GetDEXSize agrees.
    TDibObject empty;
    QByteArray out;
    EXPECT_EQ(empty.SaveDexToBuffer(out, 100), 0);
    EXPECT_EQ(empty.SaveDexToBuffer(out, 50), 0);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(empty.GetDEXSize(100), 0);

    QBuffer readOnly;
    // A buffer opened for reading refuses writes, so the result is 0 even though the picture
    // itself could be saved.
    readOnly.open(QIODevice::ReadOnly);
    TDibObject dib;
    dib.AssignBitmap(Gradient(2, 2));
    EXPECT_EQ(dib.SaveDibExToStream(readOnly, 100), 0) << "a failed write reports 0";
}

// The small files that seed the fuzzers are real images of our own writer.
TEST(DexFormat, SeedFilesRead)
{
    // One object takes the three files in turn, each load replacing the last. Between them they
    // cover a frame list, a transparent pixel and an old version.
    TDibObject dib;
    ASSERT_TRUE(Read(dib, test::DataFile("tiny.dex")));
    EXPECT_GT(dib.FrameCount(), 0);
    ASSERT_TRUE(Read(dib, test::DataFile("tiny_lossy.dex")));
    EXPECT_LT(qAlpha(dib.Image().pixel(0, 0)), 255);
    ASSERT_TRUE(Read(dib, test::DataFile("tiny_old.dex")));
    EXPECT_TRUE(dib.IsOldFormat());
}

}  // namespace
}  // namespace kv
