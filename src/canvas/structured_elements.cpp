/*
 * Tells an equation factory which class to make for each structured element's type id. A table
 * pairs the ids with blank-item makers, and one loop hands the pairs to the factory.
 */
#include "canvas/structured_elements.h"

#include "canvas/arrow_elements.h"
#include "canvas/big_operator_elements.h"
#include "canvas/decorated_row_elements.h"
#include "canvas/equation_factory.h"
#include "canvas/fence_elements.h"
#include "canvas/fraction_elements.h"
#include "canvas/operator_word_elements.h"
#include "canvas/root_element.h"
#include "canvas/script_elements.h"
#include "canvas/symbol_char_elements.h"

namespace kv {

// Returns false if the factory refused an entry; the entries it accepted are not taken back.
bool RegisterStructuredEquationItems(TEquationFactory& factory)
{
    struct TKind {
        int32_t TypeId;
        TEquationItemMaker Maker;
    };
    // Ids and classes are not one to one: 10 and 42 share a class, as do 13 and 39, and 20 and 47.
    // An id here must match the one its class sets in Initialize, such as 35 for TEQMinMax, except
    // where it is written back as another.
    const TKind kinds[] = {
        {2, &TEquationItem::CreateBlank<TEQFraction>},
        {3, &TEquationItem::CreateBlank<TEQSquareRoot>},
        {4, &TEquationItem::CreateBlank<TEQIntegral>},
        {8, &TEquationItem::CreateBlank<TEQSimpleSuperscript>},
        {9, &TEquationItem::CreateBlank<TEQSimpleSubscript>},
        {10, &TEquationItem::CreateBlank<TEQSymbolChar>},
        {11, &TEquationItem::CreateBlank<TEQFence>},
        {12, &TEquationItem::CreateBlank<TEQAbsolute>},
        {13, &TEquationItem::CreateBlank<TEQSimpleVectorEx>},  // written back as 39
        {17, &TEquationItem::CreateBlank<TEQFractionEx>},
        {18, &TEquationItem::CreateBlank<TEQTripleExpression>},
        {20, &TEquationItem::CreateBlank<TEQSimpleArcEx>},  // written back as 47
        {24, &TEquationItem::CreateBlank<TEQArrow>},
        {25, &TEquationItem::CreateBlank<TEQSpecialArrow>},
        {27, &TEquationItem::CreateBlank<TEQRightIntegral>},
        {32, &TEquationItem::CreateBlank<TEQMultiIntegral>},
        {35, &TEquationItem::CreateBlank<TEQMinMax>},
        {36, &TEquationItem::CreateBlank<TEQHorzBracket>},
        {37, &TEquationItem::CreateBlank<TEQSign>},
        {38, &TEquationItem::CreateBlank<TEQSimpleValueEx>},
        {39, &TEquationItem::CreateBlank<TEQSimpleVectorEx>},
        {42, &TEquationItem::CreateBlank<TEQSymbolChar>},  // written back as 10
        {43, &TEquationItem::CreateBlank<TEQSimpleAngleEx>},
        {44, &TEquationItem::CreateBlank<TEQSimpleRect>},
        {45, &TEquationItem::CreateBlank<TEQArrowEx>},
        {47, &TEquationItem::CreateBlank<TEQSimpleArcEx>},
    };
    bool ok = true;
    // Add stands before && so that it runs even after a refusal. If 13 were refused, 17 to 47
    // would still be offered and the result would be false.
    for (const TKind& kind : kinds)
        ok = factory.Add(kind.TypeId, kind.Maker) && ok;
    return ok;
}

}  // namespace kv
