/*
 * Checks reading and writing of bitmap font files. The tests build files in memory, sometimes
 * damage them at fixed byte offsets, load them and compare the header, the glyph image or the
 * exact text of LastError. A current file has a 9 byte signature and a header that ends before
 * byte 4126, where the image blocks begin; older forms have shorter headers and are converted
 * while loading. A failed load leaves the font empty, which later steps of a test have to allow
 * for. Further tests save fonts and take glyph images from pictures.
 */
#include "graphics/font/dib_font_builder.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <limits>

using namespace kv;
using namespace kv::test;

namespace {

constexpr int TableAt = 285;  // first glyph entry of the current header
// Within an entry X is at byte 0, Y at 2 and an overhang at 6 as a float; the patches below rely
// on these places.
constexpr int EntryBytes = 14;
// The last byte of the header; the first image block follows at 4126.
constexpr int ChannelsAt = 4125;

// The file stores its numbers in little-endian order whatever the host uses. Writing through
// data() detaches the array, so patching a copy leaves the original as it was. The two bytes from
// at on must exist already.
void PatchU16(QByteArray& bytes, qsizetype at, uint16_t v)
{
    qToLittleEndian(v, bytes.data() + at);
}

void PatchU32(QByteArray& bytes, qsizetype at, uint32_t v)
{
    qToLittleEndian(v, bytes.data() + at);
}

// Gives the column where the glyph's cell starts in the strip. The result is -1 if the font
// description lacks the glyph, and that is no valid column to read a pixel from.
int CellX(const TTestFont& f, int glyph)
{
    const TTestLayout l = LayoutOf(f);
    for (size_t i = 0; i < f.Glyphs.size(); ++i)
        if (f.Glyphs[i].Glyph == glyph)
            return l.X[i];
    return -1;
}

}  // namespace

TEST(DibFontReader, CurrentMaskFontGivesHeaderAndWhiteCoverageWhenTinting)
{
    const TTestFont spec = StandardFont();
    TDibFont font;
    ASSERT_TRUE(LoadFont(font, MaskFontFile(spec))) << font.LastError().toStdString();
    EXPECT_FALSE(font.OldVersion());
    EXPECT_FALSE(font.SpecialFontWithAlpha);
    EXPECT_EQ(font.Header().Name(), u"Test");
    EXPECT_EQ(font.Header().dfSize, 12u);
    EXPECT_EQ(font.TextHeight(), 8);
    EXPECT_EQ(font.Baseline(), 6);
    EXPECT_EQ(font.Header().dfTable['b' - 32].Width, 5);
    EXPECT_EQ(font.Header().dfTable['b' - 32].X, CellX(spec, 'b' - 32));
    EXPECT_EQ(font.Header().dfAccents[2].dy, -3);
    EXPECT_EQ(font.tmAscent, -3);

    const QImage image = font.FontBitmap();
    ASSERT_EQ(image.size(), QSize(LayoutOf(spec).Width, 8));
    const uint8_t a = GlyphCoverage('c' - 32);
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(StraightPixel(image, CellX(spec, 'c' - 32), 5), qRgba(255, 255, 255, a));
}

TEST(DibFontReader, MaskImagesAreBlackWhenRecolouring)
{
    // Declared first, so that the mode is in force while the font loads and until the test ends.
    const TColorModeScope mode(fcmRecolor);
    const TTestFont spec = StandardFont();
    TDibFont font;
    ASSERT_TRUE(LoadFont(font, MaskFontFile(spec)));
    const uint8_t a = GlyphCoverage('c' - 32);
    EXPECT_EQ(StraightPixel(font.FontBitmap(), CellX(spec, 'c' - 32), 5), qRgba(0, 0, 0, a));
}

