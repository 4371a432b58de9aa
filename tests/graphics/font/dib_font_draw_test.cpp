/*
 * Draws short texts with small synthetic fonts and reads pixels back to check placement, colour,
 * opacity, the shadow and outline passes, lines, justification and the cache of recoloured images.
 * The builder gives glyphs different coverages, so a pixel's alpha tells which glyph drew it, and
 * expected columns follow from the known widths. A test loads a font from bytes and sets its
 * properties, then Write paints the text onto a TSurface. The justification record and the colour
 * mode are shared by the whole process, so tests that change them put them back.
 */
#include "graphics/font/dib_font_builder.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace kv;
using namespace kv::test;

namespace {

// A TColor holds red in its lowest byte, the reverse of QRgb, so Red is 0x0000FF here but reads
// back as qRgba(255, 0, 0, ...).
constexpr TColor Red = 0x0000FF;
constexpr TColor Green = 0x00FF00;
constexpr TColor Blue = 0xFF0000;
constexpr TColor White = 0xFFFFFF;

// A transparent surface to draw on; pixels are read back unpremultiplied.
struct TSurface {
    explicit TSurface(int w = 64, int h = 32) : Image(w, h, QImage::Format_ARGB32_Premultiplied)
    {
        // QImage leaves the pixels of a new image uninitialised, so without this the alpha checks
        // would read leftovers.
        Image.fill(Qt::transparent);
    }
    // Premultiplied storage rounds the channels at low alpha. Values of 0 and 255 come back
    // exactly and can be compared for equality; values between them need a tolerance.
    QRgb At(int x, int y) const { return StraightPixel(Image, x, y); }
    int Alpha(int x, int y) const { return qAlpha(Image.pixel(x, y)); }
    // Columns of row y with any alpha, as a string of '#' and '.'.
    std::string Row(int y, int from, int to) const
    {
        std::string s;
        for (int x = from; x < to; ++x)
            s += Alpha(x, y) ? '#' : '.';
        return s;
    }
    QImage Image;
};

float Write(TDibFont& font, TSurface& surface, float x, float y, QStringView text)
{
    // The painter ends with this call, so the image can be read or saved as soon as Write returns.
    QPainter painter(&surface.Image);
    return font.WriteText(x, y, text, &painter);
}

class DibFontDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The record outlives each font, so leftover justification from an earlier test would
        // shift the glyphs measured here.
        DibFontJustification() = {};
        ASSERT_TRUE(LoadFont(font, MaskFontFile(StandardFont())));
    }
    void TearDown() override { DibFontJustification() = {}; }

    TDibFont font;
    TSurface surface;
};

}  // namespace

TEST_F(DibFontDraw, GlyphsFollowOneAnotherByTheirAdvances)
{
    font.SetFontColor(Red);
    // The tab neither draws nor advances. The letters start at columns 2, 2 + 4 = 6 and 6 + 5 =
    // 11, and the 8 rows run from 3 to 10, which leaves row 11 clear.
    EXPECT_EQ(Write(font, surface, 2, 3, u"ab\tc"), 4 + 5 + 6);
    EXPECT_EQ(surface.Row(3, 0, 20), "..###############...");
    EXPECT_EQ(surface.At(2, 3), qRgba(255, 0, 0, GlyphCoverage('a' - 32)));
    EXPECT_EQ(surface.At(6, 10), qRgba(255, 0, 0, GlyphCoverage('b' - 32)));
    EXPECT_EQ(surface.Alpha(6, 11), 0);
    EXPECT_EQ(surface.At(11, 5), qRgba(255, 0, 0, GlyphCoverage('c' - 32)));
}

TEST_F(DibFontDraw, AComposedLetterDrawsItsBaseAndItsAccent)
{
    font.SetFontColor(White);
    // The advance is that of the base letter alone; the accent adds nothing to it.
    EXPECT_EQ(Write(font, surface, 10, 10, u"\u1EA4"), 6);
    surface.Image.save(OutputPath("dib_font_composed.png"));
    // Â fills its cell; the acute (two rows) sits 1 right and 3 up.
    EXPECT_EQ(surface.Alpha(10, 10), GlyphCoverage(162));
    EXPECT_EQ(surface.Alpha(15, 17), GlyphCoverage(162));
    // The accent is 4 wide from 10 + 1, so it fills columns 11 to 14, and its two rows are 7 and
    // 8, since 10 - 3 = 7. Row 9 stays clear above the letter.
    EXPECT_EQ(surface.Row(7, 8, 18), "...####...");
    EXPECT_EQ(surface.Alpha(11, 7), GlyphCoverage(232));
    EXPECT_EQ(surface.Alpha(14, 8), GlyphCoverage(232));
    EXPECT_EQ(surface.Alpha(11, 9), 0);
}

