// A page of sample equations drawn with the real fonts and the shipped
// symbol table into tests/output/equation_kinds.png, for a person to judge.

#include "canvas/dib_canvas.h"
#include "canvas/equation/kinds/arrow_elements.h"
#include "canvas/equation/kinds/big_operator_elements.h"
#include "canvas/equation/kinds/decorated_row_elements.h"
#include "canvas/equation/kinds/equation_kinds_support.h"
#include "canvas/equation/kinds/fence_elements.h"
#include "canvas/equation/kinds/fraction_elements.h"
#include "canvas/equation/kinds/operator_word_elements.h"
#include "canvas/equation/kinds/root_element.h"
#include "canvas/equation/kinds/script_elements.h"
#include "canvas/equation/kinds/symbol_char_elements.h"
#include "test_support.h"

#include <functional>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::Text;

// Both rows get a text, so no sample shows the placeholder width of an empty row.
std::unique_ptr<TEquationItem> Fraction(const QString& num, const QString& den)
{
    auto f = TEquationItem::Create<TEQFraction>();
    f->AddNumerator(Text(num));
    f->AddDenomerator(Text(den));
    return f;
}

// Adds the base to the row itself and returns only the exponent, which the caller must add next.
// In row.Add(Power("x", "2", row)) the argument is evaluated before Add runs, so the base lands in
// front of its exponent.
std::unique_ptr<TEquationItem> Power(const QString& base, const QString& exponent, TEquation& row)
{
    row.Add(Text(base));
    auto p = TEquationItem::Create<TEQSimpleSuperscript>();
    p->Add(Text(exponent));
    return p;
}

// One line of the page: a row built by `fill`, laid out at y and drawn.
void Line(TDibCanvas& canvas, double y, const std::function<void(TEquation&)>& fill)
{
    TEquation row;
    fill(row);
    // The row starts 20 units from the left with its base line at y, in 16 point type. It is laid
    // out on the canvas it is drawn on, so both steps use the same font.
    test::LayOut(row, canvas, 20, y, 16);
    row.Draw(canvas);
}

