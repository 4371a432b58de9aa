// The conditional and the negation of conditions.

#include "script/formula/function_names.h"
#include "script/functions/formula_functions.h"
#include "script/functions/function_call.h"

namespace kv {
namespace {

// All three arguments are evaluated, in order; the chosen one comes back
// with its kind, whatever that is.
TValueKind Iif(TFunctionCall& call)
{
    if (call.Count() != 3)
        return call.None();
    const TArgument condition = call.Arg(0), a = call.Arg(1), b = call.Arg(2);
    return call.Result(condition.Number() == 0 ? b : a);
}

// Conditions are joined with "&" and "|" on their 1 and 0, and negated here.
TValueKind Not(TFunctionCall& call)
{
    const TArgument x = call.Single();
    if (x.Kind != vkNumber && x.Kind != vkBoolean)
        return call.None();
    return call.Boolean(x.Value == 0);
}

}  // namespace

void AddChoiceFunctions(TFormulaFunctionTable& table)
{
    table.Add({fnIif}, &Iif);
    table.Add({fnNot}, &Not);
}

}  // namespace kv
