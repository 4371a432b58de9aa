/*
 * Checks that brackets and absolute bars grow with the row they enclose, keep their gaps and carry
 * their scripts at the right corners. AddAround wraps a content item in a fence or a pair of bars
 * and hands it to a row; after LayOut the tests read positions in units, and after Draw they
 * search the red ink in pixels, two to a unit. Styles and bar counts are set before LayOut, since
 * the widths depend on them. Symbol widths come in pixels and are halved wherever they are added
 * to units.
 */
#include "canvas/equation/kinds/equation_kinds_support.h"
#include "canvas/equation/kinds/fence_elements.h"
#include "canvas/equation/kinds/fraction_elements.h"
#include "canvas/fixed_text_engine.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::LayOut;
using test::TFixedCanvas;

constexpr double X = 10;
constexpr QRgb Red = qRgb(255, 0, 0);
// DefaultCharSpace at 12 points, and the bars' line width.
constexpr double Sp = 16.0 / 12, Lw = 1;

// A fraction is taller than a line of text, so a bracket around it has to stretch.
std::unique_ptr<TEquationItem> Fraction()
{
    auto f = TEquationItem::Create<TEQFraction>();
    f->AddNumerator(test::Text("1"));
    f->AddDenomerator(test::Text("2"));
    return f;
}

// Only the wrapping item gets the red colour, which lets the ink searches tell brackets and bars
// from their content. The row owns the item behind the returned pointer.
template <class T> T* AddAround(TEquation& row, std::unique_ptr<TEquationItem> content)
{
    auto item = TEquationItem::Create<T>();
    item->Add(std::move(content));
    item->SetColor(0x0000FF);
    T* raw = item.get();
    row.Add(std::move(item));
    return raw;
}

TEST(EquationKindsFence, StylesChooseTheBracketPair)
{
    struct Case {
        // An int prints as a number in a failure message, where a uint8_t would print as a
        // character.
        int style;
        uint8_t left, right;
    };
    // Styles 1 to 5 pair round, square and curly brackets, two of them mixed. Style 0 and the
    // out-of-range 200 give the same pair as style 6.
    const Case cases[] = {{1, 40, 41}, {2, 91, 93},   {3, 123, 125}, {4, 91, 41},
                          {5, 40, 93}, {0, 225, 241}, {6, 225, 241}, {200, 225, 241}};
    for (const Case& k : cases) {
        auto fence = TEquationItem::Create<TEQFence>();
        fence->SetFenceStyle(uint8_t(k.style));
        EXPECT_EQ(fence->LeftCharCode(), k.left) << k.style;
        EXPECT_EQ(fence->RightCharCode(), k.right) << k.style;
    }
}

TEST(EquationKindsFence, ANewFenceIsParenthesesWhoseEmptyScriptsTakeNoRoom)
{
    TFixedCanvas c;
    TEquation row;
    TEQFence* fence = AddAround<TEQFence>(row, test::Text("x"));
    EXPECT_TRUE(fence->HasSuper());
    EXPECT_TRUE(fence->HasSub());
    LayOut(row, *c);
    // Stops the test here if there is no symbol, because the next line dereferences it.
    ASSERT_NE(fence->Symbol(false), nullptr);
    const double e = fence->Symbol(false)->Width() / 2;
    const QRectF content = fence->GetItem(0)->Region();
    EXPECT_NEAR(content.left(), X + e + Sp, 1e-4);
    // Each side takes half the symbol's pixel width plus a gap of 1.33; the letter adds 8 and the
    // trailing space 4. The empty scripts add nothing.
    EXPECT_NEAR(fence->Rect().right(), X + 2 * (e + Sp) + 8 + 4, 1e-4);
    EXPECT_EQ(fence->Rect().top(), 48);
    EXPECT_EQ(fence->Rect().bottom(), 64);
}

TEST(EquationKindsFence, BracketsOfEveryStyleGrowToTheContent)
{
    for (uint8_t style = 1; style <= 6; ++style) {
        TFixedCanvas c;
        TEquation row;
        TEQFence* fence = AddAround<TEQFence>(row, Fraction());
        fence->SetFenceStyle(style);
        LayOut(row, *c);
        row.Draw(*c);
        const QImage& pixels = c.Pixels();
        const QRectF content = fence->GetItem(0)->Region();
        const int l = int(2 * content.left()), r = int(2 * content.right());
        // A QRect made from two points includes both, so ending at l - 1 keeps the content's first
        // column out of the search.
        const QRect left = test::InkBounds(pixels, Red, QRect(QPoint(0, 0), QPoint(l - 1, pixels.height())));
        const QRect right =
            test::InkBounds(pixels, Red, QRect(QPoint(r, 0), QPoint(pixels.width(), pixels.height())));
        for (const QRect& bracket : {left, right}) {
            EXPECT_NEAR(bracket.top(), 2 * content.top(), 1.5) << int(style);
            EXPECT_NEAR(bracket.bottom() + 1, 2 * content.bottom(), 1.5) << int(style);
        }
        // Each bracket touches the content; the right glyph's width makes room
        // on both sides. A brace's sharp tip shows less than half a pixel at its very end.
        const double tip = style == 3 ? 3 : 1.5;
        // Here the width is used unhalved, as both sides of the comparison are in pixels.
        EXPECT_NEAR(left.left(), l - fence->Symbol(false)->Width(), tip) << int(style);
        EXPECT_NEAR(right.right() + 1, r + fence->Symbol(true)->Width(), tip) << int(style);
    }
}

