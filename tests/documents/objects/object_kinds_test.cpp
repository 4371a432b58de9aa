/*
 * Takes the object kinds one by one through writing, reading, copying and drawing, then tests the
 * picture holder TYolImage by itself. A stored object is a 200-byte record, whose oiSize counts
 * the kind data behind it, followed by that data. ReadBack sends such bytes through the document's
 * object list, which picks the class from the record's style. Broken input must give no object,
 * and the reader then holds the reason and the position. The drawing tests paint on a small canvas
 * and look at single pixels.
 */
#include "canvas/equation/equation.h"
#include "documents/model/record_io.h"
#include "documents/objects/caption_object.h"
#include "documents/objects/drawing_obj.h"
#include "documents/objects/equation_obj.h"
#include "documents/objects/image_obj.h"
#include "documents/objects/object_fixture.h"
#include "documents/objects/sound_object.h"
#include "documents/objects/text_object.h"
#include "graphics/image/dib_object.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <functional>

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::NewDocument;
using test::ObjectBytes;

// Reads one stored object through the document's list.
std::unique_ptr<TObjectItem> ReadBack(TEditorInfo& info, const QByteArray& bytes)
{
    TByteReader in(bytes);
    // A complete object must use up its bytes exactly; a remainder would shift every object stored
    // after it.
    auto object = info.eiObjects->ReadObject(in);
    EXPECT_TRUE(in.Ok()) << in.Error().toStdString();
    EXPECT_TRUE(in.AtEnd());
    return object;
}

