#include "objects/interactive/label/label_layout.h"

#include "canvas/dib_canvas.h"
#include "platform/rounding.h"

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
    float H() { return float(RoundHalfEven(Canvas.LineHeight())); }
};

TEST(LabelFractions, AFractionIsSixPixelsWiderThanItsWiderPartAndASpace)
{
    TFractionCanvas c;
    TLabelFractions f = c.Fractions(200);
    const float space = c.Canvas.SpaceWidth();
    EXPECT_FLOAT_EQ(f.Fraction(0, 0, u"3/45", true), c.W("45") + 6 + space);
    EXPECT_FLOAT_EQ(f.Fraction(0, 0, u"/5", true), c.W("5") + 6 + space) << "an empty numerator over 5";
}

TEST(LabelFractions, ALineJoinsPlainRunsWithTheirSpacesAndFractionsAlone)
{
    TFractionCanvas c;
    TLabelFractions f = c.Fractions(300);
    const float expected = c.W("x = ") + f.Fraction(0, 0, u"3/4", true) + c.W("+ ") + f.Fraction(0, 0, u"1/2", true);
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

}  // namespace
}  // namespace kv
