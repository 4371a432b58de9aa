#pragma once

#include "scene/object/object_ref.h"

#include <memory>

namespace kv {

class TScriptMacroList;
class TScriptScene;
class TVariableList;
struct TScriptRunState;

// One run of a script: the scene, the script, the object whose script it is
// (THIS) and the run's locals. For and Case bodies are runs of the same
// context with a block state of their own. The object is held weakly: a
// frame step inside the run may free it, and THIS then names nothing.
struct TMacroRun {
    TMacroRun(TScriptScene& scene, TScriptMacroList& list, TDGObjBase* obj, TVariableList& vars, bool inInit);

    // The scene and the script still live and the event was not stopped;
    // checked after every line, since a line can run other scripts.
    bool Alive() const;
    TDGObjBase* Obj() const { return FObj.Get(); }

    TScriptScene& Scene;
    TScriptMacroList& List;
    TVariableList& Vars;
    // The scene's OnInit script runs: only there Global declares.
    const bool InInit;
    const std::shared_ptr<TScriptRunState> State;

private:
    TDGObjRef FObj;
    std::weak_ptr<const int> FListLife;
};

// Runs lines first..last of the run's script. True when the run passed the
// last line; false when it was ended (Break, a Global outside OnInit, an
// Until without Repeat, a body that ended, the budget) or the script ran out
// before the last line.
bool RunMacroLines(TMacroRun& run, int first, int last);

// Counts a loop pass or a nested call against the event's time budget;
// false, with the stop logged once, when the budget ran out.
bool CountPass(TScriptScene& scene, TScriptRunState& state);
inline bool CountPass(TMacroRun& run)
{
    return CountPass(run.Scene, *run.State);
}

}  // namespace kv