QByteArray PngOf(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

TEST(ObjectKinds, EveryKindWritesWhatItCountsAndReadsBackOfItsOwnKind)
{
    const auto doc = NewDocument();
    TEditorInfo& info = *doc;
    TCaptionInfo caption;
    caption.ciText = u'Ấ';
    caption.ciFormat = test::FaceFormat(u"Arial", 40);
    TTextInfo box;
    box.tiFormat = test::FaceFormat(u"Arial");
    box.tiFrame = 3;
    TDrawingInfo shape;
    shape.diStyle = 2;
    shape.diFill = true;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<TObjectItem>()> make;
        uint16_t kind;
        uint32_t size;  // 0: not fixed
    };
    // A text box is 200 + 100 bytes when empty. Text adds 2 bytes per character and 4 more at its
    // end, so 126 characters take 252 + 4 = 256. The sound's 208 is the record and its 8 data
    // bytes.
    const Case cases[] = {
        {"picture", [&] { return std::make_unique<TImageObj>(info, 1, TObjectInfo{}, test::Filled(30, 20)); },
         okPicture, 0},
        {"sound", [&] { return std::make_unique<TSoundObject>(info, 2, TObjectInfo{}, QByteArray("RIFFdata")); },
         okSound, 208},
        {"caption", [&] { return std::make_unique<TCaptionObject>(info, 3, TObjectInfo{}, caption); }, okCaption,
         291},
        {"text box of 126 characters",
         [&] { return std::make_unique<TTextObject>(info, 4, TObjectInfo{}, box, QString(126, u'ư')); }, okTextBox,
         200 + 100 + 256},
        {"empty text box", [&] { return std::make_unique<TTextObject>(info, 5, TObjectInfo{}, box, QString()); },
         okTextBox, 300},
        {"drawing",
         [&] {
             return std::make_unique<TDrawingObj>(info, 6, TRect{50, 80, 10, 20}, shape, TObjectInfo{});
         },
         okDrawing, 221},
        {"equation",
         [&] { return std::make_unique<TFEEquationObj>(info, 7, std::make_unique<TEquation>(), TFontID{}); },
         okEquation, 0},
        {"equation without one", [&] { return std::make_unique<TFEEquationObj>(info, 8, nullptr, TFontID{}); },
         okEquation, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto object = c.make();
        // The size is asked for before writing, since a caller may rely on it for the space or the
        // header it writes first.
        const uint32_t counted = object->GetDataSize();
        const QByteArray bytes = ObjectBytes(*object);
        EXPECT_EQ(uint32_t(bytes.size()), counted);
        if (c.size != 0) {
            EXPECT_EQ(counted, c.size);
        }
        // The record's own 200 bytes are not part of oiSize.
        EXPECT_EQ(object->ObjectInfo().oiSize, counted - 200);
        const auto back = ReadBack(info, bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Kind(), c.kind);
        EXPECT_EQ(back->ID(), object->ID());
        // Equal bytes on a second write show that reading lost nothing and that writing does not
        // depend on how the object was made.
        EXPECT_EQ(ObjectBytes(*back), bytes);
        // A copy is of the source's own kind.
        const auto copy = object->InitFrom(info, 99);
        EXPECT_EQ(copy->Kind(), c.kind);
        EXPECT_EQ(copy->ID(), 99);
        const TObjectItem &copied = *copy, &source = *object;
        // typeid on a reference to a polymorphic type gives the dynamic type, so a copy of the
        // right Kind() but of another class would be caught.
        EXPECT_EQ(typeid(copied), typeid(source));
    }
}

TEST(ObjectKinds, TextBoxKeepsItsVietnameseText)
{
    const auto doc = NewDocument();
    const QString text = QStringLiteral("Tính nhẩm: 25 × 4 = ?");
    TTextObject box(*doc, 1, TObjectInfo{}, TTextInfo{}, text);
    const auto back = ReadBack(*doc, ObjectBytes(box));
    // The cast relies on the stored style having selected TTextObject.
    EXPECT_EQ(static_cast<TTextObject&>(*back).Text(), text);
}

TEST(ObjectKinds, ACaptionOfAForgedHeightIsDrawnAtTheLargestGlyph)
{
    const auto doc = NewDocument();
    TCaptionInfo props;
    props.ciText = u'W';
    // The height comes from stored data and sets how large a bitmap is made, so it is held to a
    // limit before the glyph is drawn. The lower bound of 1000 shows that the glyph is still drawn
    // large and not dropped.
    props.ciFormat = test::FaceFormat(u"Arial", 32767);
    const TCaptionObject caption(*doc, 1, TObjectInfo{}, props);
    EXPECT_LE(caption.Bitmap().height(), 2048);
    EXPECT_GT(caption.Bitmap().height(), 1000);
}

TEST(ObjectKinds, ADrawingFromARectangleDrawnBackwards)
{
    const auto doc = NewDocument();
    // The start (50, 80) lies right of and below the end (10, 20). The size is taken without sign,
    // 40 × 60, while diDirection keeps the signs so that a line still runs the way it was drawn.
    TDrawingObj d(*doc, 1, TRect{50, 80, 10, 20}, TDrawingInfo{}, TObjectInfo{});
    EXPECT_EQ(d.ObjectInfo().oiWidth, 40);
    EXPECT_EQ(d.ObjectInfo().oiHeight, 60);
    EXPECT_EQ(d.Attributes().diDirection, QPoint(-40, -60));
    // The left edge at 10 pixels becomes a margin of 10 × 72 / 96 = 7.5 points.
    EXPECT_DOUBLE_EQ(d.ObjectInfo().oiMargins.omLeft, 7.5);
}

TEST(ObjectKinds, APngPictureOfAnOlderCodeIsWrittenBackAsDex)
{
    const auto doc = NewDocument();
    const QByteArray png = PngOf(test::Filled(12, 8, Qt::blue));
    TObjectInfo record;
    record.oiStyle = okOldPicture;
    // The record is written by hand because an object's own writing would already turn the PNG
    // into DEX.
    record.oiSize = uint32_t(png.size());
    QByteArray stored;
    TByteWriter out(stored);
    WriteRecord(out, record);
    out.Bytes(png);
    const auto back = ReadBack(*doc, stored);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Kind(), okOldPicture);
    EXPECT_EQ(back->ObjectInfo().oiWidth, 12);
    // The count must be that of the DEX data to be written, not of the PNG that was read.
    const uint32_t counted = back->GetDataSize();
    const QByteArray written = ObjectBytes(*back);
    EXPECT_EQ(uint32_t(written.size()), counted);
    // The kind data starts at 200, and these are the first bytes of a DEX block.
    EXPECT_EQ(written.mid(200, 4), QByteArray("\x0A\xDE\x00\x00", 4));
    // Only the data changes its form; the older style code stays in the record.
    EXPECT_EQ(back->ObjectInfo().oiStyle, okOldPicture);
}

TEST(ObjectKinds, PicturesWithoutDataOrLinked)
{
    const auto doc = NewDocument();
    TObjectInfo linked;
    linked.oiLink = true;
    TImageObj a(*doc, 1, linked, QByteArrayView());  // the base document has nothing to give
    // A linked picture that gets no data takes the placeholder width of 10.
    EXPECT_EQ(a.ObjectInfo().oiWidth, 10);
    TImageObj b(*doc, 2, linked, test::Filled(30, 30));
    // The picture in memory belongs to the host's data, so a linked object leaves it out and
    // writes oiSize 0.
    const QByteArray bytes = ObjectBytes(b);
    EXPECT_EQ(bytes.size(), 200);
    EXPECT_EQ(b.ObjectInfo().oiSize, 0u);
    TImageObj c(*doc, 3, TObjectInfo{}, QByteArrayView("no picture at all"));
    // Unreadable data that is not linked gives width 0 in the record; layout asks GetDataWidth,
    // which still answers 5.
    EXPECT_EQ(c.ObjectInfo().oiWidth, 0);
    EXPECT_EQ(c.GetDataWidth(), 5);
}

