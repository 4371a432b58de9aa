/*
 * Lays out and paints square roots in one-element rows and checks where the radical sign, the
 * radicand and the index land. The helpers build a row that owns the root and hand back a plain
 * pointer to it; each test then lets LayOut measure and, where ink matters, calls Draw. Measured
 * positions are in canvas units with the base point at (10, 60), while ink is read in pixels at
 * scale 2, so expected values are doubled or halved on the way.
 */
#include "canvas/equation/kinds/equation_kinds_support.h"
#include "canvas/equation/kinds/fraction_elements.h"
#include "canvas/equation/kinds/root_element.h"
#include "canvas/fixed_text_engine.h"
#include "canvas/symbols/glyph_path.h"
#include "canvas/symbols/symbol_object.h"
#include "canvas/symbols/symbol_table.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::LayOut;
using test::TFixedCanvas;

constexpr double X = 10;
constexpr QRgb Red = qRgb(255, 0, 0);

// The radical at 12 points and scale 2, in canvas units.
QSizeF RadicalSize(float pointSize = 24, double scale = 2)
{
    // The outline is built at pixel size, 12 points times scale 2, so its bounds must be divided
    // by the scale.
    const QRectF b = PathBounds(TSymbolObject::CreateSymbolPath(136, pointSize));
    return b.size() / scale;
}

TEQSquareRoot* AddRoot(TEquation& row, std::unique_ptr<TEquationItem> radicand, int32_t style = 0)
{
    auto root = TEquationItem::Create<TEQSquareRoot>();
    root->Add(std::move(radicand));
    root->SetStyle(style);
    // The low byte is red here, so 0x0000FF paints the colour that Red names in QRgb order.
    root->SetColor(0x0000FF);
    // Taken before the move; it stays valid only while the row, which then owns the root, is
    // alive.
    TEQSquareRoot* raw = root.get();
    row.Add(std::move(root));
    return raw;
}

std::unique_ptr<TEquationItem> Fraction()
{
    auto f = TEquationItem::Create<TEQFraction>();
    f->AddNumerator(test::Text("1"));
    f->AddDenomerator(test::Text("2"));
    return f;
}

TEST(EquationKindsRoot, ASquareRootStartsItsSignAtTheBasePoint)
{
    for (int32_t style : {0, -4}) {
        TFixedCanvas c;
        TEquation row;
        TEQSquareRoot* root = AddRoot(row, test::Text("x"), style);
        LayOut(row, *c);
        const double gw = RadicalSize().width();
        EXPECT_NEAR(root->SymbolSize().width(), gw, 1e-4) << style;
        EXPECT_NEAR(root->GetItem(0)->BasePoint().x(), X + gw, 1e-4) << style;
        EXPECT_EQ(root->SymbolPos(), QPointF(X, 48)) << style;
        // The letter is 8 wide at 12 points, and 4 is the trailing gap after the element.
        EXPECT_NEAR(root->Rect().right(), X + gw + 8 + 4, 1e-4) << style;
        EXPECT_EQ(root->Rect().top(), 48) << style;
    }
}

TEST(EquationKindsRoot, TheIndexSitsOverTheLeftHalfOfTheSign)
{
    TFixedCanvas c;
    TEquation row;
    TEQSquareRoot* root = AddRoot(row, test::Text("x"), 1);
    root->AddExponent(test::Text("3"));
    LayOut(row, *c);
    const double gw = RadicalSize().width(), index = 16.0 / 3;
    // The index is a letter of 8 at two thirds, 16/3 wide. Its right edge falls on the middle of
    // the sign, so only half the sign's width follows before the radicand.
    EXPECT_NEAR(root->GetItem(0)->BasePoint().x(), X + index + gw / 2, 1e-4);
    // The index's bottom meets the start of the sign's stroke (its point 0).
    const TSymbolGlyph& glyph = *FindSymbolGlyph(136);
    const double y0 = (glyph.Outline.Points(0).Point.y() - PathBounds(glyph.Outline).top()) * 0.16 / 2;
    EXPECT_NEAR(root->GetItem(1)->Region().bottom(), 48 + y0, 1e-3);
    EXPECT_EQ(root->Rect().top(), root->GetItem(1)->Region().top());
}

