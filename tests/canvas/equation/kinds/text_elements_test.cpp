/*
 * Checks how the text elements of an equation measure, draw, and travel through the text form, on
 * a font whose metrics can be worked out by hand. The layout tests build an element, move it into
 * a row and lay the row out before they read rectangles or draw. Letters are then checked through
 * the runs the engine records, lines and hats through the canvas pixels. Rectangles are in canvas
 * units, runs and pixels in device pixels, two to a unit.
 */
#include "canvas/equation/kinds/text_elements.h"

#include "canvas/equation/equation.h"
#include "canvas/equation/equation_fields.h"
#include "canvas/fixed_text_engine.h"
#include "canvas/symbols/stretched_glyph_paths.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::TFixedCanvas;

// The two colours differ so that a test can tell the parts apart: letters come out blue, the line
// of a value and the hat of an angle red.
template <class T> std::unique_ptr<T> Element(const QString& text)
{
    auto item = TEquationItem::Create<T>();
    item->SetExpression(text);
    item->SetColor(0x0000FF);
    item->SetTextColor(0xFF0000);
    return item;
}

// Lays one element out on its own row at the base point (10, 30).
void LayOut(TEquation& row, TDibCanvas& canvas)
{
    // The size goes first because a kind may derive its own gaps from it; the canvas spacing then
    // comes on top. Invalidate is last, as the tests read the rectangles right after it.
    row.SetFontSize(12);
    row.UpdateSpacing(canvas.SpaceWidth());
    row.SetBasePoint(QPointF(10, 30));
    row.Invalidate(canvas);
}

TEST(TextElements, BlankTextsMeasureTwoSpacingsAndAskForAPlaceholder)
{
    // Three blanks measured as text would be 12 units wide; the expected 8 shows that a blank text
    // gets the same fixed width as an empty one.
    for (const char* text : {"", "   "}) {
        TFixedCanvas c;
        TEquation row;
        row.Add(Element<TEQSimpleExpression>(QString::fromLatin1(text)));
        LayOut(row, *c);
        TEquationItem* item = row.GetItem(0);
        EXPECT_FLOAT_EQ(item->Width(), 2 * c->SpaceWidth()) << '"' << text << '"';
        EXPECT_FLOAT_EQ(item->Height(), 16);
        std::vector<QRectF> asked;
        row.SetDrawRegionEvent([&](TEquationItem* sender, const QRectF& rect) {
            EXPECT_EQ(sender, item);
            asked.push_back(rect);
        });
        row.Draw(*c);
        EXPECT_TRUE(c.engine->Runs.empty());
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], item->Rect());
    }
}

TEST(TextElements, NoBreakAndThinSpacesAreTextNotBlanks)
{
    // Equations space their parts with these; a tab or a line end is blank.
    struct Case {
        // The engine gives a quarter advance to the plain blank alone, so two no-break spaces
        // count as letters, 2 × 8 = 16, and three thin spaces as 24. Tab and line ends measured
        // that way would also give 24, not the 8 of a blank element.
        const char16_t* text;
        float width;
        bool drawn;
    };
    const Case cases[] = {
        {u"\u00A0\u00A0", 16, true},
        {u"\u2009\u2009\u2009", 24, true},
        {u"\t\r\n", 8, false},
    };
    for (const Case& k : cases) {
        TFixedCanvas c;
        TEquation row;
        row.Add(Element<TEQSimpleExpression>(QString::fromUtf16(k.text)));
        LayOut(row, *c);
        // The width labels a failure, since the texts themselves would be invisible in the
        // message.
        EXPECT_FLOAT_EQ(row.GetItem(0)->Width(), k.width) << k.width;
        row.Draw(*c);
        EXPECT_EQ(!c.engine->Runs.empty(), k.drawn) << k.width;
    }
}

TEST(TextElements, TextRunsAreTheirTextWideWithTheBaseLineOnTheBasePoint)
{
    TFixedCanvas c;
    TEquation row;
    row.Add(Element<TEQSimpleExpression>(" ab "));
    LayOut(row, *c);
    // Blanks around the text count: 4 + 16 + 4.
    EXPECT_EQ(row.GetItem(0)->Rect(), QRectF(QPointF(10, 18), QPointF(34, 34)));
    row.Draw(*c);
    ASSERT_EQ(c.engine->Runs.size(), 1u);
    EXPECT_EQ(c.engine->Runs[0].Text, " ab ");
    EXPECT_EQ(c.engine->Runs[0].Color, QColor(0, 0, 255));
    // The line top is 30 - 12 = 18 units, which is 36 pixels, and the run starts half a pixel
    // further down.
    EXPECT_DOUBLE_EQ(c.engine->Runs[0].TopLeft.y(), 36.5);
}

TEST(TextElements, ExpressionsShowTypographicApostrophesAndDashes)
{
    auto item = TEquationItem::Create<TEQSimpleExpression>();
    item->SetExpression("a'-b");
    EXPECT_EQ(item->Expression(), QString::fromUtf16(u"a\u2019\u2013b"));
    EXPECT_EQ(MapExpressionChars(u"x - y's"), QString::fromUtf16(u"x \u2013 y\u2019s"));
}

