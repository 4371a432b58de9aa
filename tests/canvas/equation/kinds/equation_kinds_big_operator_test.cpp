/*
 * Checks operators that put a sign before an operand, with optional limits above and below: sums,
 * products, set operators and integrals. AddOperator builds one around an operand and moves it
 * into a row; LayOut then fixes sizes and positions, and Draw puts down the ink that SignInk
 * measures. Child row 0 is the operand, 1 the upper limit and 2 the lower one. Expected sizes come
 * from the glyph outlines themselves, so they follow the symbol table.
 */
#include "canvas/equation/kinds/big_operator_elements.h"
#include "canvas/equation/kinds/equation_kinds_support.h"
#include "canvas/equation/kinds/fraction_elements.h"
#include "canvas/fixed_text_engine.h"
#include "canvas/symbols/glyph_path.h"
#include "canvas/symbols/symbol_object.h"

#include "platform/byte_writer.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::LayOut;
using test::TFixedCanvas;

constexpr double X = 10;
constexpr QRgb Red = qRgb(255, 0, 0), Blue = qRgb(0, 0, 255);

// Width and height of an operator glyph in canvas units at scale 2.
QSizeF GlyphSize(int record, float size = 12)
{
    return PathBounds(TSymbolObject::CreateSymbolPath(record, size * 2)).size() / 2;
}

// One over a nested fraction: three lines of text, enough to be taller than the sum's glyph, which
// the limits test asserts.
std::unique_ptr<TEquationItem> TallFraction()
{
    auto f = TEquationItem::Create<TEQFraction>();
    f->AddNumerator(test::Text("1"));
    auto inner = TEquationItem::Create<TEQFraction>();
    inner->AddNumerator(test::Text("2"));
    inner->AddDenomerator(test::Text("3"));
    f->AddDenomerator(std::move(inner));
    return f;
}

template <class T> T* AddOperator(TEquation& row, std::unique_ptr<TEquationItem> operand, uint8_t code = 0)
{
    auto op = TEquationItem::Create<T>();
    // Code 0 means that SetCharCode is not called, so the operator keeps the character it was
    // created with.
    if (code)
        op->SetCharCode(code);
    op->AddMainExpr(std::move(operand));
    // The operand is added before the colours are set, so that they are passed down to it through
    // its row.
    op->SetColor(0x0000FF);
    op->SetTextColor(0xFF0000);
    T* raw = op.get();
    row.Add(std::move(op));
    return raw;
}

// The operator's ink: what lies left of its operand.
QRect SignInk(TFixedCanvas& c, const TEquationItem& op)
{
    const QImage& pixels = c.Pixels();
    // Pixels are two per canvas unit. The window stops one pixel before the operand, because a
    // QRect made from two points includes both; call this after the row has been drawn.
    const int right = int(2 * op.GetItem(0)->Region().left());
    return test::InkBounds(pixels, Red, QRect(QPoint(0, 0), QPoint(right - 1, pixels.height())));
}

TEST(EquationKindsBigOperator, OperatorsStretchToATallOperand)
{
    struct Case {
        const char* name;
        uint8_t code;
    };
    for (const Case k : {Case{"sum", 229}, Case{"product", 213}, Case{"union", 200}, Case{"intersection", 199},
                         Case{"integral", 242}}) {
        TFixedCanvas c;
        TEquation row;
        auto* op = AddOperator<TEQTripleExpression>(row, TallFraction(), k.code);
        LayOut(row, *c);
        row.Draw(*c);
        const QRectF operand = op->GetItem(0)->Region();
        const QRect ink = SignInk(c, *op);
        EXPECT_NEAR(ink.top(), 2 * operand.top(), 1.5) << k.name;
        // bottom() is the last inked row of pixels, so the lower edge is one further down.
        EXPECT_NEAR(ink.bottom() + 1, 2 * operand.bottom(), 1.5) << k.name;
        EXPECT_NEAR(ink.left(), 2 * X, 1.5) << k.name;
    }
}

