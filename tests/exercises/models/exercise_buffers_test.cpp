/*
 * Checks the binary buffers of three exercise kinds by writing sample data and reading it back, by
 * reading older layouts built byte by byte, and by refusing damaged input. The Some... functions
 * make the sample data, the HandMade... functions make the old layouts through TBytes, and both
 * feed the cut and forgery checks. Offsets in the forged cases are worked out from the hand-made
 * layouts, so a change to a HandMade... function must be carried into them. A refused read must
 * give a reason that starts with the byte position where it failed.
 */
#include "exercises/models/buffers/complex_buffer.h"
#include "exercises/models/buffers/pic_match_buffer.h"
#include "exercises/models/buffers/questioner_buffer.h"

#include "graphics/image/dib_object.h"
#include "graphics/image/large_image.h"
#include "platform/byte_writer.h"
#include "test_support.h"

#include <QFile>
#include <QPainter>
#include <QtEndian>
#include <gtest/gtest.h>

namespace kv {
namespace {

// The black top left quarter makes the picture uneven, so a flipped or shifted copy fails the
// pixel comparisons. The painter is a temporary that ends with its statement, so painting is
// finished before the image is returned.
QImage Picture(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    QPainter(&image).fillRect(0, 0, w / 2, h / 2, Qt::black);
    return image;
}

std::unique_ptr<TLargeImage> Tiled(const QImage& image, int32_t limit)
{
    auto picture = std::make_unique<TLargeImage>(limit);
    picture->SplitFromBitmap(image);
    return picture;
}

std::unique_ptr<TDibObject> Dib(const QImage& image)
{
    auto dib = std::make_unique<TDibObject>();
    dib->AssignBitmap(image);
    return dib;
}

QByteArray DexBytes(const QImage& image)
{
    QByteArray bytes;
    Dib(image)->SaveDexToBuffer(bytes, 100);
    return bytes;
}

// One item has a text with letters outside Latin-1 and the other has none, since an empty text is
// stored differently. The -1 checks that Data keeps its sign.
std::vector<TExerItemRecord> SomeItems()
{
    TExerItemRecord space{2, 10, 20, 110, 45, 7, u"Hà Nội"_qs};
    TExerItemRecord empty{5, 0, 0, 30, 30, -1, QString()};
    return {space, empty};
}

void ExpectSameItems(const std::vector<TExerItemRecord>& a, const std::vector<TExerItemRecord>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].Type, b[i].Type);
        EXPECT_EQ(a[i].Rect(), b[i].Rect());
        EXPECT_EQ(a[i].Data, b[i].Data);
        EXPECT_EQ(a[i].Text, b[i].Text);
    }
}

// Holds only for pictures small enough to stay in one tile; with more, Item(0) would be just a
// part. Both sides of a comparison go through the same format, so a different storage format does
// not count as a difference.
QImage PixelsOf(const TLargeImage& picture)
{
    EXPECT_EQ(picture.Count(), 1);
    return picture.Item(0)->Image.convertToFormat(QImage::Format_ARGB32);
}

// A null picture leaves Dib empty, which is how a button without its own picture is made. Three
// frames differ from the 2 that old buffers give, so a frame count that is not stored would show.
TExerPicButtonRecord Button(const QString& text, int x, int y, const QImage* picture)
{
    TExerPicButtonRecord button;
    button.Text = text;
    button.Info.pbiXPos = x;
    button.Info.pbiYPos = y;
    button.Info.pbiFrames = 3;
    if (picture)
        button.Dib = Dib(*picture);
    button.TextColor = 0x00112233;
    button.Color = 0x00006CCB;
    button.OutlineColor = 0x00FFFFFF;
    return button;
}

