#pragma once

#include "scene/object/object_ref.h"
#include "scene/object/value_kind.h"

#include <QString>

namespace kv {

// One script variable. A Number variable may hold an object too, and an
// Object variable keeps its object's identity number in Value. The object is
// held weakly: once the scene frees it the variable holds no object.
struct TVariableItem {
    QString Name;                 // with "$" in front
    TValueKind VarType = vkNone;  // 0, 2 Number, 3 String or 6 Object
    double Value = 0;
    QString StValue;
    TDGObjRef ObjValue;
    // The value came from outside the scene's own scripts (a file, a table,
    // the host): it is never run as script, nor is what is made from it.
    bool Outside = false;
    // Name folded (FoldedText) where the variable is declared, which
    // lookups compare with: a name in Vietnamese folds once, not at every
    // lookup.
    QString Folded = {};
};

}  // namespace kv