TEST(EquationKindsFence, BracesKeepTheirTipInTheMiddle)
{
    TFixedCanvas c;
    TEquation row;
    // The nested numerator reaches further above the base line than the single digit does below
    // it, so a tip placed on the base line would miss the middle.
    auto tall = TEquationItem::Create<TEQFraction>();
    tall->AddNumerator(Fraction());
    tall->AddDenomerator(test::Text("3"));
    TEQFence* fence = AddAround<TEQFence>(row, std::move(tall));
    fence->SetFenceStyle(3);
    LayOut(row, *c);
    row.Draw(*c);
    const QImage& pixels = c.Pixels();
    const QRectF content = fence->GetItem(0)->Region();
    // The tip is the left brace's leftmost ink.
    const int tipX = test::InkBounds(pixels, Red).left();
    // One pixel column through the tip, over the full height: its ink is centred on the tip.
    const QRect tip = test::InkBounds(pixels, Red, QRect(tipX, 0, 1, pixels.height()));
    EXPECT_NEAR(tip.center().y(), 2 * content.center().y(), 2);
}

TEST(EquationKindsFence, ScriptsHangFromTheCornersOfTheBrackets)
{
    TFixedCanvas c;
    TEquation row;
    TEQFence* fence = AddAround<TEQFence>(row, test::Text("x"));
    fence->AddSuper(test::Text("2"));
    fence->AddSub(test::Text("k"));
    LayOut(row, *c);
    const double e = fence->Symbol(false)->Width() / 2;
    const double f = X + 2 * (e + Sp) + 8;  // the right edge of the brackets
    // Half a script ascent (8) below the top, and half of it below the bottom.
    EXPECT_NEAR(fence->GetItem(1)->BasePoint().x(), f, 1e-4);
    EXPECT_NEAR(fence->GetItem(1)->BasePoint().y(), 48 + 4, 1e-4);
    // The lower script's base line is at 64 + 4 = 68, and its ascent of 8 puts its top at 60.
    EXPECT_NEAR(fence->GetItem(2)->Region().top(), 64 + 4 - 8 + 0, 1e-4);
    // The upper script has its base line at 52 and rises 8 above it, 4 higher than the brackets.
    EXPECT_NEAR(fence->Rect().top(), 44, 1e-4);
    EXPECT_NEAR(fence->Rect().right(), f + 16.0 / 3 + 4, 1e-4);
}

TEST(EquationKindsAbsolute, BarsOfEachSideWithTheirGaps)
{
    for (uint8_t bars : {1, 2}) {
        TFixedCanvas c;
        TEquation row;
        TEQAbsolute* abs = AddAround<TEQAbsolute>(row, test::Text("x"));
        abs->SetNumClass(bars);
        LayOut(row, *c);
        // One bar takes 1 + 1.33 = 2.33 units on each side, two take 4.67, so the whole item is
        // 16.67 or 21.33 wide.
        const double span = bars * (Lw + Sp);
        EXPECT_NEAR(abs->GetItem(0)->BasePoint().x(), X + span, 1e-5);
        EXPECT_NEAR(abs->Width(), 2 * span + 8 + 4, 1e-5);
        row.Draw(*c);
        const QImage& pixels = c.Pixels();
        // Columns of ink left of the content: one run of two pixels a bar.
        int runs = 0;
        bool inRun = false;
        // The scan ends where the content starts: at column 24 for one bar, since 2 * 12.33 is cut
        // to a whole number.
        for (int x = 0; x < int(2 * (X + span)); ++x) {
            const bool ink = !test::InkBounds(pixels, Red, QRect(x, 0, 1, pixels.height())).isEmpty();
            // Counts the first inked column after a blank one, so the gap between two bars is what
            // separates them.
            runs += ink && !inRun;
            inRun = ink;
        }
        EXPECT_EQ(runs, bars);
    }
}

TEST(EquationKindsAbsolute, ZeroBarsAreOneAndEmptyScriptsTakeNoRoom)
{
    TFixedCanvas c;
    TEquation row;
    TEQAbsolute* abs = AddAround<TEQAbsolute>(row, test::Text("x"));
    abs->SetNumClass(0);
    EXPECT_EQ(abs->NumClass(), 1);
    // The script is switched on but given no content, so top and width must match those of bars
    // without a script.
    abs->SetHasSuper(true);
    LayOut(row, *c);
    EXPECT_EQ(abs->Rect().top(), 48);
    EXPECT_NEAR(abs->Width(), 2 * (Lw + Sp) + 8 + 4, 1e-5);
    row.Draw(*c);
}

}  // namespace
}  // namespace kv