TEST_F(DibFontDraw, CharactersWithoutAGlyphShowTheQuestionMark)
{
    font.SetFontColor(White);
    // Each replaced character also takes the question mark's width, 5 + 5 = 10, so column 9 is the
    // last one of the second mark.
    EXPECT_EQ(Write(font, surface, 0, 0, u"\u4E00\u0400"), 10);
    EXPECT_EQ(surface.Alpha(0, 0), GlyphCoverage('?' - 32));
    EXPECT_EQ(surface.Alpha(9, 7), GlyphCoverage('?' - 32));
}

TEST_F(DibFontDraw, TintingGivesEachColourFromTheOneWhiteImage)
{
    const uint8_t a = GlyphCoverage('a' - 32);
    struct Case {
        TColor color;
        QRgb pixel;
    };
    const Case cases[] = {{Red, qRgba(255, 0, 0, a)},
                          {Blue, qRgba(0, 0, 255, a)},
                          {White, qRgba(255, 255, 255, a)},
                          {0, qRgba(0, 0, 0, a)},
                          {Red, qRgba(255, 0, 0, a)}};
    for (const Case& c : cases) {
        // A fresh surface for each colour, because drawing blends over what is already there. Red
        // comes twice to show that going back to an earlier colour works.
        TSurface s;
        font.SetFontColor(c.color);
        Write(font, s, 0, 0, u"a");
        EXPECT_EQ(s.At(1, 1), c.pixel) << std::hex << c.color;
    }
    // Tinting applies the colour while drawing, so no image is added per colour, unlike in the
    // recolour mode.
    EXPECT_EQ(font.ColorItemCount(), 1);
}

TEST_F(DibFontDraw, OpacityScalesTheGlyphs)
{
    font.SetFontColor(White);
    // Opacity is a percentage: 'd' has coverage 16 + 68 = 84, and half of it gives 42.
    font.Opacity = 50;
    Write(font, surface, 0, 0, u"d");
    EXPECT_NEAR(surface.Alpha(0, 0), GlyphCoverage('d' - 32) / 2, 1);
}

TEST(DibFontPasses, ShadowOutlineAndGlyphsDrawInTheirOrderAndColours)
{
    TTestFont spec = StandardFont();
    spec.Outline = true;
    spec.Shadow = true;
    TDibFont font;
    ASSERT_TRUE(LoadFont(font, MaskFontFile(spec)));
    font.SetShadow(true);
    font.SetOutline(true);
    font.SetShadX(3);
    font.SetShadY(10);
    font.SetShadowColor(Green);
    font.SetOutlineColor(Blue);
    font.SetFontColor(Red);
    font.ShadowOpacity = 100;
    TSurface surface;
    EXPECT_EQ(Write(font, surface, 0, 0, u"d"), 7);
    // The shadow alone below, the outline under the glyph above.
    EXPECT_EQ(surface.At(3, 10 + 7), qRgba(0, 255, 0, 255));
    // The outline is opaque blue and the red glyph lies over it with alpha 84, so both colours
    // show at full alpha. Green would mean that the shadow had reached this pixel.
    const QRgb top = surface.At(0, 0);
    EXPECT_EQ(qAlpha(top), 255);
    EXPECT_GT(qRed(top), 0);
    EXPECT_GT(qBlue(top), 0);
    EXPECT_EQ(qGreen(top), 0);

    TSurface half;
    font.ShadowOpacity = 50;
    font.Opacity = 50;
    Write(font, half, 0, 0, u"d");
    // The two opacities multiply: 255 * 0.5 * 0.5 is about 64.
    EXPECT_NEAR(half.Alpha(3, 17), 64, 1);  // 50 % of 50 %
}

