/*
 * Checks the widths and heights that TLabelFractions gives for text with fractions such as 3/4,
 * and the pixels it draws. The first tests pass true as the last argument and only measure; their
 * expected values come from the same canvas, so they do not depend on the size of a particular
 * font. The last test passes false inside a scene and draws with a font of known glyph sizes, so
 * that single pixels can be checked.
 */
#include "objects/interactive/label/label_layout.h"

#include "canvas/dib_canvas.h"
#include "graphics/font/dib_font.h"
#include "graphics/font/dib_font_builder.h"
#include "platform/rounding.h"

#include <QImage>
#include <gtest/gtest.h>

namespace kv {
namespace {

struct TFractionCanvas {
    TDibCanvas Canvas;

    TFractionCanvas()
    {
        Canvas.SetScaleFactor(2);
        Canvas.SetCanvasSize(400, 200);
        TCanvasFont font;
        font.Size = 14;
        Canvas.SetFont(font);
    }
    TLabelFractions Fractions(float width, float height = 100)
    {
        return TLabelFractions(Canvas, {width, height, 0, 0, 2, 0});
    }
    float W(const QString& text) { return Canvas.TextWidth(text); }
    // Lines are counted in whole pixels, so the expected heights are multiples of the rounded line
    // height.
    float H() { return float(RoundHalfEven(Canvas.LineHeight())); }
};

TEST(LabelFractions, AFractionIsSixPixelsWiderThanItsWiderPartAndASpace)
{
    TFractionCanvas c;
    TLabelFractions f = c.Fractions(200);
    const float space = c.Canvas.SpaceWidth();
    // "45" is the wider part here, so the numerator "3" has no influence on the width.
    EXPECT_FLOAT_EQ(f.Fraction(0, 0, u"3/45", true), c.W("45") + 6 + space);
    EXPECT_FLOAT_EQ(f.Fraction(0, 0, u"/5", true), c.W("5") + 6 + space) << "an empty numerator over 5";
}

TEST(LabelFractions, ALineJoinsPlainRunsWithTheirSpacesAndFractionsAlone)
{
    TFractionCanvas c;
    TLabelFractions f = c.Fractions(300);
    // A fraction's width already includes a space, so the run after it is "+ " and not " + ".
    const float expected =
        c.W("x = ") + f.Fraction(0, 0, u"3/4", true) + c.W("+ ") + f.Fraction(0, 0, u"1/2", true);
    EXPECT_FLOAT_EQ(f.Line(0, 0, u"x = 3/4 + 1/2", true), expected);
}

TEST(LabelFractions, WrappedLinesCountTwoLinesForEachLineWithAFraction)
{
    TFractionCanvas c;
    const float h = c.H();
    struct Case {
        const char* name;
        const char16_t* text;
        float width;
        // The expected height in lines. In the last case below it is 1 for the empty line, 1 for
        // the long word and 2 for the fraction.
        float lines;
    };
    const Case cases[] = {
        {"one line with a fraction", u"a 1/2", 300, 2},
        {"plain text only", u"một hai", 300, 1},
        {"a first word wider than the label begins with an empty line", u"Phânsốrấtdài 1/2", 10, 4},
    };
    for (const Case& k : cases) {
        TLabelFractions f = c.Fractions(k.width);
        EXPECT_FLOAT_EQ(f.Lines(k.text, true), k.lines * h) << k.name;
    }
}

TEST(LabelFractions, PlainWordsSitHalfALineBelowTheNumeratorsAndTheDenominatorBelowTheBar)
{
    // The standard test font: "a" 4, "b" 5, "c" 6 and the space 3 pixels
    // wide, lines 8 high; glyph cells are covered from top to bottom.
    TDibFont font;
    ASSERT_TRUE(test::LoadFont(font, test::MaskFontFile(test::StandardFont())));
    TDibCanvas canvas;
    canvas.SetScaleFactor(1);
    canvas.SetCanvasSize(60, 30);
    canvas.SetUseDibFont(true);
    canvas.SetDibFont(&font);
    ASSERT_FLOAT_EQ(canvas.LineHeight(), 8);
    ASSERT_TRUE(canvas.BeginScene());
    canvas.Clear();
    TLabelFractions(canvas, {60, 30, 0, 0, 2, 0x0000FF}).Line(0, 0, u"a b/c", false);
    canvas.EndScene();
    const QImage& image = *canvas.Bitmap();
    // Clear leaves the pixels transparent, so any alpha above 0 was drawn.
    const auto ink = [&](int x, int y) { return qAlpha(image.pixel(x, y)) > 0; };
    // "a " from x 0, four pixels down; the fraction from x 7, its bar 12
    // wide (6 more than "c"), "b" at 7 + 3.5 and "c" at 7 + 3.
    struct Case {
        const char* name;
        int x, y;
        bool inked;
    };
    // From top to bottom the numerator takes rows 0 to 7, the bar rows 8 and 9, and the
    // denominator starts at row 10. The bar covers x 7 to 18, so x 20 is beside it.
    const Case cases[] = {
        {"above the plain word", 1, 3, false}, {"the plain word", 1, 4, true},
        {"the numerator", 12, 0, true},        {"the bar", 8, 8, true},
        {"the bar is 2 high", 8, 9, true},     {"below the bar, beside the denominator", 8, 10, false},
        {"the denominator", 12, 10, true},     {"right of the bar", 20, 8, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ink(c.x, c.y), c.inked) << c.name;
}

}  // namespace
}  // namespace kv