TEST(ObjectKinds, ASoundObjectOpensOnAClick)
{
    const auto doc = NewDocument();
    TSoundObject withData(*doc, 1, TObjectInfo{}, QByteArray("wave"));
    EXPECT_EQ(withData.ObjectInfo().oiWidth, 28);
    // A sound is shown at a fixed size, so Fit leaves it alone.
    withData.Fit(5, 5);
    EXPECT_EQ(withData.ObjectInfo().oiWidth, 28);
    withData.OnClick(0, 0);
    EXPECT_TRUE(withData.IsOpen);
    // With data of its own a further click keeps the sound open, and Reset closes it. Without
    // data, as for hostSound below, each click switches between open and closed.
    withData.OnClick(0, 0);
    EXPECT_TRUE(withData.IsOpen);
    EXPECT_EQ(withData.ObjectInfo().oiAction, 1);
    withData.Reset();
    EXPECT_FALSE(withData.IsOpen);
    TSoundObject hostSound(*doc, 2, TObjectInfo{}, QByteArray());
    hostSound.OnClick(0, 0);
    EXPECT_TRUE(hostSound.IsOpen);
    hostSound.OnClick(0, 0);
    EXPECT_FALSE(hostSound.IsOpen);
    // An inactive object ignores the click, so the closed state stays.
    hostSound.SetActive(false);
    hostSound.OnClick(0, 0);
    EXPECT_FALSE(hostSound.IsOpen);
}

// Kind data that is cut short or claims more than its record holds fails
// with the reason and the byte; nothing reads past the record.
TEST(ObjectKinds, BrokenKindDataFailsWithItsReason)
{
    const auto doc = NewDocument();
    TTextObject box(*doc, 1, TObjectInfo{}, TTextInfo{}, QStringLiteral("abc"));
    const QByteArray good = ObjectBytes(box);
    QByteArray forgedCount = good;  // the text's count says more than the record holds
    // The text's byte count lies at 296, after the record and 96 bytes of attributes. 0x40 claims
    // 64 bytes where the record has 10.
    forgedCount[296] = char(0x40);
    QByteArray noNul = good;  // the text runs to the record's end
    // Dropping the last 4 bytes leaves 306, with "abc" from 300 to 306 as the final bytes. oiSize
    // at offset 136 and the text count must be lowered to match, or the case would fail for being
    // cut and not test the NUL.
    noNul.chop(4);
    noNul[136] = char(100 + 6);
    noNul[296] = char(6);
    TObjectInfo caption;
    caption.oiStyle = okCaption;
    // A caption's attributes take 91 bytes, as its stored size of 291 shows, so 10 cannot hold
    // them.
    caption.oiSize = 10;
    QByteArray shortCaption;
    TByteWriter out(shortCaption);
    WriteRecord(out, caption);
    out.Zeros(10);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;  // empty: reads
    };
    // The forged count gets 300 more bytes after it: they are there to be read but belong to no
    // record, so the limit must come from oiSize and not from the end of the input.
    const Case cases[] = {
        {"record cut", good.left(150), "bytes wanted"},
        {"kind data cut", good.left(250), "object of kind 9"},
        {"text count past its record", forgedCount + QByteArray(300, 'x'), "text box text"},
        {"caption shorter than its attributes", shortCaption, "kind 6"},
        {"text without its NUL", noNul, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TByteReader in(c.bytes);
        const auto object = doc->eiObjects->ReadObject(in);
        // An empty reason marks the case that has to read, so it leaves the loop before the checks
        // for failure.
        if (*c.reason == 0) {
            ASSERT_TRUE(object);
            EXPECT_EQ(static_cast<TTextObject&>(*object).Text(), QStringLiteral("abc"));
            continue;
        }
        EXPECT_FALSE(object);
        EXPECT_FALSE(in.Ok());
        EXPECT_TRUE(in.Error().contains(QString::fromUtf8(c.reason))) << in.Error().toStdString();
        // A position past the input would mean that the reader had moved on before it checked.
        EXPECT_LE(in.FailPos(), c.bytes.size());
    }
}

