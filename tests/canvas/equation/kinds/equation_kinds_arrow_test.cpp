/*
 * Checks the layout and drawing of arrows with texts above and below, and of horizontal braces
 * with a text and a label. AddArrow builds an element and moves it into a row, LayOut measures the
 * row, and geometry is read from the element; drawing comes after that, where ink is examined. The
 * element itself and its texts get different colours, so that their pixels can be told apart.
 * Pixel positions are twice the canvas units.
 */
#include "canvas/equation/kinds/arrow_elements.h"
#include "canvas/equation/kinds/equation_kinds_support.h"
#include "canvas/fixed_text_engine.h"
#include "canvas/symbols/glyph_path.h"
#include "canvas/symbols/stretched_glyph_paths.h"
#include "canvas/symbols/symbol_object.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::LayOut;
using test::TFixedCanvas;

// Bar is the middle of a 12-point line whose base line is at Y: 60 - 12 + 16 / 2 = 56.
constexpr double X = 10, Y = 60, Bar = 56;
constexpr QRgb Red = qRgb(255, 0, 0), Blue = qRgb(0, 0, 255);
// Arrow texts at 9 points: letters 6 wide, lines 12 high with an ascent of 9.
constexpr double ArrowLetter = 6;

// An empty string adds no text, so that row stays empty and counts as 16 wide. The returned
// pointer is owned by the row and is valid as long as the row keeps the element.
template <class T> T* AddArrow(TEquation& row, const QString& above = {}, const QString& below = {})
{
    auto arrow = TEquationItem::Create<T>();
    if (!above.isEmpty())
        arrow->AddNumerator(test::Text(above));
    if (!below.isEmpty())
        arrow->AddDenomerator(test::Text(below));
    // Colours are set after the texts are in, so that the walk down the child rows reaches them.
    // The low byte is red: 0x0000FF shows up as Red and 0xFF0000 as Blue.
    arrow->SetColor(0x0000FF);
    arrow->SetTextColor(0xFF0000);
    T* raw = arrow.get();
    row.Add(std::move(arrow));
    return raw;
}

double HeadWidth(float size = 24)
{
    return PathBounds(TSymbolObject::CreateSymbolPath(29, size)).width();
}

TEST(EquationKindsArrow, AnArrowIsItsTextsAndThreeHeadsLong)
{
    struct Case {
        const char* above;
        const char* below;
        double texts;  // the longer text, or the empty row's 16
    };
    for (const Case k :
         {Case{"", "", 16}, Case{"abc", "", 3 * ArrowLetter}, Case{"a", "abcde", 5 * ArrowLetter}}) {
        TFixedCanvas c;
        TEquation row;
        auto* arrow = AddArrow<TEQArrow>(row, k.above, k.below);
        LayOut(row, *c);
        const double hw = HeadWidth();
        // The width formula below needs a head narrower than the texts; the next test covers the
        // other case.
        ASSERT_LT(hw, k.texts);
        EXPECT_NEAR(arrow->ArrowHeadWidth(), hw, 1e-4);
        // For "abc" the width is 18 + 3 * hw + 4, where 4 is the gap after the arrow. That gap is
        // left out of the length in which the texts are centred.
        EXPECT_NEAR(arrow->Width(), k.texts + 3 * hw + 4, 1e-4) << k.above << "/" << k.below;
        // The texts are centred over the whole length, an empty row stays at X.
        const double length = k.texts + 3 * hw;
        for (int i = 0; i < 2; ++i) {
            const TEquation& text = *arrow->GetItem(i);
            const double x = text.Count() ? X + (length - text.Width()) / 2 : X;
            EXPECT_NEAR(text.BasePoint().x(), x, 1e-4) << k.above << "/" << k.below << " row " << i;
        }
    }
}