// Kept among the test output, to look at or to seed the fuzz harness.
void SaveBuffer(const QString& name, const QByteArray& bytes)
{
    QFile file(test::OutputPath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Bytes put together field by field as the format's tables give them.
struct TBytes {
    QByteArray data;
    // Must stay below data: members are initialised in the order they are declared, and the writer
    // fills that array.
    TByteWriter out{data};

    TBytes& Sig(const char* text, int bytes)
    {
        QByteArray field(text);
        // Pads a short signature with NULs, or cuts a long one, to the field's width: WUE in 6
        // bytes becomes the three letters and three NULs.
        field.resize(bytes, '\0');
        out.Bytes(field);
        return *this;
    }
    TBytes& U8(uint8_t v) { return out.U8(v), *this; }
    TBytes& U16(uint16_t v) { return out.U16(v), *this; }
    TBytes& U32(uint32_t v) { return out.U32(v), *this; }
    TBytes& I32(int32_t v) { return out.I32(v), *this; }
    TBytes& Raw(const QByteArray& bytes) { return out.Bytes(bytes), *this; }
    // UTF-16 and a NUL.
    TBytes& Utf16(const QString& text)
    {
        for (QChar c : text)
            out.U16(c.unicode());
        return out.U16(0), *this;
    }
    // The fixed part is 1 + 5 * 4 + 2 = 23 bytes, with the text size at offset 21. The tests below
    // use both numbers to find fields.
    TBytes& Item(uint8_t type, int l, int t, int r, int b, int32_t itemData, const QString& text)
    {
        U8(type).I32(l).I32(t).I32(r).I32(b).I32(itemData);
        // No text means a size of 0 and nothing after it, not even the NUL. Otherwise the size
        // counts bytes with the NUL: "ab" gives 2 * 2 + 2 = 6.
        if (text.isEmpty())
            return U16(0);
        return U16(uint16_t(text.size() * 2 + 2)).Utf16(text);
    }
};

// Every cut of a good buffer fails with a reason at a byte; none crashes.
template <typename TData> void ExpectEveryCutFails(const QByteArray& good)
{
    // Stops one short of the full size, which would read well. Data and error are new for each
    // cut, so nothing left by one read can help the next.
    for (qsizetype n = 0; n < good.size(); ++n) {
        TData data;
        QString error;
        ASSERT_FALSE(data.Read(QByteArrayView(good.constData(), n), error)) << "cut to " << n;
        ASSERT_TRUE(error.startsWith(u"byte ")) << error.toStdString();
    }
}

// The buffer with a 16-bit or 32-bit field at `at` set to v.
QByteArray Forged16(QByteArray bytes, int at, uint16_t v)
{
    // The type of v decides how many bytes are overwritten, two here and four in Forged32. The
    // array comes in by value, so the caller's good buffer stays as it was for the next case.
    qToLittleEndian(v, bytes.data() + at);
    return bytes;
}
QByteArray Forged32(QByteArray bytes, int at, uint32_t v)
{
    qToLittleEndian(v, bytes.data() + at);
    return bytes;
}

struct TForged {
    const char* why;
    QByteArray bytes;
    // Given with its exact offset where the layout fixes it, and as just "byte " where the
    // position is not pinned down.
    const char* error;  // the start of the reason
};

template <typename TData> void ExpectForgedFail(const std::vector<TForged>& cases)
{
    for (const TForged& c : cases) {
        SCOPED_TRACE(c.why);
        TData data;
        QString error;
        EXPECT_FALSE(data.Read(c.bytes, error));
        EXPECT_TRUE(error.startsWith(QLatin1String(c.error))) << error.toStdString();
    }
}

// --- the complex exercise ---

TExerComplexData SomeComplex()
{
    TExerComplexData data;
    data.Style = 3;
    data.FontSize = 12;
    data.FontName = u"Times New Roman"_qs;
    data.Picture = Tiled(Picture(60, 40, qRgb(200, 10, 10)), ComplexTileLimit);
    data.Scale = 2;
    data.Items = SomeItems();
    return data;
}

TEST(ComplexBuffer, ReadsBackWhatItWrites)
{
    const TExerComplexData data = SomeComplex();
    const QByteArray bytes = data.Write(100);
    ASSERT_FALSE(bytes.isEmpty());
    SaveBuffer(u"complex.yoldf"_qs, bytes);
    // The total is a 32-bit little-endian number right after the 6-byte signature and counts the
    // whole buffer, header included.
    EXPECT_EQ(qFromLittleEndian<uint32_t>(bytes.constData() + 6), uint32_t(bytes.size())) << "the total";
    TExerComplexData back;
    QString error;
    ASSERT_TRUE(back.Read(bytes, error)) << error.toStdString();
    EXPECT_EQ(back.Style, 3);
    EXPECT_EQ(back.FontSize, 12);
    EXPECT_EQ(back.FontName, u"Times New Roman"_qs);
    EXPECT_EQ(back.Scale, 2);
    EXPECT_EQ(PixelsOf(*back.Picture), PixelsOf(*data.Picture));
    ExpectSameItems(back.Items, data.Items);
    // Catches what the field checks above do not look at, as a value lost in reading would change
    // the second buffer.
    EXPECT_EQ(back.Write(100), bytes) << "written again, the same bytes";
    // Six UTF-16 characters and the NUL make 6 * 2 + 2 = 14 bytes after the 23 fixed ones.
    EXPECT_EQ(data.Items[0].Size(), 23 + 14);
    EXPECT_EQ(data.Items[1].Size(), 23) << "an empty text takes no bytes";

    TExerComplexData none;
    EXPECT_TRUE(none.Write(100).isEmpty()) << "no picture, no buffer";
}

// A buffer put together by hand: no tiles (one DEX image), an old
// signature, a font name, an item with the text "ab" and one without.
QByteArray HandMadeComplex(const char* signature, const QByteArray& dex)
{
    TBytes b;
    // Offsets: signature 0, total 6, picture size 10, item count 14, style 16, font size 17, font
    // name size 19, tile flag 21, scale 22. The total and the picture size are deliberately wrong
    // here, and the buffer must still read.
    b.Sig(signature, 6).U32(0xDEADBEEF).U32(12345).U16(2).U8(9).U16(14).U16(6).U8(0).U8(0);
    // The name begins at byte 23 and takes 6 bytes with its NUL, so the picture begins at byte 29.
    b.Raw("Arial").U8(0).Raw(dex);
    // The first item has its corners swapped, left 50 and right 10, top 60 and bottom 20, to check
    // that Rect() puts them in order.
    b.Item(1, 50, 60, 10, 20, 4, u"ab"_qs).Item(2, 0, 0, 5, 5, 0, QString());
    return b.data;
}

TEST(ComplexBuffer, ReadsABufferMadeByHand)
{
    const QImage image = Picture(30, 20, qRgb(0, 0, 255));
    for (const char* signature : {"YOLDF", "HUXDF"}) {
        SCOPED_TRACE(signature);
        TExerComplexData data;
        QString error;
        ASSERT_TRUE(data.Read(HandMadeComplex(signature, DexBytes(image)), error)) << error.toStdString();
        EXPECT_EQ(data.FontName, u"Arial"_qs);
        EXPECT_EQ(data.FontSize, 14);
        EXPECT_EQ(data.Scale, 1) << "a scale of 0 is 1";
        EXPECT_EQ(PixelsOf(*data.Picture), image.convertToFormat(QImage::Format_ARGB32))
            << "whatever the header's picture size says";
        ASSERT_EQ(data.Items.size(), 2u);
        // QRect takes both corners as inside, so edges 10 to 50 and 20 to 60 give a last pixel of
        // 49 and 59.
        EXPECT_EQ(data.Items[0].Rect(), QRect(QPoint(10, 20), QPoint(49, 59))) << "normalised";
        EXPECT_EQ(data.Items[0].Text, u"ab"_qs);
        EXPECT_EQ(data.Items[0].Size(), 29);
        EXPECT_TRUE(data.Items[1].Text.isEmpty());
    }
}

TEST(ComplexBuffer, RefusesCutAndForgedBuffers)
{
    const QByteArray good = HandMadeComplex("YOLDF", DexBytes(Picture(30, 20, qRgb(0, 0, 255))));
    ExpectEveryCutFails<TExerComplexData>(good);
    ExpectEveryCutFails<TExerComplexData>(SomeComplex().Write(100));
    QByteArray noNul = good;
    // Overwrites the NUL after the five letters of Arial, while the size field still says 6.
    noNul[23 + 5] = 'x';
    QByteArray tiled = good;
    // Byte 21 now announces tiles, so the DEX image at byte 29 is taken for a tile block.
    tiled[21] = 1;
    // Despite its name this is where the item "ab" starts, 23 + 6 bytes before the last item; its
    // text size is 21 bytes further on.
    const qsizetype firstText = good.size() - 23 - (23 + 6);  // the item "ab" ends 23 bytes before the end
    // The signatures carry an explicit length of 6 because a plain QByteArray from the literal
    // would stop at the NUL and shift every later byte. Of the two bad text sizes, 5 is odd, while
    // 0xFFFE is even and so can only fail for its length.
    ExpectForgedFail<TExerComplexData>({
        {"another signature", QByteArray("OLYPM\0", 6) + good.mid(6), "byte 0: signature"},
        {"a signature in small letters", QByteArray("yoldf\0", 6) + good.mid(6), "byte 0: signature"},
        {"a font name block over 256 bytes", Forged16(good, 19, 300), "byte 19: a font name block"},
        {"a font name without its NUL", noNul, "byte 23: the font name"},
        {"more items than the bytes hold", Forged16(good, 14, 0xFFFF), "byte "},
        {"an odd text size", Forged16(good, int(firstText) + 21, 5), "byte "},
        {"a text size past the end", Forged16(good, int(firstText) + 21, 0xFFFE), "byte "},
        {"tiles whose block is past the end", tiled, "byte 29: the picture block"},
    });
}

// --- the picture matcher ---

TExerPicMatchData SomePicMatch()
{
    TExerPicMatchData data;
    data.Scale = 2;
    data.Picture = Tiled(Picture(80, 50, qRgb(10, 200, 10)), PicMatchTileLimit);
    data.Items = SomeItems();
    const QImage strip = Picture(30, 10, qRgb(250, 250, 0));
    data.Buttons.push_back(Button(u"Hà Nội"_qs, 5, 6, &strip));
    // An empty caption, no picture and a position outside the 80 by 50 picture, with a negative x
    // that must come back signed.
    data.Buttons.push_back(Button(QString(), -3, 400, nullptr));
    return data;
}

void ExpectSameButtons(const std::vector<TExerPicButtonRecord>& a, const std::vector<TExerPicButtonRecord>& b,
                       bool colours)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].Text, b[i].Text);
        EXPECT_EQ(a[i].Info.pbiXPos, b[i].Info.pbiXPos);
        EXPECT_EQ(a[i].Info.pbiYPos, b[i].Info.pbiYPos);
        EXPECT_EQ(a[i].Info.pbiFrames, b[i].Info.pbiFrames);
        // Has to stop the check on a mismatch, since the lines below reach into both pictures once
        // a has one.
        ASSERT_EQ(bool(a[i].Dib), bool(b[i].Dib));
        if (a[i].Dib) {
            EXPECT_EQ(a[i].Dib->Image().convertToFormat(QImage::Format_ARGB32),
                      b[i].Dib->Image().convertToFormat(QImage::Format_ARGB32));
        }
        if (colours) {
            EXPECT_EQ(a[i].TextColor, b[i].TextColor);
            EXPECT_EQ(a[i].Color, b[i].Color);
            EXPECT_EQ(a[i].OutlineColor, b[i].OutlineColor);
        }
    }
}

