/*
 * Checks superscripts, subscripts and boxes, the elements that wrap a single inner row, by laying
 * them out at base point (10, 60) and comparing exact positions. AddScript builds the element,
 * gives it a text and moves it into the outer row, which keeps ownership. The inner row gets its
 * size and base point from its element during layout, so the tests read it only after LayOut or
 * Invalidate.
 */
#include "canvas/equation/kinds/equation_kinds_support.h"
#include "canvas/equation/kinds/script_elements.h"
#include "canvas/fixed_text_engine.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::LayOut;
using test::TFixedCanvas;

constexpr double X = 10, Y = 60;
// Scripts at 8 points: letters 16/3 wide, lines 32/3 high with an ascent of 8.
constexpr double ScriptLetter = 16.0 / 3, ScriptLine = 32.0 / 3, ScriptAscent = 8;

template <class T> T* AddScript(TEquation& row, const QString& text)
{
    auto item = TEquationItem::Create<T>();
    item->Add(test::Text(text));
    T* raw = item.get();
    row.Add(std::move(item));
    return raw;
}

TEST(EquationKindsScript, ScriptsSitAboveAndBelowTheBaseLineAtTwoThirdsOfTheSize)
{
    struct Case {
        const char* name;
        bool super;
        double baseY;  // of the script's row
    };
    // Half an ascent (12) up, or a third of it down.
    for (const Case k : {Case{"superscript", true, Y - 6}, Case{"subscript", false, Y + 4}}) {
        TFixedCanvas c;
        TEquation row;
        // One arm is cast to the base class because the two pointer types have no common type of
        // their own.
        TEquationItem* item = k.super ? static_cast<TEquationItem*>(AddScript<TEQSimpleSuperscript>(row, "2"))
                                      : AddScript<TEQSimpleSubscript>(row, "n");
        LayOut(row, *c);
        const TEquation& script = *item->GetItem(0);
        EXPECT_EQ(script.FontSize(), 8) << k.name;
        EXPECT_EQ(script.BasePoint(), QPointF(X, k.baseY)) << k.name;
        // No trailing gap.
        EXPECT_NEAR(item->Width(), ScriptLetter, 1e-5) << k.name;
        // The top uses the script's own ascent of 8, not the outer 12: 54 - 8 = 46 for the
        // superscript.
        EXPECT_NEAR(item->Rect().top(), k.baseY - ScriptAscent, 1e-5) << k.name;
        EXPECT_NEAR(item->Height(), ScriptLine, 1e-5) << k.name;
    }
}

TEST(EquationKindsScript, AScriptsRowTakesANewSizeOnlyAtTheNextLayout)
{
    TFixedCanvas c;
    TEquation row;
    TEQSimpleSuperscript* power = AddScript<TEQSimpleSuperscript>(row, "2");
    LayOut(row, *c);
    power->SetFontSize(24);
    EXPECT_EQ(power->FontSize(), 24);
    // The element already reports 24, but its row still holds 8, two thirds of the old 12, until
    // Invalidate passes on 16.
    EXPECT_EQ(power->GetItem(0)->FontSize(), 8);
    power->Invalidate(*c);
    EXPECT_EQ(power->GetItem(0)->FontSize(), 16);
}

TEST(EquationKindsScript, BoxesFrameTheirRowABlankAwayInWholeUnits)
{
    struct Case {
        const char* text;
        int32_t style;
        double x;
        QRectF box;  // without the trailing gap
    };
    // The row of "x" is 8 by 16 with its top at 48, so blanks of 4 give 16 by 24. As a square it
    // grows to 24 by 24, and "abcd", 32 wide, gives 40 by 40 around the middle height 56.
    const Case cases[] = {
        // A blank (4) around the row on every side.
        {"x", 0, X, QRectF(QPointF(10, 44), QPointF(26, 68))},
        // Squares take the longer side and stay centred on the row.
        {"x", 1, X, QRectF(QPointF(10, 44), QPointF(34, 68))},
        {"abcd", 1, X, QRectF(QPointF(10, 36), QPointF(50, 76))},
        // Coordinates are rounded, halves to even.
        {"x", 0, 10.5, QRectF(QPointF(10, 44), QPointF(26, 68))},
        {"x", 0, 11.5, QRectF(QPointF(12, 44), QPointF(28, 68))},
    };
    for (const Case& k : cases) {
        TFixedCanvas c;
        TEquation row;
        TEQSimpleRect* box = AddScript<TEQSimpleRect>(row, k.text);
        box->SetStyle(k.style);
        LayOut(row, *c, k.x);
        // The element's rectangle includes the trailing gap of 4, which is taken off before
        // comparing with the frame.
        EXPECT_EQ(box->Rect().adjusted(0, 0, -4, 0), k.box) << k.text << " style " << k.style << " at " << k.x;
        box->SetColor(0x0000FF);
        row.Draw(*c);
        const QRect ink = test::InkBounds(c.Pixels(), qRgb(255, 0, 0));
        // Corners are inclusive pixels at scale 2, hence the minus 1: the first box covers (20,
        // 88) to (51, 135).
        EXPECT_EQ(ink,
                  QRect(QPoint(2 * k.box.left(), 2 * k.box.top()),
                        QPoint(2 * k.box.right() - 1, 2 * k.box.bottom() - 1)))
            << k.text;
    }
}

}  // namespace
}  // namespace kv