TEST(EquationKindsArrow, AHeadWiderThanTheTextsMakesTheArrow32Long)
{
    // The table replaces the glyph the head is made from while it is in scope, so it has to exist
    // before the layout. The expected width is 32 + 96 + 4 = 132, although the empty rows are 16
    // wide.
    test::TScopedSymbolTable table({{29, "M0,0 L200,100 L0,200 Z", 245, 201}});
    TFixedCanvas c;
    TEquation row;
    auto* arrow = AddArrow<TEQArrow>(row);
    LayOut(row, *c);
    EXPECT_NEAR(arrow->ArrowHeadWidth(), 32, 1e-4);
    EXPECT_NEAR(arrow->Width(), 32 + 3 * 32 + 4, 1e-4);
}

TEST(EquationKindsArrow, TextsStandOffTheBarLineLikeAFractionsRows)
{
    TFixedCanvas c;
    TEquation row;
    auto* arrow = AddArrow<TEQArrow>(row, "a", "b");
    LayOut(row, *c);
    // g is 1.2, so the upper text ends at 54.8 and the lower one starts at 57.2.
    const double g = 12 * 10.0 / 200 * 2;
    EXPECT_NEAR(arrow->GetItem(0)->Region().bottom(), Bar - g, 1e-4);
    EXPECT_NEAR(arrow->GetItem(1)->Region().top(), Bar + g, 1e-4);
    EXPECT_EQ(arrow->Rect().top(), arrow->GetItem(0)->Region().top());
    EXPECT_EQ(arrow->Rect().bottom(), arrow->GetItem(1)->Region().bottom());
}

TEST(EquationKindsArrow, TextStyle0HidesTheTextsButKeepsTheirRoom)
{
    QRectF shown;
    // Style 1 has to run first, because it fills the rectangle that style 0 is compared with.
    for (int32_t style : {1, 0}) {
        TFixedCanvas c;
        TEquation row;
        auto* arrow = AddArrow<TEQArrow>(row, "abc", "d");
        arrow->SetTextStyle(style);
        LayOut(row, *c);
        if (style == 1)
            shown = arrow->Rect();
        EXPECT_EQ(arrow->Rect(), shown);
        row.Draw(*c);
        EXPECT_EQ(test::InkBounds(c.Pixels(), Blue).isEmpty(), style == 0);
        // The arrow itself spans the element less its gap.
        const QRect ink = test::InkBounds(c.Pixels(), Red);
        EXPECT_NEAR(ink.left(), 2 * X + 1, 1);
        // QRect::right() is the last pixel inside the rectangle, hence the + 1 to get the edge.
        EXPECT_NEAR(ink.right() + 1, 2 * (arrow->Rect().right() - 4) + 1, 1.5);
    }
}

TEST(EquationKindsArrow, TheMapsToArrowHasABarAtItsTail)
{
    struct Case {
        int32_t style;
        bool barAtLeft;
        bool barAtRight;
    };
    // Style 1 has its tail at the left, style 2 at the right, and style 3 gets no bar. The plain
    // arrow of the same style is the reference, since shaft and heads leave ink in both windows.
    for (const Case k : {Case{1, true, false}, Case{2, false, true}, Case{3, false, false}}) {
        TFixedCanvas plain, mapsTo;
        TEquation plainRow, mapsToRow;
        AddArrow<TEQArrow>(plainRow)->SetArrowStyle(k.style);
        auto* arrow = AddArrow<TEQArrowEx>(mapsToRow);
        arrow->SetArrowStyle(k.style);
        LayOut(plainRow, *plain);
        LayOut(mapsToRow, *mapsTo);
        plainRow.Draw(*plain);
        mapsToRow.Draw(*mapsTo);
        const QRect a = test::InkBounds(plain.Pixels(), Red), b = test::InkBounds(mapsTo.Pixels(), Red);
        // The bar reaches further above the bar line than the shaft or the head.
        const QRect left(QPoint(0, 0), QPoint(int(2 * X) + 2, 400));
        const QRect right(QPoint(int(2 * (arrow->Rect().right() - 4)) - 2, 0), QPoint(2000, 400));
        const auto taller = [&](const QRect& within) {
            return test::InkBounds(mapsTo.Pixels(), Red, within).height() >
                test::InkBounds(plain.Pixels(), Red, within).height();
        };
        EXPECT_EQ(taller(left), k.barAtLeft) << k.style;
        EXPECT_EQ(taller(right), k.barAtRight) << k.style;
        EXPECT_GE(b.height(), a.height());
    }
}