TEST(PicMatchBuffer, ReadsBackWhatItWrites)
{
    const TExerPicMatchData data = SomePicMatch();
    const QByteArray bytes = data.Write(100);
    ASSERT_FALSE(bytes.isEmpty());
    SaveBuffer(u"picture_matcher.olypm"_qs, bytes);
    EXPECT_EQ(bytes.left(6), QByteArray("OLYPM\0", 6));
    TExerPicMatchData back;
    QString error;
    ASSERT_TRUE(back.Read(bytes, error)) << error.toStdString();
    EXPECT_EQ(back.Version, 3);
    EXPECT_EQ(back.Scale, 2);
    EXPECT_EQ(PixelsOf(*back.Picture), PixelsOf(*data.Picture));
    ExpectSameItems(back.Items, data.Items);
    ExpectSameButtons(back.Buttons, data.Buttons, true);
    EXPECT_EQ(back.Write(100), bytes);
}

// Version 1, by hand: no tiles, one item, a button of the old record
// without colours whose frame count 0 reads as 2.
QByteArray HandMadePicMatch(const char* signature, const QByteArray& dex, const QByteArray& buttonDex)
{
    TBytes b;
    // The header is 22 bytes, with the item count at 14 and the button count at 16.
    b.Sig(signature, 6).U32(0).U32(0).U16(1).U16(1).U16(0).U16(0).Raw(dex);
    b.Item(2, 10, 10, 60, 30, 0, u"mèo"_qs);
    // An old button has 2 + 4 + 2 + 4 + 4 = 16 fixed bytes: caption size, picture size, frame
    // count, x and y. The caption and then the picture follow.
    b.U16(uint16_t(3 * 2 + 2)).U32(uint32_t(buttonDex.size())).U16(0).I32(12).I32(34);
    b.Utf16(u"mèo"_qs).Raw(buttonDex);
    return b.data;
}

