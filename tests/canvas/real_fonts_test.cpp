// The platform's text layout with the families the data names; fontconfig
// gives the Liberation faces. Only relations are checked: pixels depend on
// the font files installed.

#include "canvas/dib_canvas.h"

#include "canvas/equation/equation.h"
#include "canvas/equation/kinds/fraction_form.h"
#include "canvas/fixed_text_engine.h"
#include "graphics/draw/dib_context_test_support.h"

#include "test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

// Each test runs once for each family in the list at the bottom. gtest builds a new fixture for
// each run, so a style, script mode or size that one test leaves on the canvas never reaches the
// next.
class RealFonts : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        canvas.SetCanvasSize(600, 200);
        canvas.SetFontFamily(QString::fromLatin1(GetParam()));
    }
    // Draws one text alone, as Clear removes what the previous call drew. It hands back the image
    // itself and not the pointer that Bitmap() gives, because callers compare pictures of
    // successive calls on the one canvas.
    QImage Drawn(const QString& text)
    {
        canvas.BeginScene();
        canvas.Clear();
        canvas.TextOut(2, 2, text);
        canvas.EndScene();
        return *canvas.Bitmap();
    }

    TDibCanvas canvas;
};

TEST_P(RealFonts, MetricsHangTogether)
{
    EXPECT_GT(canvas.TextWidth(u"a"), 0);
    EXPECT_GT(canvas.TextWidth(u"ab"), canvas.TextWidth(u"a"));
    // True only of proportional faces: with a monospaced family three W's would be as wide as
    // three i's.
    EXPECT_GT(canvas.TextWidth(u"WWW"), canvas.TextWidth(u"iii"));
    EXPECT_GT(canvas.SpaceWidth(), 0);
    EXPECT_GT(canvas.TextHeight(), canvas.BaselineLocal());
    EXPECT_GT(canvas.BaselineLocal(), canvas.TextHeight() / 2);
    EXPECT_FLOAT_EQ(canvas.LineHeight(), canvas.TextHeight());
    // 12 points at 96 per inch are 16 canvas units; a line is a bit more.
    EXPECT_GT(canvas.TextHeight(), 16);
    EXPECT_LT(canvas.TextHeight(), 22);
}

TEST_P(RealFonts, TrailingBlanksAddSpaceWidths)
{
    // Blanks at the end must count in full: a measure that trimmed them would come out two space
    // widths short here.
    EXPECT_NEAR(canvas.TextWidth(u"ab  "), canvas.TextWidth(u"ab") + 2 * canvas.SpaceWidth(), 1e-3);
}

TEST_P(RealFonts, BoldScriptAndSizeChangeTheMeasure)
{
    const float plain = canvas.TextWidth(u"Hello");
    canvas.SetFontStyle(fsBold);
    EXPECT_GT(canvas.TextWidth(u"Hello"), plain);
    canvas.SetFontStyle({});
    canvas.SetScriptMode(1);
    EXPECT_LT(canvas.TextWidth(u"Hello"), plain);
    canvas.SetScriptMode(0);
    canvas.SetFontSize(24);
    // Twice the size gives twice the width only to within 2 percent, since advances need not scale
    // exactly.
    EXPECT_NEAR(canvas.TextWidth(u"Hello"), 2 * plain, plain * 0.02);
    canvas.SetFontSize(12);
    // Widths are in canvas units, so a change of the scale to pixels must leave the measure alone.
    // The size goes back to 12 first, to make the width comparable with the first one.
    canvas.SetScaleFactor(1);
    EXPECT_NEAR(canvas.TextWidth(u"Hello"), plain, plain * 0.02);
}

TEST_P(RealFonts, WrappedLinesFitTheirRectangle)
{
    const QString text = QStringLiteral("Một số tự nhiên chia hết cho 2 khi chữ số tận cùng là số chẵn.");
    const float line = canvas.TextHeight();
    const float height = canvas.CalcText(QRectF(0, 0, 120, 100), text);
    // The sentence is too wide for 120 units, so it takes two lines or more. The 0.01 lets a
    // height of exactly two lines pass the strict comparison.
    EXPECT_GT(height, 2 * line - 0.01f);
    EXPECT_NEAR(std::fmod(height / line, 1.0f), 0, 1e-3);
    QRectF r(0, 0, 120, 100);
    // With dtoCalculate the call writes the measured extent back into the rectangle, which is why
    // the width is read from it afterwards.
    const float formatted = canvas.DrawFormatText(r, text, TDibFontDrawTextOptions(dtoWordBreak) | dtoCalculate);
    // A line's width counts the blank it breaks after.
    EXPECT_LE(r.width(), 120 + canvas.SpaceWidth());
    EXPECT_GE(formatted, 2 * line);
}