// Each Line call below shows one family of elements. The order matters around them: the scene is
// opened, the page filled and the font chosen before the first line, and the scene is closed
// before the picture is read. The checks at the end are coarse; whether the shapes look right is
// left to the person who opens the file.
TEST(EquationKindsRendered, APageOfSampleEquations)
{
    // Page size in units. The bitmap is twice that each way, 1200 by 1240 pixels, at two pixels to
    // a unit.
    constexpr int W = 600, H = 620;
    TDibCanvas canvas;
    canvas.SetCanvasSize(W * 2, H * 2);
    // Without a scene there is nothing to draw on, so the test ends here.
    ASSERT_TRUE(canvas.BeginScene());
    // The ink count at the end takes dark pixels for ink and so relies on a white page.
    canvas.FillRect(QRectF(0, 0, W, H), 0xFFFFFF, 1);
    // Set before the first Line, because rows are measured as well as drawn with this font.
    canvas.SetFontFamily(QStringLiteral("Times New Roman"));

    // Fractions side by side share one base line, so their bars should line up with each other and
    // with that of the mixed number.
    Line(canvas, 70, [](TEquation& row) {
        row.Add(Fraction("3", "4"));
        row.Add(Text(" + "));
        row.Add(Fraction("1", "12"));
        row.Add(Text(" = "));
        auto mixed = TEquationItem::Create<TEQFractionEx>();
        mixed->AddNumber(Text("1"));
        mixed->AddNumerator(Text("1"));
        mixed->AddDenomerator(Text("3"));
        row.Add(std::move(mixed));
        row.Add(Text(" ; "));
        // The fraction in the numerator makes this one grow upwards only, while its main bar stays
        // level with the others.
        auto nested = TEquationItem::Create<TEQFraction>();
        nested->AddNumerator(Fraction("a", "b"));
        nested->AddDenomerator(Text("c + d"));
        row.Add(std::move(nested));
    });
    // Roots and scripts, with short and tall content.
    Line(canvas, 155, [](TEquation& row) {
        auto root = TEquationItem::Create<TEQSquareRoot>();
        root->Add(Text("16"));
        row.Add(std::move(root));
        row.Add(Text(" = 4 ; "));
        auto cube = TEquationItem::Create<TEQSquareRoot>();
        // The cube root uses style 1 together with an exponent, and its fraction makes the sign
        // stretch; the square root before it keeps the default style.
        cube->SetStyle(1);
        cube->AddExponent(Text("3"));
        cube->Add(Fraction("27", "8"));
        row.Add(std::move(cube));
        row.Add(Text(" = 1,5 ; "));
        // Power puts the "x" into the row before this call adds the exponent.
        row.Add(Power("x", "2", row));
        row.Add(Text(" + "));
        row.Add(Power("y", "3", row));
        row.Add(Text(" ; 5 m"));
        // This exponent follows a longer text that was added separately, so here the base is the
        // whole item "5 m" and not a single letter.
        auto sq = TEquationItem::Create<TEQSimpleSuperscript>();
        sq->Add(Text("2"));
        row.Add(std::move(sq));
        row.Add(Text(" ; a"));
        auto sub = TEquationItem::Create<TEQSimpleSubscript>();
        sub->Add(Text("n"));
        row.Add(std::move(sub));
    });
    // Large operators, with and without limits.
    Line(canvas, 245, [](TEquation& row) {
        auto integral = TEquationItem::Create<TEQIntegral>();
        integral->SetStyle(1);
        integral->AddSuperExpr(Text("1"));
        integral->AddSubExpr(Text("0"));
        integral->AddMainExpr(Text("x dx"));
        row.Add(std::move(integral));
        row.Add(Text(" = "));
        auto bar = TEquationItem::Create<TEQRightIntegral>();
        bar->Add(Fraction("x²", "2"));
        // The flags switch the bounds on and the Add calls fill them.
        bar->SetHasSuper(true);
        bar->SetHasSub(true);
        bar->AddSuper(Text("1"));
        bar->AddSub(Text("0"));
        row.Add(std::move(bar));
        row.Add(Text(" ; "));
        auto sum = TEquationItem::Create<TEQTripleExpression>();
        sum->SetCharCode(229);
        // The sum shows both limits and has a fraction as its main expression; the two operators
        // at the end of this line leave the flags alone and get a main expression only.
        sum->SetHasSuper(true);
        sum->SetHasSub(true);
        sum->AddSuperExpr(Text("n"));
        sum->AddSubExpr(Text("k = 1"));
        sum->AddMainExpr(Fraction("1", "k"));
        row.Add(std::move(sum));
        row.Add(Text(" ; "));
        // No style or count is set, so this shows the element as it is created.
        auto twice = TEquationItem::Create<TEQMultiIntegral>();
        twice->AddMainExpr(Text("f dS"));
        row.Add(std::move(twice));
        row.Add(Text(" ; "));
        auto product = TEquationItem::Create<TEQTripleExpression>();
        product->SetCharCode(213);
        product->AddMainExpr(Text("a"));
        row.Add(std::move(product));
        auto cup = TEquationItem::Create<TEQTripleExpression>();
        cup->SetCharCode(200);
        cup->AddMainExpr(Text("A "));
        row.Add(std::move(cup));
    });
    // Every bracket style from 1 to 6, then single and double bars.
    Line(canvas, 335, [](TEquation& row) {
        for (uint8_t style = 1; style <= 6; ++style) {
            auto fence = TEquationItem::Create<TEQFence>();
            fence->SetFenceStyle(style);
            // Odd styles enclose a fraction and even ones plain text, so stretched and line-high
            // brackets stand next to each other.
            fence->Add(style % 2 ? Fraction("1", "2") : Text("a + b"));
            // Only the first fence gets a script; the empty scripts of the others should leave no
            // visible gap.
            if (style == 1)
                fence->AddSuper(Text("2"));
            row.Add(std::move(fence));
        }
        // The bar count is left as created here, while the norm after it asks for two.
        auto abs = TEquationItem::Create<TEQAbsolute>();
        abs->Add(Text("−3"));
        row.Add(std::move(abs));
        auto norm = TEquationItem::Create<TEQAbsolute>();
        norm->SetNumClass(2);
        norm->Add(Text("v"));
        row.Add(std::move(norm));
    });
    // Arrows with a text above, with none, and with texts on both sides, followed by a brace with
    // its two rows.
    Line(canvas, 415, [](TEquation& row) {
        auto arrow = TEquationItem::Create<TEQArrow>();
        arrow->AddNumerator(Text("t°"));
        row.Add(std::move(arrow));
        row.Add(Text(" "));
        auto left = TEquationItem::Create<TEQArrow>();
        left->SetArrowStyle(2);
        row.Add(std::move(left));
        row.Add(Text(" "));
        auto both = TEquationItem::Create<TEQArrow>();
        both->SetArrowStyle(3);
        // The accents stacked on these letters show whether the text above the arrow has enough
        // room.
        both->AddNumerator(Text("gấp đôi"));
        both->AddDenomerator(Text("chia 2"));
        row.Add(std::move(both));
        row.Add(Text(" "));
        // Added without any text, so it shows the bare arrow.
        auto mapsTo = TEquationItem::Create<TEQArrowEx>();
        row.Add(std::move(mapsTo));
        row.Add(Text(" "));
        auto brace = TEquationItem::Create<TEQHorzBracket>();
        brace->AddNumerator(Text("1 + 2 + 3"));
        brace->AddDenomerator(Text("6"));
        row.Add(std::move(brace));
    });
    // Marks over rows, with default and chosen styles mixed.
    Line(canvas, 500, [](TEquation& row) {
        auto vector = TEquationItem::Create<TEQSimpleVectorEx>();
        vector->Add(Text("AB"));
        row.Add(std::move(vector));
        row.Add(Text(" ; "));
        auto both = TEquationItem::Create<TEQSimpleVectorEx>();
        // Style 3 gives the arrow a head at both ends, unlike the vector before it.
        both->SetStyle(3);
        both->Add(Text("MN"));
        row.Add(std::move(both));
        row.Add(Text(" ; "));
        auto angle = TEquationItem::Create<TEQSimpleAngleEx>();
        angle->Add(Text("ABC"));
        row.Add(std::move(angle));
        row.Add(Text(" ; "));
        auto arc = TEquationItem::Create<TEQSimpleArcEx>();
        arc->Add(Text("AB"));
        row.Add(std::move(arc));
        row.Add(Text(" ; "));
        auto arrowArc = TEquationItem::Create<TEQSimpleArcEx>();
        // Style 1 adds a head to the arc; the arc before it has none.
        arrowArc->SetStyle(1);
        arrowArc->Add(Text("CD"));
        row.Add(std::move(arrowArc));
        row.Add(Text(" ; "));
        auto value = TEquationItem::Create<TEQSimpleValueEx>();
        // Two bars, one above the other.
        value->SetStyle(2);
        value->Add(Text("abc"));
        row.Add(std::move(value));
        row.Add(Text(" ; "));
        // The alignment is not set, so the limit goes where a newly created word puts it.
        auto lim = TEquationItem::Create<TEQMinMax>();
        lim->Add(Text("lim"));
        lim->SetHasSub(true);
        lim->AddSub(Text("x→0"));
        row.Add(std::move(lim));
        row.Add(Text(" "));
        auto box = TEquationItem::Create<TEQSimpleRect>();
        box->Add(Text("?"));
        row.Add(std::move(box));
    });
    // Single symbols, each an item of its own, so that the spacing between neighbours shows too.
    Line(canvas, 580, [](TEquation& row) {
        for (uint8_t code :
             {97, 98, 112, 68, 165, 176, 177, 179, 163, 185, 187, 206, 204, 200, 199, 174, 222, 208, 209, 94}) {
            auto symbol = TEquationItem::Create<TEQSymbolChar>();
            symbol->SetCharCode(code);
            row.Add(std::move(symbol));
        }
        // Runs through styles 0 to 8, both included, which makes nine signs.
        for (uint8_t style = 0; style <= 8; ++style) {
            auto sign = TEquationItem::Create<TEQSign>();
            sign->SetStyle(style);
            row.Add(std::move(sign));
        }
        auto special = TEquationItem::Create<TEQSpecialArrow>();
        special->SetStyle(1);
        row.Add(std::move(special));
    });
    // Closes the scene before the bitmap is read.
    canvas.EndScene();
    // A reference to the canvas's own bitmap, not a copy; the canvas outlives it in this function.
    const QImage& page = *canvas.Bitmap();
    // save() returns false if the file cannot be written, and that fails the test.
    EXPECT_TRUE(page.save(test::OutputPath(QStringLiteral("equation_kinds.png"))));
    // Each pixel with a grey value below 128 adds one, so pale edges of smoothed lines are left
    // out.
    int inked = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            inked += qGray(page.pixel(x, y)) < 128;
    // A blank page would count 0. The threshold is under one percent of the 1,488,000 pixels, so
    // it shows that a fair amount was drawn but not that every element was.
    EXPECT_GT(inked, 10000);
}

}  // namespace
}  // namespace kv