TEST(PicMatchBuffer, ReadsOldVersionsAndWritesTheNewest)
{
    const QImage image = Picture(40, 30, qRgb(0, 100, 0));
    const QImage strip = Picture(20, 10, qRgb(0, 0, 100));
    // The bytes differ only in the signature, so the version can come from nowhere else. Small
    // letters are accepted here, while the complex buffer refuses them.
    for (const char* signature : {"HUXPM", "yolpm"}) {
        SCOPED_TRACE(signature);
        TExerPicMatchData data;
        QString error;
        ASSERT_TRUE(data.Read(HandMadePicMatch(signature, DexBytes(image), DexBytes(strip)), error))
            << error.toStdString();
        EXPECT_EQ(data.Version, signature[0] == 'H' ? 1 : 2);
        ASSERT_EQ(data.Buttons.size(), 1u);
        const TExerPicButtonRecord& button = data.Buttons[0];
        EXPECT_EQ(button.Text, u"mèo"_qs);
        EXPECT_EQ(button.Info.pbiFrames, 2);
        EXPECT_EQ(QPoint(button.Info.pbiXPos, button.Info.pbiYPos), QPoint(12, 34));
        EXPECT_EQ(button.Color, 0u) << "old buttons have no colours";
        ASSERT_TRUE(button.Dib);
        // Writing does not keep the old version: data read as 1 or 2 goes out as 3, with the 2
        // frames and zero colours now stored.
        const QByteArray newest = data.Write(100);
        TExerPicMatchData again;
        ASSERT_TRUE(again.Read(newest, error)) << error.toStdString();
        EXPECT_EQ(again.Version, 3);
        ExpectSameButtons(again.Buttons, data.Buttons, true);
    }
}

