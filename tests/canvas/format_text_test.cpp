#include "canvas/dib_canvas.h"

#include "canvas/equation/equation.h"
#include "canvas/equation/kinds/fraction_form.h"
#include "canvas/fixed_text_engine.h"
#include "graphics/draw/hex_color.h"

#include <gtest/gtest.h>
#include <map>

namespace kv {
namespace {

using test::TDrawnRun;
using test::TFixedCanvas;

// On the fixed font at 12 points and scale 2 a letter is 16 device pixels,
// a blank 8, a line 32 high with its base line at 24. Lines here are drawn
// from the rectangle (0, 0, width, 100) unless a case says otherwise.

// An element 10 units wide, 20 above its base line and 10 below, written
// in the text form as "00298" plus two colours.
constexpr int32_t TallId = 98;

class TTallItem : public TEquationItem {
public:
    using TEquationItem::TEquationItem;
    void Measure(TDibCanvas&) override
    {
        FRect = QRectF(FBasePoint + QPointF(0, -20), FBasePoint + QPointF(10, 10));
    }
    void Paint(TDibCanvas& canvas) override { canvas.FillRect(FRect, FColor, 1); }
};

// An element that notes the spacing it has when its size is set, in the
// text form "00297" plus two colours.
constexpr int32_t OrderId = 97;
std::vector<float> SpacingAtSizeChange;

class TOrderItem : public TEquationItem {
public:
    using TEquationItem::TEquationItem;
    void SetFontSize(float size) override
    {
        SpacingAtSizeChange.push_back(FSpace);
        TEquationItem::SetFontSize(size);
    }
    void Measure(TDibCanvas&) override { FRect = QRectF(FBasePoint + QPointF(0, -5), FBasePoint + QPointF(5, 0)); }
    void Paint(TDibCanvas&) override {}
};

const QString TallEquation = QStringLiteral("~E00110029800100010~e");
const QString XEquation = QStringLiteral("~E0011001100100010001x~e");

struct FormatText : ::testing::Test {
    static void SetUpTestSuite()
    {
        EquationFactory().Add(TallId, &TEquationItem::CreateBlank<TTallItem>);
        EquationFactory().Add(OrderId, &TEquationItem::CreateBlank<TOrderItem>);
    }

    TFixedCanvas c{800, 400};
    QRectF rect;
    float height = 0;
    int32_t endLine = -1;

