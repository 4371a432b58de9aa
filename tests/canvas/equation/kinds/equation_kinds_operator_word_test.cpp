/*
 * Checks where an operator word such as "max" and its limits are placed for each alignment, and
 * where an evaluation bar stands beside its row. AddWord builds the word with limits only where
 * text is given, and LayOut then fixes the positions that the tests compare. Item 0 is the word or
 * row, item 1 the upper and item 2 the lower limit. Limits are set at 8 points, so their sizes are
 * two thirds of those of the word.
 */
#include "canvas/equation/kinds/equation_kinds_support.h"
#include "canvas/equation/kinds/operator_word_elements.h"
#include "canvas/fixed_text_engine.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::LayOut;
using test::TFixedCanvas;

constexpr double X = 10, Y = 60;
// Limits at 8 points: letters 16/3 wide, an ascent of 8 and 8/3 below.
constexpr double L = 16.0 / 3, Sp = 16.0 / 12;

// Alignment 0 puts the limits above and below the word, 1 at its right and 2 at its left. Both
// flags are set from the texts, so an empty text means the limit is switched off, not just empty.
TEQMinMax* AddWord(TEquation& row, uint8_t align, const QString& upper, const QString& lower)
{
    auto word = TEquationItem::Create<TEQMinMax>();
    word->Add(test::Text("max"));
    word->SetAlignment(align);
    word->SetHasSuper(!upper.isEmpty());
    word->SetHasSub(!lower.isEmpty());
    if (!upper.isEmpty())
        word->AddSuper(test::Text(upper));
    if (!lower.isEmpty())
        word->AddSub(test::Text(lower));
    TEQMinMax* raw = word.get();
    row.Add(std::move(word));
    return raw;
}

TEST(EquationKindsOperatorWord, LimitsBelowAWordStartWithItAtTheBasePoint)
{
    TFixedCanvas c;
    TEquation row;
    TEQMinMax* word = AddWord(row, 0, "", "abcdef");  // 32 wide under a word 24 wide
    LayOut(row, *c);
    EXPECT_EQ(word->GetItem(0)->BasePoint(), QPointF(X, Y));
    // The word ends at 64 and the limit's ascent is 8, so its base line is at 72. Being wider than
    // the word, the limit starts at X with it and does not move it.
    EXPECT_EQ(word->GetItem(2)->BasePoint(), QPointF(X, 64 + 8));
    EXPECT_NEAR(word->Rect().right(), X + 32 + 4, 1e-4);
    EXPECT_NEAR(word->Rect().bottom(), 72 + 8.0 / 3, 1e-4);
    EXPECT_EQ(word->Rect().top(), 48);
}

TEST(EquationKindsOperatorWord, AnUpperLimitStandsOnTheWordsTop)
{
    TFixedCanvas c;
    TEquation row;
    TEQMinMax* word = AddWord(row, 0, "n", "");
    LayOut(row, *c);
    // Centred over the word's 24 units.
    EXPECT_NEAR(word->GetItem(1)->BasePoint().x(), X + (24 - L) / 2, 1e-4);
    EXPECT_EQ(word->GetItem(1)->BasePoint().y(), 48);
    // The limit's base line lies on the word's top at 48, and its ascent of 8 reaches up to 40.
    EXPECT_EQ(word->Rect().top(), 40);
}

TEST(EquationKindsOperatorWord, LimitsAtTheLeftPushTheWordRight)
{
    TFixedCanvas c;
    TEquation row;
    TEQMinMax* word = AddWord(row, 2, "ab", "a");
    LayOut(row, *c);
    const double widest = 2 * L;
    // The wider limit takes 10.67 and the gap 1.33, so the word starts at 22.
    EXPECT_NEAR(word->GetItem(0)->BasePoint().x(), X + widest + Sp, 1e-4);
    // Right-aligned with each other.
    EXPECT_NEAR(word->GetItem(1)->Region().right(), X + widest, 1e-4);
    EXPECT_NEAR(word->GetItem(2)->Region().right(), X + widest, 1e-4);
    EXPECT_NEAR(word->GetItem(1)->BasePoint().y(), 48 + 4, 1e-4);
}