TEST(PicMatchBuffer, RefusesCutAndForgedBuffers)
{
    const QByteArray dex = DexBytes(Picture(40, 30, qRgb(0, 100, 0)));
    const QByteArray buttonDex = DexBytes(Picture(20, 10, qRgb(0, 0, 100)));
    const QByteArray good = HandMadePicMatch("HUXPM", dex, buttonDex);
    ExpectEveryCutFails<TExerPicMatchData>(good);
    ExpectEveryCutFails<TExerPicMatchData>(SomePicMatch().Write(100));
    // Counted from the end: the button's picture, 8 bytes of caption (3 * 2 + 2) and the 16 fixed
    // bytes. The caption size is at this offset and the picture size 2 bytes on.
    const int button = int(good.size() - buttonDex.size() - 8 - 16);
    QByteArray brokenPicture = good;
    // Spoils the third byte of the button's DEX data and leaves its size right, so only decoding
    // the picture can fail.
    brokenPicture[good.size() - buttonDex.size() + 2] = 'X';
    ExpectForgedFail<TExerPicMatchData>({
        {"another signature", QByteArray("OLYQE\0", 6) + good.mid(6), "byte 0: signature"},
        {"more buttons than the bytes hold", Forged16(good, 16, 0xFFFF), "byte "},
        {"a caption size that is not the caption's", Forged16(good, button, 3), "byte "},
        {"a button picture past the end", Forged32(good, button + 2, 1u << 30), "byte "},
        {"a button picture that is no DEX image", brokenPicture, "byte "},
    });
}

// --- the questioner ---

std::unique_ptr<TExerQuestionItem> Question(const QString& text, const QStringList& answers)
{
    auto item = std::make_unique<TExerQuestionItem>();
    item->Question = text;
    item->Answers = answers;
    item->QuesSound = 11;
    item->AnsSound = 12;
    return item;
}

