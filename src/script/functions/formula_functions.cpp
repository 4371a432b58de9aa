/*
 * Maps the token type of a built-in function to the C++ function that runs it. FormulaFunctions
 * fills one table on first use; RunFormulaFunction looks the type up there and passes the function
 * a TFunctionCall around the token, context and outputs. Both arrays are indexed by the code less
 * ttFirstFunction.
 */
#include "script/functions/formula_functions.h"

#include "script/formula/formula.h"
#include "script/functions/function_call.h"

namespace kv {

void TFormulaFunctionTable::Add(std::initializer_list<uint8_t> codes, TFormulaFunction function)
{
    for (const uint8_t code : codes) {
        Q_ASSERT(code >= ttFirstFunction && code <= ttLastFunction);
        // Catches a code registered twice, but only where asserts are on; otherwise the later
        // function replaces the earlier.
        Q_ASSERT(!functions_[code - ttFirstFunction]);
        functions_[code - ttFirstFunction] = function;
    }
}

TFormulaFunction TFormulaFunctionTable::Get(uint8_t code) const
{
    // The range test comes first because any token type may be asked for; null makes
    // RunFormulaFunction answer vkNone.
    return code >= ttFirstFunction && code <= ttLastFunction ? functions_[code - ttFirstFunction] : nullptr;
}

void TFormulaFunctionTable::MarkOutside(std::initializer_list<uint8_t> codes)
{
    for (const uint8_t code : codes) {
        Q_ASSERT(code >= ttFirstFunction && code <= ttLastFunction);
        outside_[code - ttFirstFunction] = true;
    }
}

bool TFormulaFunctionTable::ReadsOutside(uint8_t code) const
{
    return code >= ttFirstFunction && code <= ttLastFunction && outside_[code - ttFirstFunction];
}

const TFormulaFunctionTable& FormulaFunctions()
{
    // Filled inside the initialiser, so callers see only the complete table, which stays const
    // afterwards.
    static const TFormulaFunctionTable table = [] {
        TFormulaFunctionTable t;
        AddNumberFunctions(t);
        AddConversionFunctions(t);
        AddTextFunctions(t);
        AddChoiceFunctions(t);
        AddDateFunctions(t);
        AddColourFunctions(t);
        AddGeometryFunctions(t);
        AddRandomFunctions(t);
        AddObjectFunctions(t);
        AddItemFunctions(t);
        AddPictureFunctions(t);
        AddMediaFunctions(t);
        AddHostFunctions(t);
        AddVariableFunctions(t);
        AddFileFunctions(t);
        AddArrayFunctions(t);
        AddTableFunctions(t);
        return t;
    }();
    return table;
}

TValueKind RunFormulaFunction(const TToken& token, const TProccessInfo& info, double& value, QString& st,
                              TDGObjBase*& obj)
{
    const TFormulaFunction function = FormulaFunctions().Get(token.ttkType);
    if (!function)
        return vkNone;
    TFunctionCall call(token, info, value, st, obj);
    return function(call);
}

}  // namespace kv
