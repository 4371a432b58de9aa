#pragma once

#include "script/formula/formula_host.h"

namespace kv {

class TProcedureList;
class TScriptScene;

// What compiled scripts need of the scene they are bound to, beyond what
// their formulas need: its procedure library and its debugging switch. The
// scene side of the script layer fills it; lines hold it as their scene.
class TMacroScene : public TFormulaHost {
public:
    // The scene's procedures and functions.
    virtual TProcedureList& ProcList() = 0;
    // Log lines act only while the scene is debugged.
    virtual bool Debugging() const = 0;
    // The scene that runs the scripts bound to it; null for one that only
    // compiles them.
    virtual TScriptScene* RunningScene() { return nullptr; }
};

}  // namespace kv