TEST(YolImage, DecodesDexAndOtherPictures)
{
    TYolImage image;
    QByteArray dex;
    TDibObject dib;
    dib.AssignBitmap(test::Filled(5, 4));
    dib.SaveDexToBuffer(dex, 100);
    image.SetImageData(dex);
    EXPECT_EQ(image.Width(), 5);
    // Too short to be a DEX block, and no other picture either.
    image.SetImageData(dex.left(24));
    EXPECT_TRUE(image.Empty());
    image.SetImageData(PngOf(test::Filled(7, 3)));
    EXPECT_EQ(image.Width(), 7);
}

TEST(YolImage, AStreamGivesNoMoreThanItHolds)
{
    QByteArray bytes = PngOf(test::Filled(6, 2));
    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    TYolImage image;
    // The size is a claim of 2^40 bytes. Reserving that much up front would fail, so the amount is
    // limited by what the device holds.
    image.LoadFromStream(device, qint64(1) << 40);
    EXPECT_EQ(image.Width(), 6);
    // The first load moved the device forward, so without this the second would start at the end
    // and fail for another reason.
    device.seek(0);
    image.LoadFromStream(device, 10);  // a picture cut short
    EXPECT_TRUE(image.Empty());
}

TEST(YolImage, ThumbnailsAreNeverEnlarged)
{
    struct Case {
        int w, h;
        QSize expected;
    };
    // The 400 × 200 picture keeps its 2:1 shape inside the box. In 400 × 50 the height decides and
    // gives 100 × 50; in 500 × 500 there is room for more, but the natural size is the limit.
    const Case cases[] = {{100, 100, {100, 50}},
                          {300, 300, {300, 150}},
                          {500, 500, {400, 200}},
                          {400, 50, {100, 50}},
                          {1000, 100, {200, 100}}};
    for (const Case& c : cases)
        EXPECT_EQ(TYolImage::ThumbnailSize({400, 200}, c.w, c.h), c.expected) << c.w << "x" << c.h;
}