    const std::vector<TDrawnRun>& Draw(const QString& text, float width,
                                       TDibFontDrawTextOptions flag = dtoWordBreak)
    {
        rect = QRectF(0, 0, width, 100);
        height = c->DrawFormatText(rect, text, flag, &endLine);
        return c.engine->Runs;
    }
    // The text of the runs drawn on each line, by the top of their line; runs
    // are drawn without their trailing blanks.
    std::vector<QString> DrawnLines() const
    {
        std::map<double, QString> byTop;
        for (const TDrawnRun& run : c.engine->Runs)
            byTop[run.TopLeft.y()] += run.Text;
        std::vector<QString> lines;
        for (const auto& entry : byTop)
            lines.push_back(entry.second);
        return lines;
    }
};

using Lines = std::vector<QString>;

TEST_F(FormatText, LinesBreakAfterBlanksSlashesAndDashesButAMinusStaysWithItsNumber)
{
    struct Case {
        const char* text;
        float width;
        Lines lines;
    };
    const Case cases[] = {
        {"ab cd ef", 40, {"ab cd", "ef"}},
        {"ab cd ef", 200, {"ab cd ef"}},
        {"x -5", 25, {"x", "-5"}},
        {"ab-cd", 25, {"ab-", "cd"}},
        {"ab/cd", 25, {"ab/", "cd"}},
        {"a \xe2\x80\x93"
         "5",
         20,
         {"a",
          "\xe2\x80\x93"
          "5"}},
        {"ab\rcd", 200, {"ab", "cd"}},
        {"ab\r\ncd", 200, {"ab", "cd"}},
        {"ab~/cd", 200, {"ab", "cd"}},
        {"ab\ncd", 200, {"ab\ncd"}},
    };
    for (const Case& k : cases) {
        c.engine->Runs.clear();
        Draw(QString::fromUtf8(k.text), k.width);
        EXPECT_EQ(DrawnLines(), k.lines) << k.text << " in " << k.width;
        EXPECT_FLOAT_EQ(height, 16.0f * k.lines.size()) << k.text;
    }
}

TEST_F(FormatText, AWordWiderThanTheLineIsBrokenInsideAndTheTextGoesOn)
{
    Draw("abcdefgh ij", 20);
    EXPECT_EQ(DrawnLines(), (Lines{"ab", "cd", "ef", "gh", "ij"}));
    EXPECT_FLOAT_EQ(height, 5 * 16);
    c.engine->Runs.clear();
    Draw("~Babcdef", 10);  // a bold letter is 19.2 pixels: one fits in 20
    EXPECT_EQ(DrawnLines(), (Lines{"a", "b", "c", "d", "e", "f"}));
}

TEST_F(FormatText, EmptyTextsAndTextsEndingInALineEnd)
{
    Draw("", 100);
    EXPECT_FLOAT_EQ(height, 16);
    EXPECT_TRUE(c.engine->Runs.empty());
    Draw("ab\r", 100);
    EXPECT_FLOAT_EQ(height, 32);
    Draw(QString::fromUtf16(u"ab\0cd", 5), 100);
    EXPECT_FLOAT_EQ(height, 16);
    EXPECT_EQ(c.engine->Runs.back().Text, "ab");
}

TEST_F(FormatText, TabsMoveThePenToTheNextMultipleOf48Pixels)
{
    // "abc" from x 2 ends at 50: the tab goes to 96.
    rect = QRectF(1, 0, 200, 100);
    c->DrawFormatText(rect, u"abc\td", dtoWordBreak);
    ASSERT_EQ(c.engine->Runs.size(), 2u);
    EXPECT_DOUBLE_EQ(c.engine->Runs[1].TopLeft.x(), 96.5);
    c.engine->Runs.clear();
    Draw("ab\t\tc", 200, dtoLeft);
    EXPECT_DOUBLE_EQ(c.engine->Runs[1].TopLeft.x(), 96.5);
}

TEST_F(FormatText, LinesAlignInTheRectangleAndReportWhereTheLastOneEnds)
{
    struct Case {
        const char* name;
        TDibFontDrawTextOptions flag;
        std::vector<double> lefts;
        int32_t endLine;
    };
    // Width 40 units = 80 pixels: "ab cd " is 80 wide with its blank, "ef" 32.
    const Case cases[] = {
        {"left", dtoWordBreak, {0.5, 0.5}, 16},
        {"centre", TDibFontDrawTextOptions(dtoWordBreak) | dtoCenter, {0.5, 24.5}, 28},
        {"right", TDibFontDrawTextOptions(dtoWordBreak) | dtoRight, {0.5, 48.5}, 40},
    };
    for (const Case& k : cases) {
        c.engine->Runs.clear();
        Draw("ab cd ef", 40, k.flag);
        ASSERT_EQ(c.engine->Runs.size(), 2u) << k.name;
        EXPECT_DOUBLE_EQ(c.engine->Runs[0].TopLeft.x(), k.lefts[0]) << k.name;
        EXPECT_DOUBLE_EQ(c.engine->Runs[1].TopLeft.x(), k.lefts[1]) << k.name;
        EXPECT_EQ(endLine, k.endLine) << k.name;
    }
}

TEST_F(FormatText, OneLineModePlacesTheLineVertically)
{
    struct Case {
        TDibFontDrawTextOptions flag;
        double top;
    };
    // A rectangle 100 units high is 200 pixels; a line 32.
    const Case cases[] = {{dtoLeft, 0.5}, {dtoBottom, 168.5}, {dtoVCenter, 84.5}};
    for (const Case& k : cases) {
        c.engine->Runs.clear();
        Draw("ab cd ef gh", 20, k.flag);
        ASSERT_EQ(c.engine->Runs.size(), 1u);
        EXPECT_EQ(c.engine->Runs[0].Text, "ab cd ef gh");
        EXPECT_DOUBLE_EQ(c.engine->Runs[0].TopLeft.y(), k.top);
        EXPECT_FLOAT_EQ(height, 16);
        EXPECT_EQ(endLine, 76);
    }
}

TEST_F(FormatText, MeasuringDrawsNothingAndGivesTheTextsExtent)
{
    struct Case {
        const char* text;
        TDibFontDrawTextOptions flag;
        QRectF extent;
    };
    const Case cases[] = {
        {"ab cd ef", TDibFontDrawTextOptions(dtoWordBreak) | dtoCalculate, QRectF(3, 5, 40, 32)},
        {"abc", TDibFontDrawTextOptions(dtoWordBreak) | dtoCalculate, QRectF(3, 5, 24, 16)},
        {"ab cd ef", dtoCalculate, QRectF(3, 5, 56, 16)},
    };
    for (const Case& k : cases) {
        QRectF r(3, 5, 40, 100);
        const float h = c->DrawFormatText(r, QString::fromLatin1(k.text), k.flag);
        EXPECT_EQ(r, k.extent) << k.text;
        EXPECT_FLOAT_EQ(h, float(k.extent.height())) << k.text;
    }
    EXPECT_TRUE(c.engine->Runs.empty());
}

TEST_F(FormatText, MeasuringAgreesWithDrawingWhereCodesFollowABreak)
{
    // "~B" right after the break must be applied once: drawing applies it on
    // the second line only, and so must measuring.
    const QString texts[] = {"aa ~Bbbbbbbb cc", "x ~Mred words~M end of it", "a ~-2~- b ~_i~_ c"};
    for (const QString& text : texts) {
        QRectF measured(0, 0, 30, 100);
        const float h = c->DrawFormatText(measured, text, TDibFontDrawTextOptions(dtoWordBreak) | dtoCalculate);
        QRectF drawn(0, 0, 30, 100);
        EXPECT_FLOAT_EQ(c->DrawFormatText(drawn, text, dtoWordBreak), h) << text.toStdString();
    }
}

TEST_F(FormatText, StyleCodesToggleAndChangeTheMeasure)
{
    Draw("a~Bb~bc~Id~iU~Uu", 200);
    const auto& runs = c.engine->Runs;
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_FALSE(runs[0].Font.Bold);
    EXPECT_TRUE(runs[1].Font.Bold);
    EXPECT_DOUBLE_EQ(runs[2].TopLeft.x(), 16 + 19 + 0.5);  // 35.2 rounded
    EXPECT_FALSE(runs[2].Font.Bold);
    EXPECT_TRUE(runs[3].Font.Italic);
    EXPECT_FALSE(runs[4].Font.Italic);
    EXPECT_TRUE(runs[5].Font.Underline);
    // The style the markup left stays; the canvas is back on the top alignment.
    EXPECT_EQ(c->Font().Style, TFontStyles(fsUnderline));
    EXPECT_EQ(c->TextAlignment(), TDibFontDrawTextOptions(dtoTop));
}

TEST_F(FormatText, ColourCodesAndMarks)
{
    c->SetTextColor(0x00FF00);  // green by default
    struct Case {
        const char* text;
        std::vector<QColor> colors;
        std::vector<bool> bold;
    };
    const Case cases[] = {
        {"a~CFF0000b~C000000c", {Qt::green, Qt::red, Qt::green}, {false, false, false}},
        {"a~Mb~Mc", {Qt::green, QColor(194, 54, 0), Qt::green}, {false, true, false}},
        {"a~Nb~nc", {Qt::green, QColor(190, 0, 148), Qt::green}, {false, true, false}},
        {"~Ba~Mb~Mc", {Qt::green, QColor(194, 54, 0), Qt::green}, {true, true, false}},
        {"a~C12", {Qt::green}, {false}},
    };
    for (const Case& k : cases) {
        c.engine->Runs.clear();
        c->SetTextColor(0x00FF00);
        Draw(QString::fromLatin1(k.text), 200);
        const auto& runs = c.engine->Runs;
        ASSERT_EQ(runs.size(), k.colors.size()) << k.text;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].Color, k.colors[i]) << k.text << " run " << i;
            EXPECT_EQ(runs[i].Font.Bold, k.bold[i]) << k.text << " run " << i;
        }
    }
    // A colour cut short by the end of the text still applies.
    EXPECT_EQ(c->TextColor(), HexToColor(u"12"));
    c->SetSpecialDibTextColor(0x010203, 0x040506);
    EXPECT_EQ(c->VioletTextColor, 0x010203u);
    EXPECT_EQ(c->RedTextColor, 0x040506u);
}

