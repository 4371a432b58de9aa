/*
 * Walks the token tree depth first and stops at the first token that might run script, so an empty
 * formula passes.
 */
#include "script/formula/runs_no_script.h"

#include "script/formula/formula.h"

namespace kv {

bool RunsNoScript(const TFormula& formula)
{
    for (int i = 0; i < formula.Count(); ++i) {
        const TToken& token = *formula.Items(i);
        bool ok = false;
        switch (token.FoldWay()) {
        case TFoldWay::Literal:
        case TFoldWay::Variable: ok = true; break;
        case TFoldWay::Group: ok = RunsNoScript(*token.ttkChildExpr); break;
        // Any other token passes only as a plain text with no child expression.
        default: ok = token.ttkType == ttString && !token.ttkChildExpr; break;
        }
        if (!ok)
            return false;
    }
    return true;
}

}  // namespace kv
