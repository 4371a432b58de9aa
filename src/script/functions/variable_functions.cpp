// The scene's global and the player's application variables by name.

#include "scene/object/dg_obj_base.h"
#include "script/formula/formula_host.h"
#include "script/formula/function_names.h"
#include "script/functions/formula_functions.h"
#include "script/functions/function_call.h"
#include "script/variables/variable_item.h"
#include "script/variables/variable_list.h"

namespace kv {
namespace {

bool IsApp(const TFunctionCall& call)
{
    switch (call.Code()) {
    case fnAppVarExists:
    case fnGetAppVarInt:
    case fnGetAppVarStr:
    case fnSetAppVar: return true;
    default: return false;
    }
}

// The list a call names: the player's for the App calls, else the scene's.
TVariableItem* Find(TFunctionCall& call, const TArgument& name)
{
    // A name that is not a text finds nothing, and so does a missing list; callers see both as an
    // unknown variable.
    if (!name.IsText())
        return nullptr;
    const TVariableList* list =
        call.Scene().VariableScopes(nullptr).List(IsApp(call) ? TVarScope::App : TVarScope::Global);
    return list ? list->GetVar(name.St) : nullptr;
}

TValueKind VarExists(TFunctionCall& call)
{
    return call.Number(Find(call, call.Single()) ? 1 : 0);
}

// A text variable reads as 0, and so does an application variable that holds an object.
TValueKind GetVarInt(TFunctionCall& call)
{
    const TVariableItem* var = Find(call, call.Single());
    if (var && var->VarType == vkNumber)
        return call.Number(var->Value);
    // Only the global form hands an object on.
    if (var && var->VarType == vkObject && call.Code() == fnGetGlobalVarInt)
        return call.Object(var->ObjValue.Get());
    return call.Number(0);
}

// Without a text variable of that name the name itself comes back: asking for "score" when score
// holds a number gives "score". A name that is no text gives the empty text.
TValueKind GetVarStr(TFunctionCall& call)
{
    const TArgument name = call.Single();
    const TVariableItem* var = Find(call, name);
    return call.Text(var && var->VarType == vkText ? var->StValue : name.Text());
}

// The result 1 means that the variable was found, not that it changed: a value of an unfitting
// kind leaves it as it was.
TValueKind SetVar(TFunctionCall& call)
{
    if (call.Count() < 2)
        return call.Number(0);
    TVariableItem* var = Find(call, call.Arg(0));
    if (!var)
        return call.Number(0);
    const TArgument value = call.Arg(1);
    if (value.IsNumber() && var->VarType == vkNumber) {
        var->Value = value.Value;
    } else if (value.IsText() && var->VarType == vkText) {
        var->StValue = value.St;
    } else if (value.Kind == vkObject && (var->VarType == vkObject || var->VarType == vkNumber)) {
        // A number variable becomes an object variable here and stays one, so a number assigned
        // later no longer fits it.
        var->VarType = vkObject;
        var->ObjValue = value.Obj;
        var->Value = value.Obj ? call.Scene().ObjectIdentity(*value.Obj) : 0;
    } else {
        return call.Number(1);
    }
    // Set anew with each stored value, so a plain value clears an earlier mark. The unfitting case
    // returns before this, keeping the mark with the old value.
    var->Outside = call.ArgReadsOutside(1);
    return call.Number(1);
}

}  // namespace

// Each App and Global pair shares a handler and is told apart by IsApp; a code IsApp does not list
// works on the global variables.
void AddVariableFunctions(TFormulaFunctionTable& table)
{
    table.Add({fnAppVarExists, fnGlobalVarExists}, VarExists);
    table.Add({fnGetAppVarInt, fnGetGlobalVarInt}, GetVarInt);
    table.Add({fnGetAppVarStr, fnGetGlobalVarStr}, GetVarStr);
    table.Add({fnSetAppVar, fnSetGlobalVar}, SetVar);
}

}  // namespace kv