TEST(DibFontPasses, JustifiedSpacesLineUpInEveryPass)
{
    DibFontJustification() = {};
    TTestFont spec = StandardFont();
    spec.Shadow = true;
    TDibFont font;
    ASSERT_TRUE(LoadFont(font, MaskFontFile(spec)));
    font.SetShadow(true);
    font.SetShadY(10);
    // One extra pixel to hand out: the space grows from 3 to 4 and the second letter starts at
    // column 8. Drawing uses the count up, yet each pass has to start from the same count, or
    // shadow and glyphs would drift apart.
    DibFontJustification().dfJustifyRunning = 1;
    TSurface surface;
    EXPECT_EQ(Write(font, surface, 0, 0, u"a a"), 4 + 4 + 4);
    EXPECT_EQ(DibFontJustification().dfJustifyRunning, 0);
    // Glyph row 0 and shadow row 10 show the second letter at the same place.
    EXPECT_EQ(surface.Row(0, 0, 14), "####....####..");
    EXPECT_EQ(surface.Row(10, 0, 14), "####....####..");
    DibFontJustification() = {};
}

TEST_F(DibFontDraw, UnderlineAndStrikeOutFollowTheText)
{
    font.SetFontColor(White);
    font.Underline = true;
    font.UnderlineStyle = 2;  // one line
    font.UnderlineColor = Blue;
    Write(font, surface, 0, 0, u"ab");
    // The base line is 6: the underline lies on row 6 + 2.
    EXPECT_EQ(surface.Row(8, 0, 12), "#########...");
    EXPECT_EQ(surface.At(4, 8), qRgba(0, 0, 255, 255));
    // The next row is clear, so the underline is one pixel thick.
    EXPECT_EQ(surface.Alpha(4, 9), 0);

    // Strike-out lines are drawn with each glyph at half the base line and,
    // when tinting, take the pass's colour like the glyphs.
    TSurface struck;
    font.Underline = false;
    font.StrokeStyle = 1;
    font.StrokeColor = White;
    font.SetFontColor(Red);
    Write(font, struck, 0, 0, u"ab");
    // Half the base line of 6 is row 3. The pixel there is opaque although the glyph alone would
    // give 81, and row 2 still has the plain glyph coverage.
    EXPECT_EQ(struck.At(2, 3), qRgba(255, 0, 0, 255));
    EXPECT_EQ(struck.At(7, 3), qRgba(255, 0, 0, 255));
    EXPECT_EQ(qAlpha(struck.At(2, 2)), GlyphCoverage('a' - 32));
}

TEST_F(DibFontDraw, ScriptModeDrawsSmallerGlyphs)
{
    font.SetFontColor(White);
    font.SetScripMode(1);
    // Two letters of width 6 shrink to 4 each, so column 6 lies in the second and column 9 is past
    // the end. The height shrinks too and leaves row 7 empty.
    EXPECT_FLOAT_EQ(Write(font, surface, 0, 0, u"cc"), 8);
    EXPECT_GT(surface.Alpha(6, 2), 0);
    EXPECT_EQ(surface.Alpha(9, 2), 0);
    EXPECT_EQ(surface.Alpha(2, 7), 0);
}

TEST(DibFontTint, OlderFontsDrawBlackWhateverTheColour)
{
    TDibFont font;
    ASSERT_TRUE(LoadFont(font, OldFontFile(StandardFont(), TOldForm::DFONTU)));
    font.SetFontColor(Red);
    TSurface surface;
    Write(font, surface, 0, 0, u"a");
    // Only the colour is ignored; the coverage of 'a' still arrives as alpha 81.
    EXPECT_EQ(surface.At(0, 0), qRgba(0, 0, 0, GlyphCoverage('a' - 32)));
}

TEST(DibFontTint, ColourFontsDrawTheirOwnColoursUnderWhite)
{
    TDibFont font;
    ASSERT_TRUE(LoadFont(font, ColorFontFile(StandardFont(), qRgba(0, 255, 0, 255))));
    font.SetFontColor(White);
    TSurface surface;
    Write(font, surface, 0, 0, u"a");
    // The alpha is 255 and not the coverage of 'a', because the builder paints covered pixels of a
    // colour picture opaque.
    EXPECT_EQ(surface.At(0, 0), qRgba(0, 255, 0, 255));
}

