/*
 * Checks elements that show a single glyph: how a character code or a style picks the glyph
 * number, how the glyph is measured and placed, and what stands in when there is none. The number
 * is worked out when the code or style is set, and layout then builds the glyph at the font size
 * times the canvas scale. AddSymbol puts a red element into a row, which owns it, so that the
 * paint tests can find its ink.
 */
#include "canvas/equation/kinds/equation_kinds_support.h"
#include "canvas/equation/kinds/symbol_char_elements.h"
#include "canvas/fixed_text_engine.h"
#include "canvas/symbols/symbol_object.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::LayOut;
using test::TFixedCanvas;

constexpr double X = 10, Y = 60;

template <class T> T* AddSymbol(TEquation& row)
{
    auto item = TEquationItem::Create<T>();
    // Taken before the move into the row and valid for as long as the row lives.
    T* raw = item.get();
    item->SetColor(0x0000FF);
    row.Add(std::move(item));
    return raw;
}

TEST(EquationKindsSymbolChar, CodesOfTheSymbolEncodingPickTheirGlyphs)
{
    struct Case {
        int code;
        int32_t symbol;
    };
    // The last three codes have no glyph and give 0; code 65 shows that a Latin capital is not
    // passed through by its own number.
    const Case cases[] = {{97, 40},   {122, 65},  {98, 41},  {34, 115},  {64, 127}, {68, 84},  {84, 70},
                          {126, 128}, {137, 130}, {165, 76}, {171, 23},  {174, 21}, {180, 91}, {198, 118},
                          {199, 105}, {207, 110}, {209, 85}, {223, 104}, {32, 0},   {65, 0},   {255, 0}};
    for (const Case& k : cases) {
        auto symbol = TEquationItem::Create<TEQSymbolChar>();
        symbol->SetCharCode(uint8_t(k.code));
        EXPECT_EQ(symbol->CharID(), k.symbol) << k.code;
    }
}

TEST(EquationKindsSymbolChar, StylesOfSpecialArrowsAndSignsPickTheirGlyphs)
{
    struct Case {
        uint8_t style;
        int32_t arrow, sign;
    };
    // Styles past the tables give the arrow of style 0 and the sign of style 4.
    const Case cases[] = {{0, 95, 131}, {1, 96, 132}, {2, 97, 133}, {3, 98, 78},  {4, 99, 79},
                          {5, 100, 80}, {8, 95, 83},  {9, 95, 79},  {255, 95, 79}};
    for (const Case& k : cases) {
        auto arrow = TEquationItem::Create<TEQSpecialArrow>();
        auto sign = TEquationItem::Create<TEQSign>();
        arrow->SetStyle(k.style);
        sign->SetStyle(k.style);
        EXPECT_EQ(arrow->CharID(), k.arrow) << int(k.style);
        EXPECT_EQ(sign->CharID(), k.sign) << int(k.style);
    }
}

TEST(EquationKindsSymbolChar, ANewSymbolHasNoGlyphAndAsksForAPlaceholder)
{
    TFixedCanvas c;
    TEquation row;
    auto* blank = AddSymbol<TEQSymbolChar>(row);
    auto* arrow = AddSymbol<TEQSpecialArrow>(row);
    auto* sign = AddSymbol<TEQSign>(row);
    // The style is 1, but no symbol number until it is written or read.
    EXPECT_EQ(arrow->Style(), 1);
    // Setting style 1 explicitly would give 96 for the arrow and 132 for the sign; the initial
    // value does not go through that step.
    EXPECT_EQ(arrow->CharID(), 0);
    EXPECT_EQ(sign->CharID(), 0);
    EXPECT_EQ(blank->CharCode(), 32);
    LayOut(row, *c);
    for (const TEquationItem* item : {static_cast<TEquationItem*>(blank), static_cast<TEquationItem*>(arrow),
                                      static_cast<TEquationItem*>(sign)}) {
        // Without a glyph the element takes the width of a space and the height of a 12-point text
        // line, 16 with 12 above the base line, so it still holds a place in the row.
        EXPECT_EQ(item->Width(), c->SpaceWidth());
        EXPECT_EQ(item->Height(), 16);
        EXPECT_EQ(item->AboveHeight(), 12);
    }
    int asked = 0;
    // Must be set before Draw, which calls it once for each of the three elements instead of
    // painting.
    row.SetDrawRegionEvent([&](TEquationItem*, const QRectF&) { ++asked; });
    row.Draw(*c);
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(test::InkBounds(c.Pixels(), qRgb(255, 0, 0)).isEmpty());
}

TEST(EquationKindsSymbolChar, TheGlyphsBaseLineSitsOnTheElements)
{
    TFixedCanvas c;
    TEquation row;
    auto* alpha = AddSymbol<TEQSymbolChar>(row);
    alpha->SetCharCode(97);
    LayOut(row, *c);
    // Code 97 is glyph 40, and 24 is 12 points at scale 2. The glyph's measures are therefore in
    // pixels and are halved below.
    const TSymbolObject glyph(40, 24);
    EXPECT_NEAR(alpha->Rect().top(), Y - glyph.Baseline() / 2, 1e-4);
    EXPECT_NEAR(alpha->Height(), glyph.Height() / 2, 1e-4);
    // The 4 is the trailing gap, which carries no ink, so the right edge of the ink is checked
    // without it.
    EXPECT_NEAR(alpha->Width(), glyph.Width() / 2 + 4, 1e-4);
    row.Draw(*c);
    const QRect ink = test::InkBounds(c.Pixels(), qRgb(255, 0, 0));
    EXPECT_NEAR(ink.left(), 2 * X, 1);
    EXPECT_NEAR(ink.right() + 1, 2 * X + glyph.Width(), 1);
    // The outline may start below the top of the glyph's box, so that offset is added to the
    // element's top.
    EXPECT_NEAR(ink.top(), 2 * alpha->Rect().top() + glyph.BoundRect().top(), 1);
}

TEST(EquationKindsSymbolChar, AnotherFontSizeRebuildsTheGlyph)
{
    TFixedCanvas c;
    TEquation row;
    auto* plus = AddSymbol<TEQSymbolChar>(row);
    plus->SetCharCode(43);
    LayOut(row, *c);
    row.SetFontSize(24);
    row.Invalidate(*c);
    // Code 43 is glyph 89, and 24 points at scale 2 make 48. A glyph kept from the first layout
    // would still have the width for 24.
    EXPECT_NEAR(plus->Symbol()->Width(), TSymbolObject(89, 48).Width(), 1e-4);
}

}  // namespace
}  // namespace kv