TEST(EquationKindsRoot, TheSignStretchesOverItsRadicand)
{
    struct Case {
        const char* name;
        std::unique_ptr<TEquationItem> radicand;
    };
    // Not const, because each radicand is moved out of its case into the root.
    Case cases[] = {{"short", test::Text("x")}, {"tall", Fraction()}, {"wide", test::Text("abcdefghij")}};
    for (Case& k : cases) {
        TFixedCanvas c;
        TEquation row;
        TEQSquareRoot* root = AddRoot(row, std::move(k.radicand));
        LayOut(row, *c);
        row.Draw(*c);
        const QRectF r = root->RectText();
        const QRect ink = test::InkBounds(c.Pixels(), Red);
        EXPECT_NEAR(ink.left(), 2 * X, 1) << k.name;
        // The overbar on the radicand's top up to its right edge, the foot on its bottom.
        EXPECT_NEAR(ink.top(), 2 * r.top(), 1) << k.name;
        // QRect::right() is the last pixel inside, so 1 is added to compare it with an edge.
        EXPECT_NEAR(ink.right() + 1, 2 * r.right(), 1) << k.name;
        EXPECT_NEAR(ink.bottom() + 1, 2 * r.bottom(), 1) << k.name;
    }
}

TEST(EquationKindsRoot, RepeatedPaintsDrawTheSameSign)
{
    TFixedCanvas c;
    TEquation row;
    AddRoot(row, Fraction());
    LayOut(row, *c);
    row.Draw(*c);
    const QImage first = c.Pixels();
    TFixedCanvas again;
    LayOut(row, *again);
    row.Draw(*again);
    // Painted twice with no layout between: a stretch applied on top of an earlier one would move
    // the bounds.
    row.Draw(*again);
    EXPECT_EQ(test::InkBounds(again.Pixels(), Red), test::InkBounds(first, Red));
}

TEST(EquationKindsRoot, AnotherCanvasScaleRebuildsTheSign)
{
    TFixedCanvas c;
    TEquation row;
    TEQSquareRoot* root = AddRoot(row, test::Text("x"));
    LayOut(row, *c);
    c->SetScaleFactor(1);
    row.Invalidate(*c);
    // At scale 1 the outline is built at 12 pixels. One kept from scale 2 would come out about
    // twice this size.
    const QSizeF one = RadicalSize(12, 1);
    EXPECT_NEAR(root->SymbolSize().width(), one.width(), 1e-4);
    EXPECT_NEAR(root->SymbolSize().height(), one.height(), 1e-4);
}

TEST(EquationKindsRoot, ASignWithTooFewPointsIsDrawnUnstretched)
{
    // Declared first so that the one-glyph table is in force for both layout and paint. The wide
    // radicand would pull a stretched sign far past 9.6 pixels.
    test::TScopedSymbolTable table({{136, "M0,0 L60,0 L0,200 Z", 245, 201}});
    TFixedCanvas c;
    TEquation row;
    TEQSquareRoot* root = AddRoot(row, test::Text("abcdefghij"));
    LayOut(row, *c);
    row.Draw(*c);
    // 60 by 200 units at 0.16 pixels a unit, where Measure put it.
    const QRect ink = test::InkBounds(c.Pixels(), Red);
    EXPECT_EQ(ink.topLeft(), (root->SymbolPos() * 2).toPoint());
    // The triangle's point thins out below half a pixel at its foot.
    EXPECT_NEAR(ink.width(), 9.6, 1);
    EXPECT_NEAR(ink.height(), 32, 2);
}

}  // namespace
}  // namespace kv
