#include "script/interpreter/run_holds.h"

#include "scene/object/dg_obj_base.h"
#include "script/macro/script_macro_list.h"

namespace kv {

void TRunHolds::Hold(TDGObjBase* obj, const TScriptMacroList& list)
{
    // A handle that answers obj was made from obj's own life record.
    if (Obj.Get() != obj)
        Obj = obj;
    list.HoldLife(ListLife);
}

}  // namespace kv
