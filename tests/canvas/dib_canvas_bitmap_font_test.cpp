#include "canvas/dib_canvas.h"

#include "canvas/fixed_text_engine.h"
#include "graphics/draw/dib_context_test_support.h"
#include "graphics/font/dib_font_builder.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::TFixedCanvas;

// The standard test font: 8 pixels high, base line 6, a 4, b 5, blank 3.
struct BitmapFontCanvas : ::testing::Test {
    TFixedCanvas c{100, 40};
    TDibFont font;

    void SetUp() override
    {
        ASSERT_TRUE(test::LoadFont(font, test::MaskFontFile(test::StandardFont())));
        c->SetUseDibFont(true);
        c->SetDibFont(&font);
    }
};

TEST_F(BitmapFontCanvas, MeasuresWithTheFontInCanvasUnits)
{
    EXPECT_TRUE(c->UsingExternalDibFont());
    EXPECT_EQ(c->DibFont(), &font);
    EXPECT_FLOAT_EQ(c->TextWidth(u"ab"), 9 / 2.0f);
    EXPECT_FLOAT_EQ(c->TextHeight(), 8 / 2.0f);
    EXPECT_FLOAT_EQ(c->LineHeight(), 8 / 2.0f);
    EXPECT_EQ(c->Baseline(), 6);
    EXPECT_FLOAT_EQ(c->SpaceWidth(), 3 / 2.0f);
}

TEST_F(BitmapFontCanvas, TextOutDrawsGlyphsAtTheScaledPoint)
{
    c->SetTextAlignment(dtoBaseline);
    EXPECT_FLOAT_EQ(c->TextOut(10, 10, u"a"), 2);
    EXPECT_TRUE(c.engine->Runs.empty());
    // Base line at y 20: the glyph cell runs from 14 to 22.
    const QRect painted = test::PaintedBounds(c.Pixels());
    EXPECT_EQ(painted.left(), 20);
    EXPECT_EQ(painted.top(), 14);
    EXPECT_EQ(painted.bottom(), 21);
    EXPECT_EQ(font.Opacity, 100);
}

TEST_F(BitmapFontCanvas, ExternalFontSurvivesFontChangesUntilItIsRejected)
{
    c->SetFontSize(30);
    c->SetFontStyle(fsBold);
    EXPECT_EQ(c->DibFont(), &font);
    c->RejectExternalDibFont();
    EXPECT_FALSE(c->UsingExternalDibFont());
    EXPECT_EQ(c->Font().Style, TFontStyles());
    // No font packages: the canvas is back on the layout.
    EXPECT_EQ(c->DibFont(), nullptr);
    EXPECT_FLOAT_EQ(c->TextWidth(u"ab"), 2 * 30 * 96 / 72.0f * 2 / 2 / 2);
}

TEST_F(BitmapFontCanvas, SettingNoFontReturnsToTheStyleFont)
{
    c->SetDibFont(nullptr);
    EXPECT_FALSE(c->UsingExternalDibFont());
    EXPECT_EQ(c->DibFont(), nullptr);
    EXPECT_EQ(c->Baseline(), 24);
}

TEST_F(BitmapFontCanvas, TextColourRecoloursTheFont)
{
    c->SetTextColor(0x00FF00);
    EXPECT_EQ(font.FontColor(), 0x00FF00u);
}

TEST_F(BitmapFontCanvas, DrawTextAndCalcTextGoThroughTheFont)
{
    // 12 canvas units are 24 pixels: "ab ab" (9 + 3 + 9) fits, the third
    // "ab" goes to a second line.
    EXPECT_FLOAT_EQ(c->CalcText(QRectF(0, 0, 12, 10), u"ab ab ab"), 2 * 8 / 2.0f);
    EXPECT_FLOAT_EQ(
        c->DrawText(QRectF(0, 0, 12, 10), u"ab ab ab", TDibFontDrawTextOptions(dtoWordBreak) | dtoCalculate),
        2 * 8 / 2.0f);
}

}  // namespace
}  // namespace kv
