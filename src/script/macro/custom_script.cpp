#include "script/macro/custom_script.h"

#include "scene/object/dg_obj_base.h"
#include "scene/object/scene_services.h"
#include "script/macro/script_macro_list.h"

namespace kv {

void RunCustomScript(TDGObjBase& obj, TMacroList* macro, TVariableList& vars, const QString& event)
{
    // The variables need the interpreter's own runs; the program's scripts all are.
    auto* script = dynamic_cast<TScriptMacroList*>(macro);
    if (!script || !obj.Parent() || obj.Parent()->Designing())
        return;
    script->ExecuteCustom(&obj, vars, event);
}

}  // namespace kv
