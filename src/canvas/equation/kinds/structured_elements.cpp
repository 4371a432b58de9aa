/*
 * Fills the equation factory with a maker of blank elements for each structured kind, so that an
 * element can be made from its type id. Two tables pair ids with makers: current ids go in through
 * Add, ids of older editors through AddOldId, and one flag gathers the results of both.
 */
#include "canvas/equation/kinds/structured_elements.h"

#include "canvas/equation/equation_factory.h"
#include "canvas/equation/kinds/arrow_elements.h"
#include "canvas/equation/kinds/big_operator_elements.h"
#include "canvas/equation/kinds/decorated_row_elements.h"
#include "canvas/equation/kinds/fence_elements.h"
#include "canvas/equation/kinds/fraction_elements.h"
#include "canvas/equation/kinds/operator_word_elements.h"
#include "canvas/equation/kinds/root_element.h"
#include "canvas/equation/kinds/script_elements.h"
#include "canvas/equation/kinds/symbol_char_elements.h"

namespace kv {

namespace {

// Shortens a table entry to the class name; each use is the address of that class's own
// CreateBlank.
template <class T> constexpr TEquationItemMaker Blank = &TEquationItem::CreateBlank<T>;

}  // namespace

bool RegisterStructuredEquationItems(TEquationFactory& factory)
{
    struct TKind {
        int32_t TypeId;
        TEquationItemMaker Maker;
    };
    // Ids 1, 19 and 21 belong to the text kinds that RegisterTextElements adds, so a new entry
    // here must avoid them too.
    const TKind kinds[] = {
        {2, Blank<TEQFraction>},        {3, Blank<TEQSquareRoot>},
        {4, Blank<TEQIntegral>},        {8, Blank<TEQSimpleSuperscript>},
        {9, Blank<TEQSimpleSubscript>}, {10, Blank<TEQSymbolChar>},
        {11, Blank<TEQFence>},          {12, Blank<TEQAbsolute>},
        {17, Blank<TEQFractionEx>},     {18, Blank<TEQTripleExpression>},
        {24, Blank<TEQArrow>},          {25, Blank<TEQSpecialArrow>},
        {27, Blank<TEQRightIntegral>},  {32, Blank<TEQMultiIntegral>},
        {35, Blank<TEQMinMax>},         {36, Blank<TEQHorzBracket>},
        {37, Blank<TEQSign>},           {38, Blank<TEQSimpleValueEx>},
        {39, Blank<TEQSimpleVectorEx>}, {43, Blank<TEQSimpleAngleEx>},
        {44, Blank<TEQSimpleRect>},     {45, Blank<TEQArrowEx>},
        {47, Blank<TEQSimpleArcEx>},
    };
    // Ids of older editors, read as the kinds that replaced them.
    const TKind oldKinds[] = {
        {13, Blank<TEQSimpleVectorEx>},
        {20, Blank<TEQSimpleArcEx>},
        {42, Blank<TEQSymbolChar>},
    };
    bool ok = true;
    // The factory call stands before "&& ok" so that it runs even after a failure: one taken id
    // makes the result false, yet the remaining kinds are still offered.
    for (const TKind& kind : kinds)
        ok = factory.Add(kind.TypeId, kind.Maker) && ok;
    for (const TKind& kind : oldKinds)
        ok = factory.AddOldId(kind.TypeId, kind.Maker) && ok;
    return ok;
}

}  // namespace kv
