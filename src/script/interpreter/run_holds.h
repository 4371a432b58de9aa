#pragma once

#include "scene/object/object_ref.h"
#include "script/macro/script_macro_list.h"

#include <memory>

namespace kv {

// What a run holds of the object it runs for (THIS) and of its script: weak
// handles, through which it sees either go. Each new hold costs atomic
// operations, so a holder is kept from run to run (one a call depth, in the
// run state) and takes a hold again only for another object or script: a
// procedure called on every pass of a loop takes none.
struct TRunHolds {
    TDGObjRef Obj;
    std::weak_ptr<const int> ListLife;

    void Hold(TDGObjBase* obj, const TScriptMacroList& list)
    {
        // A handle that answers obj was made from obj's own life record.
        if (Obj.Get() != obj)
            HoldObj(obj);
        list.HoldLife(ListLife);
    }

private:
    void HoldObj(TDGObjBase* obj);
};

}  // namespace kv