TEST(DibFontRecolor, ColoursAreCachedNineAtMost)
{
    // The scope object restores the old mode in its destructor, so the mode is also put back when
    // an ASSERT leaves the test early.
    const TColorModeScope mode(fcmRecolor);
    TDibFont font;
    ASSERT_TRUE(LoadFont(font, MaskFontFile(StandardFont())));
    const uint8_t a = GlyphCoverage('a' - 32);

    font.SetFontColor(Red);  // the first colour repaints the loaded image
    EXPECT_EQ(font.ColorItemCount(), 1);
    // Together with Red this makes 13 colours for 9 places. Red and the colours for i = 1 to 3
    // drop out, which leaves 0x40 to 0xC0.
    for (uint32_t i = 1; i <= 12; ++i) {
        const TColor color = i * 0x10;  // red channel 16, 32, ...
        font.SetFontColor(color);
        EXPECT_LE(font.ColorItemCount(), 9);
        TSurface surface;
        Write(font, surface, 0, 0, u"a");
        const QRgb p = surface.At(0, 0);
        // At alpha 81 one step of a premultiplied channel is worth about 3 straight units (255 /
        // 81), hence the tolerance.
        EXPECT_NEAR(qRed(p), int(color), 3) << i;
        EXPECT_EQ(qGreen(p) + qBlue(p), 0);
        EXPECT_EQ(qAlpha(p), a);
    }
    EXPECT_EQ(font.ColorItemCount(), 9);
    font.SetFontColor(12 * 0x10 - 0x10);  // still cached
    EXPECT_EQ(font.ColorItemCount(), 9);

    // Clean keeps a single entry and makes its colour the current one. That is 0x40, from i = 4,
    // not the 0xB0 selected last.
    font.Clean();
    EXPECT_EQ(font.ColorItemCount(), 1);
    EXPECT_EQ(font.FontColor(), 4u * 0x10);  // the oldest kept entry
}

TEST(DibFontRecolor, OutlineAndShadowImagesArePaintedWithTheirColours)
{
    const TColorModeScope mode(fcmRecolor);
    TTestFont spec = StandardFont();
    spec.Outline = true;
    spec.Shadow = true;
    TDibFont font;
    ASSERT_TRUE(LoadFont(font, MaskFontFile(spec)));
    // The space and the question mark come first in the strip, so 'a' starts at column 3 + 5 = 8.
    const int x = LayoutOf(spec).X[2];  // 'a'
    EXPECT_EQ(StraightPixel(font.OutlineBitmap(), x, 0), qRgba(0, 0, 0, 255));
    font.SetOutlineColor(Blue);
    font.SetShadowColor(Green);
    EXPECT_EQ(StraightPixel(font.OutlineBitmap(), x, 0), qRgba(0, 0, 255, 255));
    EXPECT_EQ(StraightPixel(font.ShadowBitmap(), x, 0), qRgba(0, 255, 0, 255));
    // The last column belongs to an accent. Its outline cell is fully covered, and repainting must
    // change the colour without touching that alpha.
    EXPECT_EQ(qAlpha(StraightPixel(font.OutlineBitmap(), LayoutOf(spec).Width - 1, 0)), 255);
}

TEST(DibFontRecolor, ColourFontsKeepTheirImage)
{
    const TColorModeScope mode(fcmRecolor);
    TDibFont font;
    ASSERT_TRUE(LoadFont(font, ColorFontFile(StandardFont(), qRgba(0, 255, 0, 255))));
    font.SetFontColor(Red);
    // The colour is recorded even though the picture is not repainted with it.
    EXPECT_EQ(font.FontColor(), Red);
    EXPECT_EQ(StraightPixel(font.FontBitmap(), LayoutOf(StandardFont()).X[2], 0), qRgba(0, 255, 0, 255));
}

TEST(DibFontRecolor, TheTintAndTheRecolourGiveTheSamePixels)
{
    QImage drawn[2];
    for (const TDibFontColorMode m : {fcmTint, fcmRecolor}) {
        const TColorModeScope mode(m);
        TDibFont font;
        ASSERT_TRUE(LoadFont(font, MaskFontFile(StandardFont())));
        // The three channels differ (red 0xF0, green 0x70, blue 0x30), so a swapped channel in
        // either mode would show.
        font.SetFontColor(0x3070F0);
        TSurface surface;
        Write(font, surface, 1, 1, u"\u1EA4ab");
        // The mode itself is the index, so the two enumerators have to be 0 and 1.
        drawn[m] = surface.Image;
    }
    EXPECT_EQ(drawn[fcmTint], drawn[fcmRecolor]);
}

TEST(DibFontTextCanvas, NothingIsDrawnWithoutACanvasOrText)
{
    TDibFont font;
    ASSERT_TRUE(LoadFont(font, MaskFontFile(StandardFont())));
    // Write would supply a painter, so the font is called directly. The result is 0 and not the 4
    // + 5 that "ab" would advance.
    EXPECT_EQ(font.WriteText(0, 0, u"ab", nullptr), 0);
    TSurface surface;
    EXPECT_EQ(Write(font, surface, 0, 0, u""), 0);
}
