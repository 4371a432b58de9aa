#pragma once

#include "scene/object/object_ref.h"

#include <memory>

namespace kv {

class TScriptMacroList;

// What a run holds of the object it runs for (THIS) and of its script: weak
// handles, through which it sees either go. Each new hold costs atomic
// operations, so a holder is kept from run to run (one a call depth, in the
// run state) and takes a hold again only for another object or script: a
// procedure called on every pass of a loop takes none.
struct TRunHolds {
    TDGObjRef Obj;
    std::weak_ptr<const int> ListLife;

    void Hold(TDGObjBase* obj, const TScriptMacroList& list);
};

}  // namespace kv
