/*
 * Judges a formula from its tokens, without evaluating it. ReadsOutsideText walks one level and
 * TokenReadsOutside calls it again on each token's child formula, so nested arguments are followed
 * until the first hit. Variables are judged by their Outside mark at that moment, so the same
 * formula may be answered differently later.
 */
#include "script/functions/outside_text.h"

#include "scene/object/property_names.h"
#include "script/formula/formula.h"
#include "script/formula/formula_host.h"
#include "script/formula/function_names.h"
#include "script/functions/formula_functions.h"
#include "script/variables/variable_item.h"

namespace kv {
namespace {

bool MarkedVariable(const TProccessInfo& info, const QString& name)
{
    const TVariableItem* var = info.Variables.Find(name);
    return var && var->Outside;
}

// The variable a GETAPPVARSTR or GETGLOBALVARSTR call reads is known only
// when it is written as a text; any other argument may name any variable.
bool ReadsMarkedByName(const TToken& call, const TProccessInfo& info)
{
    // The call's child is its argument list, each item a holder whose own child is the argument.
    // Only one holder with one string token passes: "a" does, a joined text of several tokens does
    // not.
    const TFormula* args = call.ttkChildExpr.get();
    const TToken* holder = args && args->Count() == 1 ? args->Items(0) : nullptr;
    const TFormula* arg = holder ? holder->ttkChildExpr.get() : nullptr;
    const TToken* name = arg && arg->Count() == 1 ? arg->Items(0) : nullptr;
    if (!name || name->ttkType != ttString)
        return true;
    const TVarScope scope = call.ttkType == fnGetAppVarStr ? TVarScope::App : TVarScope::Global;
    const TVariableList* list = info.Variables.List(scope);
    const TVariableItem* var = list ? list->GetVar(name->ttkString) : nullptr;
    // An unknown name is not marked: GetVarStr then returns the name itself, which here is written
    // in the script.
    return var && var->Outside;
}

bool TokenReadsOutside(const TToken& token, const TProccessInfo& info)
{
    switch (token.ttkType) {
    case ttName:
        if (token.ttkFunction == pnODFField)
            return true;
        if (!token.ttkVariable.isEmpty() && MarkedVariable(info, token.ttkVariable))
            return true;
        break;
    case ttUserFunction:
    case ttUserFunctionArgs: return true;
    case fnGetAppVarStr:
    case fnGetGlobalVarStr:
        if (ReadsMarkedByName(token, info))
            return true;
        break;
    default:
        if (FormulaFunctions().ReadsOutside(token.ttkType))
            return true;
        break;
    }
    // A token that is harmless itself may still have arguments that read outside text.
    return ReadsOutsideText(token.ttkChildExpr.get(), info);
}

}  // namespace

bool ReadsOutsideText(const TFormula* formula, const TProccessInfo& info)
{
    if (!formula)
        return false;
    for (int i = 0; i < formula->Count(); ++i) {
        if (TokenReadsOutside(*formula->Items(i), info))
            return true;
    }
    return false;
}

}  // namespace kv