TEST(EquationKindsBigOperator, LimitsGoAboveAndBelowTheGlyphWhereItIsTallerThanTheOperand)
{
    struct Case {
        const char* name;
        bool tall;
    };
    for (const Case k : {Case{"short operand", false}, Case{"tall operand", true}}) {
        TFixedCanvas c;
        TEquation row;
        auto* sum = AddOperator<TEQTripleExpression>(row, k.tall ? TallFraction() : test::Text("x"), 229);
        sum->SetHasSuper(true);
        sum->SetHasSub(true);
        sum->AddSuperExpr(test::Text("n"));
        sum->AddSubExpr(test::Text("k=1"));
        LayOut(row, *c);
        const QRectF operand = sum->GetItem(0)->Region();
        // The whole excess height is added on both sides, not half of it. A glyph 20 high beside
        // an operand 16 high would move each limit 4 away; with the tall fraction the excess is 0
        // and the limits touch the operand.
        const double grow = std::max(0.0, GlyphSize(137).height() - operand.height());
        EXPECT_EQ(grow > 0, !k.tall) << k.name;
        EXPECT_NEAR(sum->GetItem(1)->Region().bottom(), operand.top() - grow, 1e-4) << k.name;
        EXPECT_NEAR(sum->GetItem(2)->Region().top(), operand.bottom() + grow, 1e-4) << k.name;
        EXPECT_EQ(sum->Rect().top(), sum->GetItem(1)->Region().top()) << k.name;
        EXPECT_EQ(sum->Rect().bottom(), sum->GetItem(2)->Region().bottom()) << k.name;
    }
}

TEST(EquationKindsBigOperator, TheGlyphAndItsLimitsAreCentredOnTheWidest)
{
    TFixedCanvas c;
    TEquation row;
    auto* sum = AddOperator<TEQTripleExpression>(row, test::Text("x"), 229);
    sum->SetHasSub(true);
    sum->AddSubExpr(test::Text("k=10"));  // 4 characters at 8 points
    LayOut(row, *c);
    // At 8 points a letter is 16 / 3 wide, so the limit is 21.33 wide.
    const double w = 4 * 16.0 / 3;
    // The sum's glyph carries a gap of one character space.
    const double gw = GlyphSize(137).width() + 16.0 / 12;
    // The positions below hold just while the limit is wider than the glyph with its gap.
    ASSERT_LT(gw, w);
    EXPECT_NEAR(sum->SymbolSize().width(), gw, 1e-4);
    EXPECT_NEAR(sum->GetItem(2)->BasePoint().x(), X, 1e-4);
    // The glyph is centred in the limit's width and the operand starts at the glyph's right edge,
    // gap included, not at the end of the limit. It may therefore stand above part of the limit.
    EXPECT_NEAR(sum->GetItem(0)->BasePoint().x(), X + w / 2 + gw / 2, 1e-4);
}

TEST(EquationKindsBigOperator, TheIntegralStyleSwitchesBothLimits)
{
    for (int32_t style : {0, 1}) {
        auto integral = TEquationItem::Create<TEQIntegral>();
        integral->SetStyle(style);
        EXPECT_EQ(integral->HasSuper(), style > 0);
        EXPECT_EQ(integral->HasSub(), style > 0);
        EXPECT_EQ(integral->CharID(), 139);
        // Stored flags give way to the style.
        integral->SetHasSuper(style == 0);
        integral->SetHasSub(style == 0);
        TEquation row;
        row.Add(std::move(integral));
        TEquation back;
        ASSERT_TRUE(back.LoadFromBuffer(row.SaveToBuffer({})));
        auto* read = static_cast<TEQIntegral*>(back.GetItem(0));
        EXPECT_EQ(read->HasSuper(), style > 0) << style;
        EXPECT_EQ(read->HasSub(), style > 0) << style;
    }
}