TEST_P(RealFonts, VietnameseAndSymbolTextDrawInk)
{
    const QImage latin = Drawn(QStringLiteral("a"));
    EXPECT_FALSE(test::PaintedBounds(latin).isEmpty());
    // Two precomposed letters with horn and tone mark, outside Latin-1, must still leave ink.
    EXPECT_FALSE(test::PaintedBounds(Drawn(QString::fromUtf16(u"\u01B0\u1EDD"))).isEmpty());
    canvas.SetFontFamily(QStringLiteral("Symbol"));
    const QImage alpha = Drawn(QStringLiteral("a"));
    EXPECT_FALSE(test::PaintedBounds(alpha).isEmpty());
    // The same character code has to give another picture in the Symbol family, where it stands
    // for alpha.
    EXPECT_NE(alpha, latin);
}

TEST_P(RealFonts, SuperscriptSitsHigherThanNormalText)
{
    // An x has no descender, so the bottom of its ink marks the baseline. That makes the three
    // bottoms below comparable; y grows downwards, so a smaller bottom means higher text.
    canvas.SetTextAlignment(dtoBaseline);
    const QRect normal = test::PaintedBounds(Drawn(QStringLiteral("x")));
    canvas.SetScriptMode(1);
    const QRect raised = test::PaintedBounds(Drawn(QStringLiteral("x")));
    canvas.SetScriptMode(-1);
    const QRect lowered = test::PaintedBounds(Drawn(QStringLiteral("x")));
    EXPECT_LT(raised.bottom(), normal.bottom());
    EXPECT_GT(lowered.bottom(), normal.bottom());
    EXPECT_LT(raised.height(), normal.height());
}

TEST_P(RealFonts, InlineEquationIsAsWideAsItsText)
{
    QRectF withEquation(0, 0, 300, 50);
    // The equation holds b+c between the plain a and d, so both rectangles measure the same
    // visible text, ab+cd.
    canvas.DrawFormatText(withEquation, u"a~E0011001100100010003b+c~ed", dtoCalculate);
    QRectF plain(0, 0, 300, 50);
    canvas.DrawFormatText(plain, u"ab+cd", dtoCalculate);
    EXPECT_NEAR(withEquation.width(), plain.width(), 1.0);
}

TEST_P(RealFonts, PunctuationAfterAFractionStandsAsCloseAsAfterAWord)
{
    // The empty columns between the first piece of ink and the next.
    const auto gapAfterFirstInk = [&](const QString& text, const char* name) {
        canvas.BeginScene();
        canvas.Clear();
        QRectF r(2, 2, 300, 100);
        canvas.DrawFormatText(r, text, dtoWordBreak);
        canvas.EndScene();
        const QImage& picture = *canvas.Bitmap();
        const QString family = QString::fromLatin1(GetParam()).replace(u' ', u'_');
        picture.save(test::OutputPath(QStringLiteral("punctuation_%1_%2.png").arg(QLatin1String(name), family)));
        // One flag for each pixel column, set when any pixel in it has an alpha above 64, so faint
        // antialiased edges do not close a gap. Parts that stand above one another, like numerator
        // and denominator, merge into one run of columns.
        std::vector<bool> inked(size_t(picture.width()), false);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(picture.pixel(x, y)) > 64)
                    inked[size_t(x)] = true;
        const auto first = std::find(inked.begin(), inked.end(), true);
        const auto gap = std::find(first, inked.end(), false);
        // With ink in columns 3 to 8 and again from 11, gap is at 9 and the result is 2. Without a
        // second piece of ink the search ends at the right edge, and the large count fails the
        // comparisons below.
        return int(std::find(gap, inked.end(), true) - gap);
    };
    const QString half = "~E" + FractionTextForm("1", "2") + "~e";
    const int afterFraction = gapAfterFirstInk(half + ";", "fraction");
    const int afterWord = gapAfterFirstInk(u"x;"_qs, "word");
    EXPECT_LE(afterFraction, afterWord + 2);
    // The gap is counted in pixels and SpaceWidth is in canvas units, hence the scale factor.
    EXPECT_LT(afterFraction, canvas.SpaceWidth() * canvas.ScaleFactor());
}

// A family added here goes through all the tests above, so it must be proportional and have the
// Vietnamese letters.
INSTANTIATE_TEST_SUITE_P(DataFamilies, RealFonts, ::testing::Values("Arial", "Times New Roman"));

}  // namespace
}  // namespace kv
