// Arrays of numbers that scripts hold by handle.

#include "scene/handles/object_manager.h"
#include "script/formula/function_names.h"
#include "script/functions/formula_functions.h"
#include "script/functions/function_call.h"
#include "script/functions/scene_arguments.h"

namespace kv {
namespace {

// Serves both codes, which differ only in the kind of array made. The number returned is the
// handle that Array and ArrayLen take.
TValueKind NewArray(TFunctionCall& call)
{
    TDGObjectManager* handles = HandlesOf(call);
    const TArgument size = call.Single();
    if (!handles || !size.IsNumber())
        return call.Number(0);
    const int32_t n = Whole(size);
    return call.Number(call.Code() == fnNewByteArray ? handles->NewByteArray(n) : handles->NewIntArray(n));
}

// Both arguments must be of the number kind, so a text or a date gives 0 and never reaches the
// handle table. The index is passed on without a range check here.
TValueKind Array(TFunctionCall& call)
{
    TDGObjectManager* handles = HandlesOf(call);
    if (!handles || call.Count() < 2)
        return call.Number(0);
    const TArgument handle = call.Arg(0), index = call.Arg(1);
    if (!handle.IsNumber() || !index.IsNumber())
        return call.Number(0);
    return call.Number(handles->GetArrayValue(Whole(handle), Whole(index)));
}

// A missing argument, a wrong kind and a missing handle table all give length 0.
TValueKind ArrayLen(TFunctionCall& call)
{
    TDGObjectManager* handles = HandlesOf(call);
    if (!handles || call.Count() < 1)
        return call.Number(0);
    const TArgument handle = call.Arg(0);
    return call.Number(handle.IsNumber() ? handles->GetArrayLength(Whole(handle)) : 0);
}

}  // namespace

void AddArrayFunctions(TFormulaFunctionTable& table)
{
    table.Add({fnNewByteArray, fnNewIntArray}, NewArray);
    table.Add({fnArray}, Array);
    table.Add({fnArrayLen}, ArrayLen);
}

}  // namespace kv