TEST(EquationKindsBigOperator, TheIntegralSignIsMadeSixPointsLarger)
{
    TFixedCanvas c;
    TEquation row;
    auto* integral = AddOperator<TEQIntegral>(row, test::Text("x"));
    LayOut(row, *c);
    // The element is at 12 points and its sign is made at 12 + 6 = 18. No character space is added
    // to the width, unlike for the sum.
    EXPECT_NEAR(integral->SymbolSize().width(), GlyphSize(139, 18).width(), 1e-4);
    EXPECT_NEAR(integral->SymbolSize().height(), GlyphSize(139, 18).height(), 1e-4);
}

TEST(EquationKindsBigOperator, MultipleIntegralsOverlapEachSignByAThird)
{
    struct Case {
        int32_t levels;
        double widthInSigns;
    };
    // Each further sign adds two thirds of a width: 1 + 2 / 3 = 5 / 3 for two and 1 + 4 / 3 = 7 /
    // 3 for three.
    for (const Case k : {Case{1, 1}, Case{2, 5.0 / 3}, Case{3, 7.0 / 3}}) {
        TFixedCanvas c;
        TEquation row;
        auto* multi = AddOperator<TEQMultiIntegral>(row, test::Text("x"));
        multi->SetLevelCount(k.levels);
        LayOut(row, *c);
        const double one = GlyphSize(139, 18).width();
        EXPECT_NEAR(multi->SymbolSize().width(), one * k.widthInSigns, 1e-3) << k.levels;
        row.Draw(*c);
        EXPECT_NEAR(SignInk(c, *multi).width(), 2 * one * k.widthInSigns, 2) << k.levels;
    }
}

TEST(EquationKindsBigOperator, AStoredIntegralOfNoLevelsIsZeroWideAndDrawsNoSign)
{
    // A double integral's buffer with its level count changed to 0.
    TEquation source;
    source.Add(TEquationItem::Create<TEQMultiIntegral>());
    QByteArray buffer = source.SaveToBuffer({});
    QByteArray written;
    TByteWriter w(written);
    source.SaveRow(w);
    // The level count is the last four bytes of the saved row, and the row starts 136 bytes into
    // the buffer. Reading a 2 there first stops the test if the layout has moved, before a wrong
    // field is overwritten.
    const qsizetype levels = 136 + written.size() - 4;
    ASSERT_EQ(qFromLittleEndian<int32_t>(buffer.constData() + levels), 2);
    qToLittleEndian<int32_t>(0, buffer.data() + levels);
    TEquation row;
    ASSERT_TRUE(row.LoadFromBuffer(buffer));
    auto* multi = static_cast<TEQMultiIntegral*>(row.GetItem(0));
    EXPECT_EQ(multi->LevelCount(), 0);
    TFixedCanvas c;
    LayOut(row, *c);
    // Zero levels need a case of their own: the rule of two thirds per further sign would give 1 -
    // 2 / 3, a third of a sign.
    EXPECT_EQ(multi->SymbolSize().width(), 0);
    row.Draw(*c);
    EXPECT_TRUE(test::InkBounds(c.Pixels(), Red).isEmpty());
}

TEST(EquationKindsBigOperator, OperatorsWithoutAGlyphDrawNothingAtAll)
{
    // 0 leaves a new operator as it is, while 100 and 243 are set as codes; each ends with
    // character id 0. The operand and the upper limit are then not drawn either, which the check
    // for Blue shows.
    for (uint8_t code : {0, 100, 242 + 1}) {
        TFixedCanvas c;
        TEquation row;
        auto* op = AddOperator<TEQTripleExpression>(row, test::Text("x"), code);
        op->SetHasSuper(true);
        op->AddSuperExpr(test::Text("n"));
        EXPECT_EQ(op->CharID(), 0);
        LayOut(row, *c);
        row.Draw(*c);
        // The cast makes the message print a number, since a uint8_t would be streamed as a
        // character.
        EXPECT_TRUE(test::InkBounds(c.Pixels(), Red).isEmpty()) << int(code);
        EXPECT_TRUE(test::InkBounds(c.Pixels(), Blue).isEmpty()) << int(code);
    }
}

}  // namespace
}  // namespace kv