TEST_F(FormatText, SymbolCodeSwitchesToTheSymbolFamilyAndBack)
{
    Draw("a~Yabp~Yc", 200);
    const auto& runs = c.engine->Runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].Font.Family, "Symbol");
    EXPECT_EQ(runs[1].Text, QString::fromUtf16(u"\u03B1\u03B2\u03C0"));
    EXPECT_EQ(runs[2].Font.Family, "Arial");
    EXPECT_EQ(runs[2].Text, "c");
    EXPECT_EQ(c->Font().Family, "Arial");
}

TEST_F(FormatText, ScriptCodesRaiseAndLowerSmallerText)
{
    Draw("x~-2~-y~_i~0z", 200);
    const auto& runs = c.engine->Runs;
    ASSERT_EQ(runs.size(), 5u);
    // Script text is 8 points: 21.33 pixels, base line 16, raised 5 and lowered 4.
    EXPECT_DOUBLE_EQ(runs[1].Font.PixelSize, 8 * 96 / 72.0 * 2);
    EXPECT_DOUBLE_EQ(runs[1].TopLeft.y(), 24 - 16 - 5 + 0.5);
    EXPECT_DOUBLE_EQ(runs[2].Font.PixelSize, 32);
    EXPECT_DOUBLE_EQ(runs[3].TopLeft.y(), 24 - 16 + 4 + 0.5);
    EXPECT_DOUBLE_EQ(runs[4].TopLeft.y(), 0.5);
    EXPECT_EQ(c->ScriptMode(), 0);
}