TEST(DibFontReader, OlderFormsAreConvertedWithBlackBottomUpStrips)
{
    TTestFont spec = StandardFont();
    spec.Glyphs[2].A = 1;  // 'a'
    spec.Glyphs[2].C = -1;
    for (const TOldForm form : {TOldForm::DFONTEX, TOldForm::DFONTU}) {
        SCOPED_TRACE(int(form));
        TDibFont font;
        ASSERT_TRUE(LoadFont(font, OldFontFile(spec, form))) << font.LastError().toStdString();
        EXPECT_TRUE(font.OldVersion());
        EXPECT_EQ(font.Header().Name(), u"Test");
        EXPECT_EQ(font.Header().dfHeight, 8);
        EXPECT_EQ(font.Header().dfTable['d' - 32].Width, 7);
        EXPECT_EQ(font.Header().dfTable['d' - 32].Y, 0);
        // Only DFONTU brings overhangs and accent offsets along; a font converted from DFONTEX has
        // 0 for them.
        const bool u = form == TOldForm::DFONTU;
        EXPECT_EQ(font.Header().dfTable['a' - 32].A, u ? 1.0f : 0.0f);
        EXPECT_EQ(font.Header().dfTable['a' - 32].C, u ? -1.0f : 0.0f);
        EXPECT_EQ(font.Header().dfAccents[2].dy, u ? -3 : 0);
        // The accents cover the top two rows of their cells only, so the
        // strip's row order shows.
        const QImage image = font.FontBitmap();
        // An old strip is stored bottom-up. Left unturned, the two covered rows would land in rows
        // 6 and 7, so row 0 would be empty and row 7 covered.
        const int x = CellX(spec, 232);
        EXPECT_EQ(StraightPixel(image, x, 0), qRgba(0, 0, 0, GlyphCoverage(232)));
        EXPECT_EQ(qAlpha(StraightPixel(image, x, 7)), 0);
    }
}

TEST(DibFontReader, DibFontFilesAreRefusedAsTooOld)
{
    TDibFont font;
    EXPECT_FALSE(LoadFont(font, OldFontFile(StandardFont(), TOldForm::DibFont)));
    EXPECT_EQ(font.LastError(), u"Old version of DibFont not supported");
    EXPECT_TRUE(font.FontBitmap().isNull());
}

TEST(DibFontReader, ChannelsBelowTwoAreRefusedAsTooOld)
{
    TDibFont font;
    // DFONTEX itself can be read, as the conversion test shows; here the channel value 1 leads to
    // the refusal.
    EXPECT_FALSE(LoadFont(font, OldFontFile(StandardFont(), TOldForm::DFONTEX, 1)));
    EXPECT_EQ(font.LastError(), u"Old version of DibFont not supported");
}

TEST(DibFontReader, UnknownSignaturesAreNoFont)
{
    QByteArray lower = MaskFontFile(StandardFont());
    lower.replace(0, 8, "dfontfmx");
    QByteArray cut = MaskFontFile(StandardFont());
    cut[7] = 0;  // "DFONTFM"
    // The comparison minds letter case. The message shows the signature up to its first NUL, so
    // cut is reported with seven letters.
    const std::pair<QByteArray, std::string> cases[] = {
        {lower, "byte 0: signature \"dfontfmx\" is no bitmap font's"},
        {cut, "byte 0: signature \"DFONTFM\" is no bitmap font's"},
        {QByteArray("DFONT"), "byte 0: font signature: 9 bytes wanted, 5 left"},
        {QByteArray(), "byte 0: font signature: 9 bytes wanted, 0 left"},
    };
    for (const auto& [bytes, error] : cases) {
        TDibFont font;
        EXPECT_FALSE(LoadFont(font, bytes));
        EXPECT_EQ(font.LastError().toStdString(), error);
    }
}