TEST(EquationKindsBrace, StyleZeroCentresTheBraceAloneOnTheBaseLine)
{
    TFixedCanvas c;
    TEquation row;
    auto* brace = AddArrow<TEQHorzBracket>(row, "abc");
    brace->SetTextStyle(0);
    LayOut(row, *c);
    const double h = brace->BracketHeight();
    // The expected height comes from a path built for a 120 by 20 box, although this brace is just
    // 24 long, three letters of 8.
    EXPECT_NEAR(h, BuildHorzBracePath(*c, QRectF(0, 0, 120, 20)).boundingRect().height(), 1e-4);
    EXPECT_EQ(brace->RectBracket(), QRectF(X, Y - h / 2, 24, h));
    // Text and label add nothing to the rectangle in this style; it is the brace plus a gap of 4
    // at the right.
    EXPECT_EQ(brace->Rect(), brace->RectBracket().adjusted(0, 0, 4, 0));
    row.Draw(*c);
    EXPECT_TRUE(test::InkBounds(c.Pixels(), Blue).isEmpty());
}

TEST(EquationKindsBrace, TheBraceRunsUnderItsTextWithTheLabelBelow)
{
    struct Case {
        int32_t style;
        bool fromText;  // the element's top is the text's
        bool toLabel;   // its bottom the label's
    };
    // Bit 1 of the style extends the element to the text and bit 2 to the label, so 1 ends at the
    // brace's bottom and 2 starts at its top. 7 gives the same result as 3.
    for (const Case k : {Case{1, true, false}, Case{2, false, true}, Case{3, true, true}, Case{7, true, true}}) {
        TFixedCanvas c;
        TEquation row;
        auto* brace = AddArrow<TEQHorzBracket>(row, "abcd", "x");
        brace->SetTextStyle(k.style);
        LayOut(row, *c);
        const QRectF text = brace->GetItem(0)->Region(), label = brace->GetItem(1)->Region();
        const QRectF b = brace->RectBracket();
        EXPECT_EQ(b, QRectF(X, text.bottom(), 32, brace->BracketHeight())) << k.style;
        // The label is centred, its base line half a brace above the brace's bottom.
        EXPECT_NEAR(brace->GetItem(1)->BasePoint().x(), X + (32 - 16.0 / 3) / 2, 1e-4);
        // The 8 is the label's ascent at 8 points, so the label's top lies at b.bottom() -
        // b.height() / 2 and the label overlaps the lower half of the brace. Its x is 10 + (32 -
        // 5.33) / 2 = 23.33.
        EXPECT_NEAR(brace->GetItem(1)->BasePoint().y(), b.bottom() + 8 - b.height() / 2, 1e-4);
        EXPECT_EQ(brace->Rect().top(), k.fromText ? text.top() : b.top()) << k.style;
        EXPECT_EQ(brace->Rect().bottom(), k.toLabel ? label.bottom() : b.bottom()) << k.style;
        // Laying out again changes nothing.
        const QRectF first = brace->Rect();
        row.Invalidate(*c);
        EXPECT_EQ(brace->Rect(), first) << k.style;
    }
}

TEST(EquationKindsBrace, AnEmptyLabelGoesRightUnderTheBrace)
{
    TFixedCanvas c;
    TEquation row;
    auto* brace = AddArrow<TEQHorzBracket>(row, "abcd");
    LayOut(row, *c);
    // An empty label is neither centred nor raised into the brace: it keeps the element's left
    // edge, and its top meets the brace's bottom.
    EXPECT_NEAR(brace->GetItem(1)->BasePoint().x(), X, 1e-4);
    EXPECT_NEAR(brace->GetItem(1)->Region().top(), brace->RectBracket().bottom(), 1e-4);
}

}  // namespace
}  // namespace kv