TEST_F(FormatText, ParagraphCodeSetsTheGlobalLettersOnly)
{
    struct Case {
        const char* text;
        int align, indent;
    };
    const Case cases[] = {{"~PCF", 1, 1}, {"~PjH", 3, 2}, {"~PqZ", 3, 2}, {"~PRn", 2, 0}, {"~PL", 0, 0}};
    for (const Case& k : cases) {
        Draw(QString::fromLatin1(k.text), 200);
        EXPECT_EQ(c->GlobalAlign, k.align) << k.text;
        EXPECT_EQ(c->GlobalIndent, k.indent) << k.text;
    }
}

TEST_F(FormatText, UnknownCodesAndATildeAtTheEndDoNothing)
{
    Draw("a~Qb~", 200);
    ASSERT_EQ(c.engine->Runs.size(), 2u);
    EXPECT_EQ(c.engine->Runs[1].Text, "b");
    EXPECT_EQ(c.engine->Runs[1].TopLeft.x(), 16.5);
    EXPECT_FLOAT_EQ(height, 16);
}

TEST_F(FormatText, InlineEquationsSitOnTheLineAndRaiseIt)
{
    Draw("a" + XEquation + "b", 200);
    const auto& runs = c.engine->Runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].Text, "x");
    EXPECT_EQ(runs[1].TopLeft, QPointF(16.5, 0.5));
    EXPECT_EQ(runs[2].TopLeft, QPointF(32.5, 0.5));
    EXPECT_FLOAT_EQ(height, 16);

    // 20 units above the base line and 10 below: the line is 60 pixels high,
    // its base line 40 down.
    c.engine->Runs.clear();
    Draw("a" + TallEquation + "b", 200);
    EXPECT_FLOAT_EQ(height, 30);
    ASSERT_EQ(c.engine->Runs.size(), 2u);
    EXPECT_DOUBLE_EQ(c.engine->Runs[0].TopLeft.y(), 40 - 24 + 0.5);
    EXPECT_DOUBLE_EQ(c.engine->Runs[1].TopLeft.x(), 16 + 20 + 0.5);
    EXPECT_EQ(c->Font().Size, 12);
}

