#include "canvas/equation/kinds/structured_elements.h"

#include "canvas/equation/kinds/arrow_elements.h"
#include "canvas/equation/kinds/big_operator_elements.h"
#include "canvas/equation/kinds/decorated_row_elements.h"
#include "canvas/equation/equation_factory.h"
#include "canvas/equation/kinds/fence_elements.h"
#include "canvas/equation/kinds/fraction_elements.h"
#include "canvas/equation/kinds/operator_word_elements.h"
#include "canvas/equation/kinds/root_element.h"
#include "canvas/equation/kinds/script_elements.h"
#include "canvas/equation/kinds/symbol_char_elements.h"

namespace kv {

bool RegisterStructuredEquationItems(TEquationFactory& factory)
{
    struct TKind {
        int32_t TypeId;
        TEquationItemMaker Maker;
    };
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
    for (const TKind& kind : kinds)
        ok = factory.Add(kind.TypeId, kind.Maker) && ok;
    return ok;
}

}  // namespace kv