TEST(EquationKindsOperatorWord, WithoutLimitsTheWordStaysAtTheBasePoint)
{
    for (uint8_t align : {0, 1, 2}) {
        TFixedCanvas c;
        TEquation row;
        TEQMinMax* word = AddWord(row, align, "", "");
        LayOut(row, *c);
        EXPECT_EQ(word->GetItem(0)->BasePoint(), QPointF(X, Y)) << int(align);
        // The gap belongs to the limits: without them the word is 24 wide plus the trailing 4 in
        // each alignment.
        EXPECT_EQ(word->Rect(), QRectF(QPointF(X, 48), QPointF(X + 24 + 4, 64))) << int(align);
    }
}

TEST(EquationKindsOperatorWord, AnEmptyLimitAtTheRightTakesNoRoom)
{
    TFixedCanvas c;
    TEquation row;
    TEQMinMax* word = AddWord(row, 1, "", "");
    // AddWord has switched the limit off for its empty text, so it is switched on again here to
    // get one without content.
    word->SetHasSuper(true);
    LayOut(row, *c);
    EXPECT_EQ(word->Rect(), QRectF(QPointF(X, 48), QPointF(X + 24 + 4, 64)));
}

TEST(EquationKindsOperatorWord, LimitsAtTheRightHangLikeScripts)
{
    TFixedCanvas c;
    TEquation row;
    TEQMinMax* word = AddWord(row, 1, "n", "k");
    LayOut(row, *c);
    EXPECT_NEAR(word->GetItem(1)->BasePoint().x(), X + 24 + Sp, 1e-4);
    EXPECT_NEAR(word->GetItem(1)->BasePoint().y(), 48 + 4, 1e-4);
    EXPECT_NEAR(word->GetItem(2)->BasePoint().y(), 64 + 4, 1e-4);
    // The sum is 10 + 24 + 1.33 + 5.33 + 4 = 44.67.
    EXPECT_NEAR(word->Rect().right(), X + 24 + Sp + L + 4, 1e-4);
}

TEST(EquationKindsEvaluationBar, TheBarStandsAGapRightOfItsRow)
{
    TFixedCanvas c;
    TEquation row;
    auto bar = TEquationItem::Create<TEQRightIntegral>();
    bar->Add(test::Text("ab"));
    bar->SetColor(0x0000FF);
    TEQRightIntegral* raw = bar.get();
    row.Add(std::move(bar));
    LayOut(row, *c);
    // The row and the bar's line width, with no trailing gap.
    EXPECT_EQ(raw->Rect(), QRectF(QPointF(X, 48), QPointF(X + 16 + 1, 64)));
    row.Draw(*c);
    const QRect ink = test::InkBounds(c.Pixels(), qRgb(255, 0, 0));
    // The bar's ink starts near pixel 2 * 27.33 = 54.67 and is one unit, or two pixels, wide.
    EXPECT_NEAR(ink.left(), 2 * (X + 16 + Sp), 1);
    EXPECT_NEAR(ink.width(), 2, 1);
    EXPECT_EQ(ink.top(), 2 * 48);
}

TEST(EquationKindsEvaluationBar, BoundsHangBesideTheBar)
{
    TFixedCanvas c;
    TEquation row;
    auto bar = TEquationItem::Create<TEQRightIntegral>();
    bar->Add(test::Text("ab"));
    bar->SetHasSuper(true);
    bar->SetHasSub(true);
    bar->AddSuper(test::Text("1"));
    bar->AddSub(test::Text("0"));
    TEQRightIntegral* raw = bar.get();
    row.Add(std::move(bar));
    LayOut(row, *c);
    EXPECT_NEAR(raw->GetItem(1)->BasePoint().x(), X + 17 + Sp, 1e-4);
    // Both bounds are one digit wide, so the right edge is 28.33 + 5.33 = 33.67, again without a
    // trailing space.
    EXPECT_NEAR(raw->Rect().right(), X + 17 + Sp + L, 1e-4);
    // The lower bound's top is at 60 and its line is 32 / 3 high, an ascent of 8 and 8 / 3 below,
    // which gives 70.67.
    EXPECT_NEAR(raw->Rect().bottom(), 64 + 4 - 8 + 32.0 / 3, 1e-4);
}

}  // namespace
}  // namespace kv