TEST(YolImage, DarkModeShowsTheColoursInverted)
{
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(255, 255, 255, 255));
    // Half-transparent red checks that the colours alone are inverted: alpha stays 128. The bounds
    // of 2 and 253 allow for rounding when colour is multiplied by alpha and divided again.
    picture.setPixel(1, 0, qRgba(255, 0, 0, 128));
    const QImage inverted = TYolImage::Inverted(picture).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(inverted.pixel(0, 0), qRgba(0, 0, 0, 255));
    const QRgb cyan = inverted.pixel(1, 0);
    EXPECT_EQ(qAlpha(cyan), 128);
    EXPECT_LE(qRed(cyan), 2);
    EXPECT_GE(qGreen(cyan), 253);
    EXPECT_GE(qBlue(cyan), 253);

    // A thumbnail shows the picture as drawn; the thumbnail image is the picture itself.
    TYolImage holder;
    holder.SetImage(test::Filled(400, 200, Qt::white));
    holder.SetDarkMode(true);
    // Dark mode applies here, so white comes out black; CreateThumbnailImage below passes it by
    // and stays white.
    const QImage thumb = holder.CreateThumbnail(100, 100);
    EXPECT_EQ(thumb.size(), QSize(100, 50));
    EXPECT_EQ(thumb.pixel(50, 25), qRgb(0, 0, 0));
    const QImage plain = holder.CreateThumbnailImage(100, 100);
    EXPECT_EQ(plain.size(), QSize(100, 50));
    EXPECT_EQ(plain.pixel(50, 25), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The colour drawn at (x, y) after draw ran on a clear 60 × 60 canvas.
QRgb PixelAfter(const std::function<void(TDGDibContext&)>& draw, int x, int y)
{
    TDGDibContext canvas(60, 60);
    EXPECT_TRUE(canvas.BeginScene());
    // A cleared canvas is transparent, so alpha 0 at a pixel means that nothing was drawn there.
    canvas.Clear();
    draw(canvas);
    // The scene is closed before the bitmap is read, so that pending drawing has reached it.
    canvas.EndScene();
    return canvas.Bitmap()->pixel(x, y);
}

TEST(ObjectDrawing, APictureStandsOnItsBaseLineOrShowsItsPlaceholder)
{
    const auto doc = test::NewDocument();
    // At scale 1 a document pixel is a canvas pixel, so the coordinates below can be worked out by
    // hand.
    doc->eiScale = 1;
    TObjectInfo record;
    record.oiAutoDark = true;
    TImageObj image(*doc, 1, record, test::Filled(20, 20, Qt::red));
    // For a picture y is the base line: 20 pixels high at 40, it covers 20 to 40, so y 25 is
    // inside and 45 is not.
    const auto drawAt = [&](TDGDibContext& c) { image.DrawObject(c, 10, 40, false); };
    EXPECT_EQ(PixelAfter(drawAt, 15, 25), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(PixelAfter(drawAt, 15, 45)), 0);  // below the base line
    image.SetDarkMode(true);
    // oiAutoDark in the record lets dark mode invert the picture, and red turns to cyan.
    EXPECT_EQ(PixelAfter(drawAt, 15, 25), qRgb(0, 255, 255));
    image.SetShowContent(false);
    // The placeholder has a colour of its own, which dark mode does not invert.
    EXPECT_EQ(PixelAfter(drawAt, 15, 25), qRgb(0x80, 0, 0));
}

TEST(ObjectDrawing, ADrawingFillsItsShape)
{
    const auto doc = test::NewDocument();
    doc->eiScale = 1;
    TDrawingInfo shape;
    shape.diStyle = 1;
    shape.diFill = true;
    // Red sits in the low byte of such a colour and blue in the high one.
    shape.diFillColor = 0xFF0000;  // blue
    TDrawingObj d(*doc, 1, TRect{40, 40, 10, 10}, shape, TObjectInfo{});
    // For a drawing y is the top, not a base line: the 30 × 30 shape covers 10 to 40 both ways,
    // with (25, 25) inside and (45, 45) outside.
    const auto drawAt = [&](TDGDibContext& c) { d.DrawObject(c, 10, 10, false); };
    EXPECT_EQ(PixelAfter(drawAt, 25, 25), qRgb(0, 0, 255));
    EXPECT_EQ(qAlpha(PixelAfter(drawAt, 45, 45)), 0);
}

TEST(ObjectKinds, PictureFilesAreNamedInsideTheirFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("hình")));
    ASSERT_TRUE(test::Filled(9, 6).save(dir.filePath(QStringLiteral("hình/a.png"))));
    const auto doc = test::NewDocument();
    // The name uses a backslash, which has to be read as a folder separator on every platform for
    // the file to be found.
    const auto image = TImageObj::CreateFromFile(*doc, dir.path(), u"hình\\a.png", 3, TObjectInfo{});
    EXPECT_EQ(image->ObjectInfo().oiWidth, 9);
    EXPECT_EQ(image->ID(), 3);
    // A name that climbs out of the given folder is not opened. The call then changes nothing, so
    // the width of 9 remains from the first file.
    image->ResetImageFromFile(dir.path(), u"..\\..\\etc\\passwd");
    EXPECT_EQ(image->Image().Width(), 9);  // refused: the old picture stays
}

TEST(ObjectKinds, AnEquationAsksTheHostForItsFontAndACopyKeepsIt)
{
    const auto doc = test::NewDocument();
    TFontID font;
    font.ftSize = 14;
    TFEEquationObj source(*doc, 1, std::make_unique<TEquation>(), font);
    const QByteArray bytes = ObjectBytes(source);
    // The hook is set after the source was written, so the stored bytes carry the size 14, and the
    // 30 found below can only come from asking the host during the read.
    doc->eiFonts->OnCreateFont = [](QObject*, TCharFormat& f, TFontItem*) {
        f.ftFaceName.SetText(u"Arial");
        f.ftHeight = 30;
        f.ftAttr = caBold;
    };
    const auto back = ReadBack(*doc, bytes);
    ASSERT_TRUE(back);
    const auto& eq = static_cast<const TFEEquationObj&>(*back);
    EXPECT_EQ(eq.FontID().ftSize, 30);
    // The caBold attribute of the character format is carried over into the separate bold field of
    // the font id.
    EXPECT_EQ(eq.FontID().ftBold, 1);
    const auto copy = back->InitFrom(*doc, 2);
    const auto& copied = static_cast<const TFEEquationObj&>(*copy);
    EXPECT_EQ(copied.FontID().ftSize, 30);
    // The face name is a plain character array; building a QByteArray from its pointer reads up to
    // the NUL and leaves the rest of the array out of the comparison.
    EXPECT_EQ(QByteArray(copied.FontID().ftFaceName.data()), QByteArray("Arial"));
    // The copy must hold an equation as well, not just the font.
    ASSERT_TRUE(copied.Equation());
}

}  // namespace
}  // namespace kv