TEST_F(FormatText, AnEquationThatDoesNotFitStartsTheNextLineAndMayOverhangIt)
{
    // 12 units are 24 pixels; the tall equation is 20 wide and "b" 16.
    Draw("a " + TallEquation + " b", 12);
    EXPECT_FLOAT_EQ(height, 16 + 30 + 16);
    ASSERT_FALSE(c.engine->Runs.empty());
    EXPECT_EQ(c.engine->Runs.back().Text, "b");
    EXPECT_DOUBLE_EQ(c.engine->Runs.back().TopLeft.y(), 32 + 60 + 0.5);
    c.engine->Runs.clear();
    Draw(TallEquation + TallEquation, 8);
    EXPECT_FLOAT_EQ(height, 60);
    // Codes before it take no room: the equation still starts the line,
    // which is not left empty above it.
    Draw("~B" + TallEquation, 8);
    EXPECT_FLOAT_EQ(height, 30);
    Draw("~C0000FF~B" + TallEquation + "~Bb", 8);
    EXPECT_FLOAT_EQ(height, 30 + 16);
}

TEST_F(FormatText, InlineEquationsGetTheirSizeBeforeTheirSpacing)
{
    // Kinds may derive their own gaps from the size; the spacing of the
    // canvas comes after it, when fitting the line and when drawing it.
    SpacingAtSizeChange.clear();
    Draw("a~E00110029700100010~e", 200);
    EXPECT_EQ(SpacingAtSizeChange, (std::vector<float>{0}));
}

TEST_F(FormatText, AnInlineEquationIsReadOnceForItsTextAndFont)
{
    // The element notes every size it is given: once when it is read.
    const QString text = QStringLiteral("a~E00110029700100010~e b");
    SpacingAtSizeChange.clear();
    for (int i = 0; i < 3; ++i) {
        Draw(text, 200);
        Draw(text, 200, TDibFontDrawTextOptions(dtoWordBreak) | dtoCalculate);
    }
    EXPECT_EQ(SpacingAtSizeChange.size(), 1u);
    // Another font is another layout.
    c->SetFontSize(20);
    Draw(text, 200);
    EXPECT_EQ(SpacingAtSizeChange.size(), 2u);
    Draw("~B" + text, 200);
    EXPECT_EQ(SpacingAtSizeChange.size(), 3u);
}

