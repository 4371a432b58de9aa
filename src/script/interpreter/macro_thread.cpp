#include "script/interpreter/macro_thread.h"

#include "scene/object/dg_obj_base.h"
#include "script/interpreter/run_state.h"
#include "script/interpreter/script_scene.h"
#include "script/macro/script_macro_list.h"
#include "script/variables/variable_list.h"

#include <utility>

namespace kv {

TMacroThread::TMacroThread(TScriptScene& scene, TScriptMacroList& body, TDGObjBase* obj,
                           std::unique_ptr<TVariableList> locals, const QString& name)
    : FState(scene.RunState()), FVars(std::move(locals)), FName(QStringLiteral("DoThread ") + name),
      FRun(scene, FHolds), FStepper(FRun)
{
    FRun.Start(body, obj, scene.VariableScopes(FVars.get()), false);
    FRun.Threaded = true;
    FStepper.Start(0, body.Count() - 1);
}

TMacroThread::~TMacroThread() = default;

bool TMacroThread::Step()
{
    if (FEnded || FBusy)
        return !FEnded;
    TScriptRunState& state = *FRun.State;
    if (!state.SceneAlive) {
        FEnded = true;
        return false;
    }
    // Nested as deep as calls may go: the step waits for a shallower moment.
    if (state.Depth >= TScriptRunState::MaxDepth)
        return true;
    // A step is an event of its own: it gets a fresh budget and leaves the
    // budget of whatever event it is stepped inside as it found it.
    TDGObjBase* obj = FRun.Obj();
    const TScriptRunState::TEvent outer = std::exchange(
        state.Event,
        TScriptRunState::TEvent{FRun.Scene.ElapsedMs(), obj ? obj->ObjName() : QString(), 0, FName, 0, false});
    const int32_t outerLine = state.CurrentMacroLine;
    ++state.Depth;
    FBusy = true;
    // Alive first: the body may have gone while the run waited for its step.
    const bool running = FRun.Alive() && FStepper.Step() == TMacroStepper::Running;
    FBusy = false;
    --state.Depth;
    state.Event = outer;
    state.CurrentMacroLine = outerLine;
    if (!running)
        FEnded = true;
    return !FEnded;
}

}  // namespace kv
