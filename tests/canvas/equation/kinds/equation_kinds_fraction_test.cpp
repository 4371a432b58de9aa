#include "canvas/equation/kinds/equation_kinds_support.h"
#include "canvas/equation/kinds/fraction_elements.h"
#include "canvas/fixed_text_engine.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::LayOut;
using test::TextRow;
using test::TFixedCanvas;

// On the fixed font at 12 points a letter is 8 wide, a line 16 high with its
// base line 12 below its top, the spacing 4; the bar lies a third of an
// ascent above the base line: at y 56 for the base point (10, 60).
constexpr double X = 10, Y = 60, Bar = 56;
constexpr QRgb Red = qRgb(255, 0, 0);

template <class T> T* Add(TEquation& row, std::unique_ptr<T> item)
{
    T* raw = item.get();
    item->SetColor(0x0000FF);  // red bars
    row.Add(std::move(item));
    return raw;
}

std::unique_ptr<TEQFraction> Fraction(const QString& num, const QString& den)
{
    auto f = TEquationItem::Create<TEQFraction>();
    if (!num.isEmpty())
        f->AddNumerator(test::Text(num));
    if (!den.isEmpty())
        f->AddDenomerator(test::Text(den));
    return f;
}

TEST(EquationKindsFraction, TheNarrowerRowIsCentredUnderTheWiderOne)
{
    TFixedCanvas c;
    TEquation row;
    TEQFraction* f = Add(row, Fraction("ab", "c"));
    LayOut(row, *c);
    const TEquation& num = *f->GetItem(0);
    const TEquation& den = *f->GetItem(1);
    // The rows stand one bar thickness (1) off the bar.
    EXPECT_EQ(num.BasePoint(), QPointF(X, Bar - 4 - 1));
    EXPECT_EQ(den.BasePoint(), QPointF(X + 4, Bar + 12 + 1));
    EXPECT_EQ(f->Rect(), QRectF(QPointF(X, Bar - 16 - 1), QPointF(X + 16 + 4, Bar + 16 + 1)));
    // Both rows span the whole fraction for hit tests; the region keeps its width.
    EXPECT_EQ(den.BoundsRect(), QRectF(QPointF(X, den.Region().top()), QPointF(X + 20, den.Region().bottom())));
    EXPECT_EQ(den.Region().width(), 8);
    row.Draw(*c);
    // The bar spans the wider row, one unit thick.
    EXPECT_EQ(test::InkBounds(c.Pixels(), Red),
              QRect(QPoint(2 * X, 2 * Bar), QPoint(2 * (X + 16) - 1, 2 * Bar + 1)));
}

TEST(EquationKindsFraction, EmptyRowsCountSixteenUnitsWide)
{
    struct Case {
        const char* num;
        const char* den;
        double bar;  // width of the bar
    };
    for (const Case k : {Case{"", "", 16}, Case{"abc", "", 24}, Case{"", "abc", 24}}) {
        TFixedCanvas c;
        TEquation row;
        TEQFraction* f = Add(row, Fraction(k.num, k.den));
        LayOut(row, *c);
        EXPECT_EQ(f->Width(), k.bar + 4) << k.num << "/" << k.den;
        row.Draw(*c);
        EXPECT_EQ(test::InkBounds(c.Pixels(), Red).width(), 2 * k.bar) << k.num << "/" << k.den;
    }
}

TEST(EquationKindsFraction, BarsThickenWithTheFontSize)
{
    struct Case {
        float size;
        double plain;  // bar of a fraction
        double mixed;  // bar of a mixed number at scale 2
    };
    // The plain bar is never thinner than a unit; the mixed number's follows the scale.
    for (const Case k : {Case{12, 1, 1.2}, Case{30, 1.5, 3}}) {
        TFixedCanvas c;
        TEquation row;
        TEQFraction* f = Add(row, Fraction("1", "2"));
        auto m = TEquationItem::Create<TEQFractionEx>();
        m->AddNumerator(test::Text("1"));
        m->AddDenomerator(test::Text("2"));
        TEQFractionEx* mixed = Add(row, std::move(m));
        LayOut(row, *c, X, Y, k.size);
        const double bar = Y - c->BaselineLocal() / 3;
        // The denominators stand one bar thickness below the bar line.
        EXPECT_NEAR(f->GetItem(1)->Region().top() - bar, k.plain, 1e-5) << k.size;
        EXPECT_NEAR(mixed->GetItem(1)->Region().top() - bar, k.mixed, 1e-5) << k.size;
    }
}

TEST(EquationKindsFraction, AMixedNumberPutsItsWholePartOnTheBaseLine)
{
    TFixedCanvas c;
    TEquation row;
    auto m = TEquationItem::Create<TEQFractionEx>();
    m->AddNumber(test::Text("3"));
    m->AddNumerator(test::Text("1"));
    m->AddDenomerator(test::Text("12"));
    TEQFractionEx* mixed = Add(row, std::move(m));
    LayOut(row, *c);
    const double g = 1.2, l = 8 + g;  // the whole part and one gap
    EXPECT_EQ(mixed->GetItem(2)->BasePoint(), QPointF(X, Y));
    EXPECT_NEAR(mixed->GetItem(0)->BasePoint().x(), X + l + 4, 1e-5);
    EXPECT_NEAR(mixed->GetItem(0)->BasePoint().y(), Bar - 4 - g, 1e-5);
    EXPECT_NEAR(mixed->GetItem(1)->BasePoint().x(), X + l, 1e-5);
    EXPECT_NEAR(mixed->GetItem(1)->BasePoint().y(), Bar + 12 + g, 1e-5);
    EXPECT_NEAR(mixed->Rect().right(), X + 16 + 4 + 8 + g, 1e-5);
    row.Draw(*c);
    const QRect bar = test::InkBounds(c.Pixels(), Red);
    EXPECT_NEAR(bar.left(), 2 * (X + l), 1);
    EXPECT_NEAR(bar.right(), 2 * (X + l + 16), 1.5);
}

TEST(EquationKindsFraction, AnEmptyNumeratorOfAMixedNumberKeepsToTheLeft)
{
    TFixedCanvas c;
    TEquation row;
    auto m = TEquationItem::Create<TEQFractionEx>();
    m->AddNumber(test::Text("2"));
    m->AddDenomerator(test::Text("345"));
    TEQFractionEx* mixed = Add(row, std::move(m));
    LayOut(row, *c);
    // One gap H above the bar: the larger of the numerator's below height and
    // the denominator's above height, each with the gap.
    const double g = 1.2, h = 12 + g;
    EXPECT_NEAR(mixed->GetItem(0)->BasePoint().x(), X + 8 + g, 1e-5);
    EXPECT_NEAR(mixed->GetItem(0)->BasePoint().y(), Bar - h, 1e-5);
}

TEST(EquationKindsFraction, NestedFractionsStack)
{
    TFixedCanvas c;
    TEquation row;
    auto outer = Fraction("", "d");
    outer->AddNumerator(Fraction("a", "b"));
    TEQFraction* f = Add(row, std::move(outer));
    LayOut(row, *c);
    const TEquationItem& inner = *f->GetItem(0)->GetItem(0);
    // The inner fraction's bottom stands one gap above the outer bar.
    EXPECT_DOUBLE_EQ(inner.Rect().bottom(), Bar - 1);
    EXPECT_DOUBLE_EQ(f->Rect().top(), inner.Rect().top() - 0);
}

}  // namespace
}  // namespace kv
