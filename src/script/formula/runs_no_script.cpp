#include "script/formula/runs_no_script.h"

#include "script/formula/formula.h"

namespace kv {

bool RunsNoScript(const TFormula& formula)
{
    for (int i = 0; i < formula.Count(); ++i) {
        const TToken& token = *formula.Items(i);
        const bool plainVariable = token.ttkType == ttName && token.ttkObjStyle == osVariable &&
                                   !token.ttkHasMember && !token.ttkChildExpr;
        const bool ok = plainVariable || (token.ttkType == ttString && !token.ttkChildExpr) ||
                        (token.ttkType == ttNumber && (!token.ttkChildExpr || RunsNoScript(*token.ttkChildExpr)));
        if (!ok)
            return false;
    }
    return true;
}

}  // namespace kv