TExerQuestionerData SomeQuestioner()
{
    TExerQuestionerData data;
    data.Scale = 1;
    data.ButtonTextColor = 0x000000FF;
    data.Picture = Tiled(Picture(70, 40, qRgb(90, 90, 200)), PicMatchTileLimit);
    data.QuestionDib = Dib(Picture(24, 12, qRgb(255, 128, 0)));
    data.Items = SomeItems();
    data.Buttons.push_back(Button(u"1"_qs, 5, 5, nullptr));
    data.Buttons.push_back(Button(u"2"_qs, 50, 5, nullptr));
    data.Questions.Add(Question(u"Thủ đô?"_qs, {u"Hà Nội"_qs, u"Ha Noi"_qs}));
    auto pictured = Question(u"Con gì?"_qs, {u"mèo"_qs});
    // At 16 by 16 the black quarter exactly covers one 8 by 8 JPEG block, so no block has an edge
    // inside it. RGB32 drops the alpha channel, which JPEG cannot hold.
    pictured->Picture = Picture(16, 16, qRgb(255, 255, 255)).convertToFormat(QImage::Format_RGB32);
    data.Questions.Add(std::move(pictured));
    return data;
}

TEST(QuestionerBuffer, ReadsBackWhatItWrites)
{
    const TExerQuestionerData data = SomeQuestioner();
    const QByteArray bytes = data.Write(100);
    ASSERT_FALSE(bytes.isEmpty());
    SaveBuffer(u"questioner.olyqe"_qs, bytes);
    TExerQuestionerData back;
    QString error;
    ASSERT_TRUE(back.Read(bytes, error)) << error.toStdString();
    EXPECT_EQ(back.Version, 3);
    EXPECT_EQ(back.ButtonTextColor, 0x000000FFu);
    EXPECT_EQ(PixelsOf(*back.Picture), PixelsOf(*data.Picture));
    ASSERT_TRUE(back.QuestionDib);
    EXPECT_EQ(back.QuestionDib->Width(), 24);
    ExpectSameItems(back.Items, data.Items);
    ExpectSameButtons(back.Buttons, data.Buttons, true);
    ASSERT_EQ(back.Questions.Count(), 2);
    const TExerQuestionItem& first = *back.Questions.GetQuestion(0);
    // ItemIndex counts from 1 in the order of adding, while GetQuestion counts from 0.
    EXPECT_EQ(first.ItemIndex, 1);
    EXPECT_EQ(first.Question, u"Thủ đô?"_qs);
    EXPECT_EQ(first.Answers, QStringList({u"Hà Nội"_qs, u"Ha Noi"_qs}));
    EXPECT_EQ(first.QuesSound, 11u);
    EXPECT_EQ(first.AnsSound, 12u);
    EXPECT_TRUE(first.Picture.isNull());
    const TExerQuestionItem& second = *back.Questions.GetQuestion(1);
    EXPECT_EQ(second.ItemIndex, 2);
    // Only the size is compared, because JPEG need not give back the exact pixels.
    EXPECT_EQ(second.Picture.size(), QSize(16, 16)) << "the JPEG picture";
    EXPECT_EQ(back.Write(100), bytes);
    // With two questions the last index is 1; one past it gives null instead of failing.
    EXPECT_EQ(back.Questions.GetQuestion(2), nullptr);

    // The question picture is required: without it Write gives an empty array, even though
    // everything else is there.
    TExerQuestionerData noQuestionPicture = SomeQuestioner();
    noQuestionPicture.QuestionDib.reset();
    EXPECT_TRUE(noQuestionPicture.Write(100).isEmpty());
}

// Version 1, by hand: the 22-byte header, no tiles, the question picture,
// no items, one old button, and the question list with one question.
QByteArray HandMadeQuestioner(const char* signature, const QByteArray& dex, const QByteArray& questionDex,
                              const char* list = "WUQ")
{
    TBytes b;
    b.Sig(signature, 6).U32(0).U32(0).U16(0).U16(1).U16(0).U16(0).Raw(dex).Raw(questionDex);
    // The caption size is 1 * 2 + 2 = 4 and there is no picture. The frame count 5 is there to be
    // ignored, as old buttons read as two frames.
    b.U16(4).U32(0).U16(5).I32(7).I32(8).Utf16(u"1"_qs);
    // The list has its own 14-byte header: a 4-byte signature, the question count at 4 and two
    // 32-bit fields.
    b.Sig(list, 4).U16(1).U32(0).U32(0);
    // A question has 16 fixed bytes: text size, answer count at 2, picture size at 4, then the two
    // sounds. Its text follows, then each answer behind its own size, such as 4 for "5" and 10 for
    // the four characters of the other.
    b.U16(uint16_t(4 * 2 + 2)).U16(2).U32(0).U32(3).U32(4).Utf16(u"Mấy?"_qs);
    b.U16(4).Utf16(u"5"_qs).U16(10).Utf16(u"năm."_qs);
    return b.data;
}