TEST(TextElements, LettersAbove255TravelAsCharacterReferences)
{
    TEquation row;
    row.Add(Element<TEQSimpleExpression>(QString(QChar(0x01B0))));
    QString text;
    qsizetype index = 0;
    ASSERT_TRUE(row.ExportTo(text, index));
    // The length 006 counts the six characters of the reference, not the one letter it stands for;
    // 432 is 0x01B0 in decimal.
    EXPECT_TRUE(text.endsWith(u"006&#432#"));
    TEquation back;
    // Both calls take the position by reference, so it is set back to the start before the text is
    // read.
    index = 0;
    ASSERT_TRUE(back.ImportFrom(text, index));
    EXPECT_EQ(back.GetItem(0)->Expression(), QString(QChar(0x01B0)));
}

TEST(TextElements, ValuesDrawALineAlongTheTopOfTheirText)
{
    TFixedCanvas c(100, 80);
    TEquation row;
    row.Add(Element<TEQSimpleValue>("ab"));
    LayOut(row, *c);
    const QRectF rect = row.GetItem(0)->Rect();
    EXPECT_EQ(rect, QRectF(QPointF(10, 18), QPointF(26, 34)));
    row.Draw(*c);
    const QImage& pixels = c.Pixels();
    // The line (1 unit, 2 pixels) straddles y 36; the letters start at 45.
    for (int x = 21; x < 52; x += 5)
        EXPECT_EQ(pixels.pixel(x, 36), qRgb(255, 0, 0)) << x;
    // Between the line and the letters the surface stays transparent, and x 56 lies past the right
    // edge at 26 × 2 = 52.
    EXPECT_EQ(qAlpha(pixels.pixel(30, 40)), 0);
    EXPECT_EQ(qAlpha(pixels.pixel(56, 36)), 0);
    EXPECT_EQ(qUnpremultiply(pixels.pixel(28, 50)), qRgb(0, 0, 255));
}

TEST(TextElements, AnglesRiseAboveTheirTextByPartOfTheHat)
{
    TFixedCanvas c(160, 100);
    TEquation row;
    row.Add(Element<TEQSimpleAngle>("ABC"));
    row.Add(Element<TEQSimpleExpression>("D"));
    LayOut(row, *c);
    TEquationItem* angle = row.GetItem(0);
    // The hat is built over the box the three letters alone would have; halving its height turns
    // pixels into units.
    const double hat = BuildHatPath(*c, QRectF(10, 18, 24, 16)).boundingRect().height() / 2;
    EXPECT_FLOAT_EQ(angle->Height(), float(16 + hat * 0.65));
    EXPECT_FLOAT_EQ(angle->Width(), 24 + c->SpaceWidth());
    EXPECT_FLOAT_EQ(angle->AboveHeight(), float(12 + hat * 0.65));
    EXPECT_EQ(row.GetItem(1)->BasePoint().y(), angle->BasePoint().y());
    EXPECT_FLOAT_EQ(row.GetItem(1)->Rect().bottom(), float(angle->Rect().bottom()));
    row.Draw(*c);
    ASSERT_EQ(c.engine->Runs.size(), 2u);
    // The letters of both runs sit on one line top.
    EXPECT_DOUBLE_EQ(c.engine->Runs[0].TopLeft.y(), c.engine->Runs[1].TopLeft.y());
    // The hat lies above the letters, in the element's colour.
    // Its apex is half a pixel right of the centre of the text, at the
    // element's top plus half a pixel.
    const QImage& pixels = c.Pixels();
    const int apexX = int((angle->Rect().left() + 12) * 2 + 1);
    const int apexY = int(angle->Rect().top() * 2 + 1);
    const QRgb apex = qUnpremultiply(pixels.pixel(apexX, apexY));
    // The apex pixel may be only partly covered, so its alpha has just a lower bound, and the
    // colour is compared after unpremultiplying.
    EXPECT_GT(qAlpha(apex), 100);
    EXPECT_EQ(qRed(apex), 255);
    EXPECT_EQ(qBlue(apex), 0);
    EXPECT_EQ(qAlpha(pixels.pixel(apexX, apexY - 2)), 0);
}

TEST(TextElements, ValueStyleIsStoredButChangesNothingOnScreen)
{
    TFixedCanvas a;
    TFixedCanvas b;
    for (int style : {1, 5}) {
        // Both canvases live outside the loop so that their pictures can be compared once each
        // style is drawn.
        TFixedCanvas& c = style == 1 ? a : b;
        TEquation row;
        auto value = Element<TEQSimpleValue>("xy");
        value->SetStyle(style);
        row.Add(std::move(value));
        LayOut(row, *c);
        row.Draw(*c);
    }
    EXPECT_EQ(a.Pixels(), b.Pixels());
}

}  // namespace
}  // namespace kv