TEST_F(FormatText, TheSameEquationTwiceInALineIsDrawnWhereEachStands)
{
    c.engine->Runs.clear();
    Draw(XEquation + " " + XEquation, 200);
    std::vector<double> xs;
    for (const TDrawnRun& run : c.engine->Runs)
        if (run.Text == "x")
            xs.push_back(run.TopLeft.x());
    ASSERT_EQ(xs.size(), 2u);
    // One letter and a blank apart: 16 + 8 device pixels.
    EXPECT_DOUBLE_EQ(xs[1] - xs[0], 24);
    // Drawn again, the line looks the same.
    const std::vector<TDrawnRun> first = c.engine->Runs;
    c.engine->Runs.clear();
    Draw(XEquation + " " + XEquation, 200);
    ASSERT_EQ(c.engine->Runs.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(c.engine->Runs[i].TopLeft, first[i].TopLeft) << i;
}

TEST_F(FormatText, PunctuationFollowsAFractionAsItFollowsAWordAndAfterABlankNothingMoves)
{
    const QString half = "~E" + FractionTextForm("1", "2") + "~e";
    // Where a character is drawn: its run's start and the letters (16) and
    // blanks (8) before it in the run.
    const auto xOf = [&](const QString& text, QChar character) {
        c.engine->Runs.clear();
        Draw(text, 400);
        for (const TDrawnRun& run : c.engine->Runs) {
            const qsizetype at = run.Text.indexOf(character);
            if (at < 0)
                continue;
            double x = run.TopLeft.x();
            for (const QChar before : run.Text.left(at))
                x += before == u' ' ? 8 : 16;
            return x;
        }
        ADD_FAILURE() << "no " << QString(character).toStdString() << " in " << text.toStdString();
        return -1.0;
    };
    // The fraction's bar ends where its digits (16 wide) do; its box leaves
    // a gap after that.
    const double ink = xOf("a" + half, u'1') + 16;
    const double box = xOf("a" + half + "b", u'b');
    ASSERT_GT(box, ink);
    for (const QChar mark : QStringLiteral(",.;:?!)\u201D")) {
        EXPECT_DOUBLE_EQ(xOf("a" + half + mark, mark), ink) << QString(mark).toStdString();
        // What follows the mark moves with it, no further.
        EXPECT_DOUBLE_EQ(xOf("a" + half + mark + " b", u'b'), ink + 16 + 8) << QString(mark).toStdString();
    }
    // A blank, a word, an opening bracket or another equation after it
    // keep their places.
    EXPECT_DOUBLE_EQ(xOf("a" + half + " b", u'b'), box + 8);
    EXPECT_DOUBLE_EQ(xOf("a" + half + "(", u'('), box);
    EXPECT_DOUBLE_EQ(xOf("a" + half + XEquation, u'x'), box);
    // A line is measured as wide as it is drawn: in canvas units, half
    // the device's pixels.
    QRectF measured(0, 0, 400, 100);
    c->DrawFormatText(measured, "a" + half + ";", TDibFontDrawTextOptions(dtoWordBreak) | dtoCalculate);
    EXPECT_NEAR(measured.width(), (ink + 16) / 2, 0.5);
}

TEST_F(FormatText, EndsWithTheFamilyAndSizeItStartedWith)
{
    c->SetFontSize(12.5f);
    Draw("~Ya~-b" + XEquation, 200);
    EXPECT_EQ(c->Font().Family, "Arial");
    EXPECT_FLOAT_EQ(c->Font().Size, 12.5f);
    EXPECT_EQ(c->ScriptMode(), 0);
}

TEST_F(FormatText, TextsLongerThanSixteenBitCountsLayOut)
{
    QString text;
    for (int i = 0; i < 40000; ++i)
        text += u"a ";
    text += u"end";
    QRectF r(0, 0, 4000, 100);
    // "a " is 24 pixels: 333 of them fill a line of 8000.
    const float h = c->DrawFormatText(r, text, TDibFontDrawTextOptions(dtoWordBreak) | dtoCalculate);
    EXPECT_FLOAT_EQ(h, 16 * (40000 / 333 + 1));
    QRectF one(0, 0, 10, 10);
    c->DrawFormatText(one, text, dtoCalculate);
    EXPECT_FLOAT_EQ(one.width(), (40000 * 24 + 48) / 2.0f);
}

}  // namespace
}  // namespace kv