TEST(QuestionerBuffer, ReadsOldVersions)
{
    const QByteArray dex = DexBytes(Picture(40, 30, qRgb(0, 100, 0)));
    const QByteArray questionDex = DexBytes(Picture(10, 10, qRgb(100, 0, 0)));
    for (const char* signature : {"WUE", "huxqe"}) {
        SCOPED_TRACE(signature);
        TExerQuestionerData data;
        QString error;
        ASSERT_TRUE(data.Read(HandMadeQuestioner(signature, dex, questionDex), error)) << error.toStdString();
        EXPECT_EQ(data.Version, signature[0] == 'W' ? 1 : 2);
        EXPECT_EQ(data.ButtonTextColor, 0x00FFFFFFu) << "old buffers keep the default";
        ASSERT_EQ(data.Buttons.size(), 1u);
        EXPECT_EQ(data.Buttons[0].Text, u"1"_qs);
        EXPECT_EQ(data.Buttons[0].Info.pbiFrames, 2) << "old buttons have two frames";
        ASSERT_EQ(data.Questions.Count(), 1);
        const TExerQuestionItem& q = *data.Questions.GetQuestion(0);
        EXPECT_EQ(q.Question, u"Mấy?"_qs);
        EXPECT_EQ(q.Answers, QStringList({u"5"_qs, u"năm."_qs}));
        EXPECT_EQ(q.QuesSound, 3u);
    }
}

TEST(QuestionerBuffer, RefusesCutAndForgedBuffers)
{
    const QByteArray dex = DexBytes(Picture(40, 30, qRgb(0, 100, 0)));
    const QByteArray questionDex = DexBytes(Picture(10, 10, qRgb(100, 0, 0)));
    const QByteArray good = HandMadeQuestioner("WUE", dex, questionDex);
    ExpectEveryCutFails<TExerQuestionerData>(good);
    ExpectEveryCutFails<TExerQuestionerData>(SomeQuestioner().Write(100));
    // Header, both pictures, then the one button with 16 fixed bytes and 4 of caption. The first
    // question starts 14 bytes after this.
    const int list = int(22 + dex.size() + questionDex.size() + 16 + 4);
    // The computed reason is a pointer into a temporary array that lives until this whole
    // statement ends. Moving the cases into a variable of their own would leave it dangling.
    ExpectForgedFail<TExerQuestionerData>({
        {"another signature", QByteArray("YOLDF\0", 6) + good.mid(6), "byte 0: signature"},
        {"a question list with another signature", HandMadeQuestioner("WUE", dex, questionDex, "WUX"),
         QStringLiteral("byte %1: no question list").arg(list).toLatin1().constData()},
        {"more questions than the bytes hold", Forged16(good, list + 4, 0xFFFF), "byte "},
        {"more answers than the bytes hold", Forged16(good, list + 14 + 2, 0xFFFF), "byte "},
        {"a question picture past the end", Forged32(good, list + 14 + 4, 1u << 31), "byte "},
    });
}

TEST(QuestionList, RepliesAreCheckedLeniently)
{
    struct TCase {
        const char* why;
        QString reply;
        bool right;
    };
    // One match among the accepted answers is enough: "ha noi" equals the second answer once case
    // is ignored. An empty reply is wrong.
    const TCase cases[] = {
        {"the first answer", u"Hà Nội"_qs, true},
        {"another accepted answer", u"ha noi"_qs, true},
        {"case and punctuation do not count", u"HÀ NỘI."_qs, true},
        {"a wrong reply", u"Huế"_qs, false},
        {"no reply", QString(), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        auto q = Question(u"Thủ đô?"_qs, {u"Hà Nội"_qs, u"Ha Noi"_qs});
        q->CurrentAnswer = c.reply;
        EXPECT_EQ(q->Check(), c.right);
    }
    TExerQuestionItem none;
    none.CurrentAnswer = u"x"_qs;
    EXPECT_FALSE(none.Check()) << "no accepted answer";
}

}  // namespace
}  // namespace kv