TEST(DibFontReader, MissingGlyphsShowTheDefaultGlyphUnlessDesigning)
{
    struct Case {
        const char* name;
        std::vector<TTestGlyph> glyphs;
        bool designing;
        int expectedWidth;  // of the missing glyph 'x'
    };
    // The default glyph is the first of 237, 31 and 0 that the font has, where 31 is "?" (63 - 32)
    // and 0 is the space.
    const Case cases[] = {
        {"glyph 237 first", {{0, 3}, {31, 5}, {237, 9}}, false, 9},
        {"then the question mark", {{0, 3}, {31, 5}}, false, 5},
        {"then the space", {{0, 3}}, false, 3},
        {"designing keeps gaps", {{0, 3}, {31, 5}, {237, 9}}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestFont spec;
        spec.Glyphs = c.glyphs;
        TDibFont font;
        font.Designing = c.designing;
        ASSERT_TRUE(LoadFont(font, MaskFontFile(spec)));
        EXPECT_EQ(font.Header().dfTable['x' - 32].Width, c.expectedWidth);
    }
}

TEST(DibFontReader, DamagedFilesFailCleanly)
{
    const QByteArray good = MaskFontFile(StandardFont());
    const int width = LayoutOf(StandardFont()).Width;
    // Keeps the good header and puts one mask block behind it: data size at 4126, width at 4130,
    // height at 4134, zlib data at 4138. The length of coverage may differ from w × h, which gives
    // the cases that inflate one byte short or long.
    const auto withMask = [&](const QByteArray& coverage, int w, int h) {
        QByteArray out = good.left(4126);
        TByteWriter wr(out);
        WriteMaskImage(wr, coverage, w, h);
        return out;
    };
    QByteArray glyphOutside = good;
    // 'd' is 7 wide, so a cell that starts at width - 3 ends 4 columns past the image.
    PatchU16(glyphOutside, TableAt + ('d' - 32) * EntryBytes, uint16_t(width - 3));
    QByteArray glyphBelow = good;
    // The image is 8 rows high, so a cell of 8 rows moved down to row 1 needs a ninth.
    PatchU16(glyphBelow, TableAt + ('d' - 32) * EntryBytes + 2, 1);
    QByteArray nanOverhang = good;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The float starts at byte 285 + 68 × 14 + 6 = 1243, which is not aligned, so it is copied
    // bytewise and not written through a float pointer.
    memcpy(nanOverhang.data() + TableAt + ('d' - 32) * EntryBytes + 6, &nan, 4);
    QByteArray maskPastEnd = good;
    PatchU32(maskPastEnd, 4126, 1 << 20);
    QByteArray negativeHeight = good;
    PatchU16(negativeHeight, 275, uint16_t(-8));
    QByteArray outlineMissing = good;
    // The flag announces an outline block that the file does not hold, so the error is reported at
    // the file's end.
    outlineMissing[ChannelsAt] = char(dfcCurrent | dfcOutline);
    QByteArray notDex = good.left(4126);
    notDex[ChannelsAt] = char(dfcCurrent | dfcColorImage);
    // The literal is split because a hex escape takes in the hex digits that follow it, and
    // \x00abcd would be read as one escape. The length 8 is given because the size field contains
    // NULs.
    notDex += QByteArray("\x04\x00\x00\x00"
                         "abcd",
                         8);
    QByteArray oldStripCut = OldFontFile(StandardFont(), TOldForm::DFONTU);
    oldStripCut.chop(5);

    const std::string inflate =
        "byte 4138: glyph image does not inflate to " + std::to_string(width) + " × 8 bytes";
    struct Case {
        const char* name;
        QByteArray bytes;
        std::string error;
    };
    // The size -4 × -4 has the positive product 16, equal to its number of coverage bytes, so a
    // check of the product alone would let it through. In the DEX message the inner "byte 0"
    // counts from the start of the picture, the outer 4130 from the start of the font.
    const Case cases[] = {
        {"header cut at 100 bytes", good.left(100), "byte 9: font header: 4117 bytes wanted, 91 left"},
        {"header cut before the channels", good.left(4125), "byte 9: font header: 4117 bytes wanted, 4116 left"},
        {"mask size past the data", maskPastEnd,
         "byte 4138: glyph image: 1048576 bytes wanted, " + std::to_string(good.size() - 4138) + " left"},
        {"mask inflates short of width x height", withMask(QByteArray(width * 8 - 1, 'x'), width, 8), inflate},
        {"mask inflates past width x height", withMask(QByteArray(width * 8 + 1, 'x'), width, 8), inflate},
        {"mask not zlib", good.left(4126) + QByteArray("\x04\0\0\0\x08\0\0\0\x08\0\0\0abcd", 16),
         "byte 4138: glyph image does not inflate to 8 × 8 bytes"},
        {"mask of negative width", withMask(QByteArray(16, 'x'), -4, -4),
         "byte 4130: glyph image has a bad size: -4 × -4"},
        {"mask of zero height", withMask(QByteArray(), 4, 0), "byte 4130: glyph image has a bad size: 4 × 0"},
        {"glyph right of the image", glyphOutside, "glyph 68 lies outside the glyph image"},
        {"glyph below the image", glyphBelow, "glyph 68 lies outside the glyph image"},
        {"overhang not a number", nanOverhang, "glyph 68 has a bad overhang"},
        {"negative height", negativeHeight, "font height -8 is negative"},
        {"outline image missing", outlineMissing,
         "byte " + std::to_string(good.size()) + ": outline image: 4 bytes wanted, 0 left"},
        {"colour image not DEX", notDex, "byte 4130: glyph image: byte 0: DEX header: 24 bytes wanted, 4 left"},
        {"old strip cut short", oldStripCut,
         "byte 2461: glyph image: 480 bytes wanted, " + std::to_string(oldStripCut.size() - 2461) + " left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDibFont font;
        // Starts from a loaded font, so the checks after the failure show that the earlier image
        // and widths are gone.
        ASSERT_TRUE(LoadFont(font, good));
        EXPECT_FALSE(LoadFont(font, c.bytes));
        EXPECT_EQ(font.LastError().toStdString(), c.error);
        EXPECT_TRUE(font.FontBitmap().isNull());
        EXPECT_EQ(font.TextWidth(u"abc"), 0);
    }
}

TEST(DibFontReader, AnImageOfSizeZeroIsNoImage)
{
    QByteArray bytes = MaskFontFile(StandardFont()).left(4126);
    // A block whose size field is 0 ends there, with no width and height behind it. The glyph
    // cells are then not held against an image, and widths still come from the table: 4 + 5 = 9.
    bytes += QByteArray(4, 0);
    TDibFont font;
    ASSERT_TRUE(LoadFont(font, bytes));
    EXPECT_TRUE(font.FontBitmap().isNull());
    EXPECT_EQ(font.TextWidth(u"ab"), 9);
}

TEST(DibFontReader, NamesWithoutNulKeepEveryUnit)
{
    TTestFont spec = StandardFont();
    // 129 units fill the name field of the current header and 128 that of DFONTU, which leaves no
    // room for a NUL, so the reader has to stop at the field's end. Of the 129 letters O, the
    // older form gives back 128.
    spec.Name = QString(129, u'N');
    TDibFont font;
    ASSERT_TRUE(LoadFont(font, MaskFontFile(spec)));
    EXPECT_EQ(font.Header().Name(), QString(129, u'N'));

    spec.Name = QString(129, u'O');
    ASSERT_TRUE(LoadFont(font, OldFontFile(spec, TOldForm::DFONTU)));
    EXPECT_EQ(font.Header().Name(), QString(128, u'O'));
}

TEST(DibFontReader, FontnameIsReadWithoutLoadingAndLeavesTheDeviceAfterTheHeader)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString expected;
        // The offset of the first byte behind the header, or -1 to leave the position unchecked.
        // The name of a DibFont file can be read although loading that form is refused.
        qint64 after;
    };
    TTestFont spec = StandardFont();
    spec.Name = QStringLiteral("Tahoma Việt");
    TTestFont old = StandardFont();
    old.Name = QStringLiteral("Arial");
    const Case cases[] = {
        {"current", MaskFontFile(spec), QStringLiteral("Tahoma Việt"), 4126},
        {"DFONTU", OldFontFile(old, TOldForm::DFONTU), QStringLiteral("Arial"), 2461},
        {"DibFont", OldFontFile(old, TOldForm::DibFont), QStringLiteral("Arial"), 1496},
        {"no font", QByteArray(5000, 'x'), QString(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_EQ(TDibFont::GetFontname(buffer), c.expected);
        if (c.after >= 0) {
            EXPECT_EQ(buffer.pos(), c.after);
        }
    }
}

TEST(DibFontReader, ReadsFromTheDevicePositionWithinALimit)
{
    const QByteArray font = MaskFontFile(StandardFont());
    QBuffer buffer;
    // The z bytes on both sides show that reading starts at the device's position and stops at the
    // font's own end.
    buffer.setData(QByteArray(10, 'z') + font + QByteArray(7, 'z'));
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(10);
    TDibFont loaded;
    ASSERT_TRUE(loaded.LoadFromStream(buffer, font.size()));
    EXPECT_EQ(buffer.pos(), 10 + font.size());

    buffer.seek(10);
    EXPECT_FALSE(loaded.LoadFromStream(buffer, font.size() - 1));
    // Offsets count from the font's first byte, so the message says 4138 and not 4148. One byte
    // fewer is left than wanted, although the device holds more behind the limit.
    EXPECT_EQ(loaded.LastError().toStdString(),
              "byte 4138: glyph image: " + std::to_string(font.size() - 4138) + " bytes wanted, " +
                  std::to_string(font.size() - 4139) + " left")
        << "the limit is the end";
}

TEST(DibFontReader, ColourFontsTakeTheirDexPictureAsItIs)
{
    const TTestFont spec = StandardFont();
    TDibFont font;
    ASSERT_TRUE(LoadFont(font, ColorFontFile(spec, qRgba(200, 10, 20, 255)))) << font.LastError().toStdString();
    EXPECT_TRUE(font.SpecialFontWithAlpha);
    EXPECT_EQ(StraightPixel(font.FontBitmap(), CellX(spec, 'a' - 32), 3), qRgba(200, 10, 20, 255));
}

TEST(DibFontReader, FileNamesFromDataTakeBackslashesAndStayInsideTheirFolder)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("Data/Sub"));
    QFile file(dir.filePath("Data/Sub/a.dfu"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(MaskFontFile(StandardFont()));
    file.close();
    // The font outside Data exists and is readable, so the refusal below is due to its path and
    // not to a missing file.
    ASSERT_TRUE(QFile::copy(file.fileName(), dir.filePath("outside.dfu")));
    const QString data = dir.filePath("Data");
    TDibFont font;
    // Finds Sub/a.dfu although the separator and the letter case differ.
    EXPECT_TRUE(font.LoadFromFile(data, u"sub\\A.DFU")) << font.LastError().toStdString();
    EXPECT_FALSE(font.LoadFromFile(data, u"missing.dfu"));
    EXPECT_EQ(font.LastError(), u"cannot open "_qs + dir.filePath("Data/missing.dfu"));
    EXPECT_FALSE(font.LoadFromFile(data, u"..\\outside.dfu"));
    EXPECT_EQ(font.LastError(), u"\"..\\outside.dfu\" names no file inside its folder");
    // Loaded again because the failed loads emptied the font, and an empty font is not written.
    // The refusal below then concerns the file name alone.
    ASSERT_TRUE(font.LoadFromFile(data, u"Sub/a.dfu"));
    EXPECT_FALSE(font.SaveToFile(data, u"../written"));
    // The ending .dfu is added before the path is checked, so the message shows it.
    EXPECT_EQ(font.LastError(), u"\"../written.dfu\" names no file inside its folder");
    EXPECT_FALSE(QFile::exists(dir.filePath("written.dfu")));
}

TEST(DibFontWriter, MaskFontsRoundTripThroughTheirFile)
{
    TTestFont spec = StandardFont();
    spec.Outline = true;
    spec.Shadow = true;
    spec.ExternalLeading = 2;
    spec.Glyphs[3].A = 0.5f;
    TDibFont font;
    ASSERT_TRUE(LoadFont(font, MaskFontFile(spec)));
    QTemporaryDir dir;
    ASSERT_TRUE(font.SaveToFile(dir.path(), u"copy"));

    TDibFont back;
    ASSERT_TRUE(back.LoadFromFile(dir.path(), u"copy.dfu")) << back.LastError().toStdString();
    EXPECT_EQ(back.Header().Name(), font.Header().Name());
    EXPECT_EQ(back.Header().dfExternalLeading, 2);
    EXPECT_EQ(back.Header().dfChannels, dfcCurrent | dfcOutline | dfcShadow);
    for (int g = 0; g < GlyphCount; ++g) {
        EXPECT_EQ(back.Header().dfTable[g].X, font.Header().dfTable[g].X);
        EXPECT_EQ(back.Header().dfTable[g].Width, font.Header().dfTable[g].Width);
        EXPECT_EQ(back.Header().dfTable[g].A, font.Header().dfTable[g].A);
    }
    EXPECT_EQ(back.Header().dfAccents[2].dx, 1);
    EXPECT_EQ(back.FontBitmap(), font.FontBitmap());
    EXPECT_EQ(back.OutlineBitmap(), font.OutlineBitmap());
    EXPECT_EQ(back.ShadowBitmap(), font.ShadowBitmap());
}

TEST(DibFontWriter, OlderFontsAreWrittenInTheCurrentForm)
{
    TDibFont font;
    ASSERT_TRUE(LoadFont(font, OldFontFile(StandardFont(), TOldForm::DFONTU)));
    QTemporaryDir dir;
    ASSERT_TRUE(font.SaveToFile(dir.path(), u"old.dfu"));
    TDibFont back;
    ASSERT_TRUE(back.LoadFromFile(dir.path(), u"old.dfu"));
    EXPECT_FALSE(back.OldVersion());
    EXPECT_EQ(back.Header().dfTable['d' - 32].Width, 7);
    // Coverage survives; the colour is the mode's.
    EXPECT_EQ(qAlpha(back.FontBitmap().pixel(CellX(StandardFont(), 232), 0)), GlyphCoverage(232));
}

TEST(DibFontWriter, FontsWithoutMaskGlyphsAreNotWritten)
{
    QTemporaryDir dir;
    TDibFont colour;
    ASSERT_TRUE(LoadFont(colour, ColorFontFile(StandardFont(), qRgba(1, 2, 3, 255))));
    // A colour font holds a DEX picture and no mask to write; the refusal leaves no file behind,
    // not even an empty one.
    EXPECT_FALSE(colour.SaveToFile(dir.path(), u"colour.dfu"));
    EXPECT_FALSE(QFile::exists(dir.filePath("colour.dfu")));

    TDibFont empty;
    EXPECT_FALSE(empty.SaveToFile(dir.path(), u"empty.dfu"));
    EXPECT_FALSE(QFile::exists(dir.filePath("empty.dfu")));
}

TEST(DibFontReader, StoredFontFilesRead)
{
    struct Case {
        const char* file;
        const char* name;
        bool old;
        bool outline;
    };
    const Case cases[] = {
        {"font_current.dfu", "Seed", false, true},
        {"font_old.dfu", "Seed old", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TDibFont font;
        ASSERT_TRUE(LoadFont(font, DataFile(QString::fromUtf8(c.file)))) << font.LastError().toStdString();
        EXPECT_EQ(font.Header().Name(), QString::fromUtf8(c.name));
        EXPECT_EQ(font.OldVersion(), c.old);
        EXPECT_EQ(!font.OutlineBitmap().isNull(), c.outline);
        EXPECT_EQ(font.TextWidth(u"\u1EA4bcd"), 6 + 5 + 6 + 7);
    }
}

TEST(DibFontPictures, PicturesGiveBlackGlyphsCoveredByTheirRed)
{
    QTemporaryDir dir;
    QImage picture(6, 2, QImage::Format_RGB32);
    // Red 0 means no coverage, even with green and blue at 255, while the pixel with red 200 gets
    // alpha 200.
    picture.fill(qRgb(0, 255, 255));
    picture.setPixel(1, 0, qRgb(200, 0, 0));
    ASSERT_TRUE(picture.save(dir.filePath("glyphs.png")));

    TDibFont font;
    ASSERT_TRUE(LoadFont(font, ColorFontFile(StandardFont(), qRgba(1, 2, 3, 255))));
    ASSERT_TRUE(font.LoadFontImage(dir.path(), u"GLYPHS.png"));
    EXPECT_FALSE(font.SpecialFontWithAlpha);
    EXPECT_EQ(font.FontBitmap().size(), QSize(6, 2));
    EXPECT_EQ(StraightPixel(font.FontBitmap(), 1, 0), qRgba(0, 0, 0, 200));
    EXPECT_EQ(qAlpha(font.FontBitmap().pixel(0, 0)), 0);
    // The colour flag went with the colour image. The shadow and outline pictures loaded next add
    // their own flags, and the failed outline load clears both the image and its flag.
    EXPECT_EQ(font.Header().dfChannels, dfcCurrent);

    ASSERT_TRUE(font.LoadShadowImage(dir.path(), u"glyphs.png"));
    EXPECT_EQ(font.Header().dfChannels, dfcCurrent | dfcShadow);
    ASSERT_TRUE(font.LoadOutlineImage(dir.path(), u"glyphs.png"));
    EXPECT_EQ(font.Header().dfChannels, dfcCurrent | dfcOutline | dfcShadow);
    EXPECT_FALSE(font.LoadOutlineImage(dir.path(), u"missing.png"));
    EXPECT_TRUE(font.OutlineBitmap().isNull());
    EXPECT_EQ(font.Header().dfChannels, dfcCurrent | dfcShadow);
    EXPECT_FALSE(font.LoadFontImage(dir.path(), u"missing.png"));
    EXPECT_TRUE(font.FontBitmap().isNull());
}
