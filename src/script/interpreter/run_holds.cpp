/*
 * Points the weak handle at the new object when Hold finds another.
 */
#include "script/interpreter/run_holds.h"

#include "scene/object/dg_obj_base.h"

namespace kv {

void TRunHolds::HoldObj(TDGObjBase* obj)
{
    Obj = obj;
}

}  // namespace kv
