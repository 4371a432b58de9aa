#include "script/interpreter/macro_execute.h"

#include "graphics/text/number_text.h"
#include "platform/ui_thread.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/macro_list.h"
#include "scene/object/scene_services.h"
#include "script/interpreter/event_variables.h"
#include "script/interpreter/macro_run.h"
#include "script/interpreter/run_state.h"
#include "script/interpreter/script_scene.h"
#include "script/macro/script_macro_engine.h"
#include "script/macro/script_macro_list.h"
#include "script/variables/variable_list.h"

namespace kv {
namespace {

TScriptScene* RunnableScene(TScriptMacroList& list)
{
    TScriptScene* scene = list.FParent ? list.FParent->RunningScene() : nullptr;
    return scene && scene->Playing() ? scene : nullptr;
}

// What an event that starts now is called in the log, should it be stopped;
// a run nested in another belongs to that one's event.
void NameEvent(TScriptRunState& state, TDGObjBase* obj, uint8_t style, const QString& name)
{
    if (state.Depth != 0)
        return;
    state.Event.Object = obj ? obj->ObjName() : QString();
    state.Event.Style = style;
    state.Event.Name = name;
}

}  // namespace

bool RunNested(TScriptScene& scene, TScriptMacroList& list, TDGObjBase* obj, const TVariableScopes& variables,
               bool inInit)
{
    Q_ASSERT(OnUiThread());
    // The outermost run keeps the state while it lasts, even when the scene
    // goes under it; a run nested in another leaves the keeping to that
    // one, which outlasts it.
    TScriptRunState& state = *scene.RunState();
    const std::shared_ptr<TScriptRunState> hold = state.Depth == 0 ? scene.RunState() : nullptr;
    if (state.Depth >= TScriptRunState::MaxDepth) {
        scene.CallsNestedTooDeep({});
        return false;
    }
    if (state.Depth == 0) {
        state.Event.Start = scene.ElapsedMs();
        state.Event.Passes = 0;
        state.Event.Stopped = false;
    } else if (state.Event.Stopped || !CountPass(scene, state)) {
        // Calls that fan out (a procedure calling itself twice) run no loop
        // but would still never end: each call counts against the budget.
        return false;
    }
    std::unique_ptr<TNestedRun>& nested = state.Runs[size_t(state.Depth)];
    if (!nested)
        nested = std::make_unique<TNestedRun>(scene);
    nested->Run.Start(list, obj, variables, inInit);
    ++state.Depth;
    // The caller's line is the one under way again once the call returns:
    // what its line logs next names that line.
    const int32_t callerLine = state.CurrentMacroLine;
    bool done = false;
    if (scene.Playing()) {
        nested->Stepper.Start(0, list.Count() - 1);
        done = nested->Stepper.Run() == TMacroStepper::Passed;
    }
    state.CurrentMacroLine = callerLine;
    --state.Depth;
    return done;
}

void ExecuteMacro(TScriptMacroList& list, TDGObjBase* obj, uint8_t style)
{
    TScriptScene* scene = RunnableScene(list);
    if (!scene || scene->Designing())
        return;
    const std::shared_ptr<TScriptRunState> state = scene->RunState();
    NameEvent(*state, obj, style, {});
    TVariableList vars;
    AddEventVariables(style, *scene, vars);
    RunNested(*scene, list, obj, scene->VariableScopes(&vars), style == msInit);
    if (state->SceneAlive)
        HandBackEventVariables(style, vars, scene->EventValues());
}

void ExecuteMacroCustom(TScriptMacroList& list, TDGObjBase* obj, TVariableList& vars, const QString& event)
{
    TScriptScene* scene = RunnableScene(list);
    if (!scene)
        return;
    NameEvent(*scene->RunState(), obj, msNone, event);
    RunNested(*scene, list, obj, scene->VariableScopes(&vars), false);
}

void ExecuteMacroText(TScriptScene& scene, TDGObjBase* obj, const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    TScriptMacroEngine engine(&scene);
    const std::unique_ptr<TScriptMacroList> list = engine.Parse(text, true);
    if (!list) {
        // The text runs as a script of its own, for obj in style 0.
        scene.MacroLog(MacroCompileFailure(MacroOwner(obj, msNone), engine.MacroErrorLine()));
        return;
    }
    list->Analyze(&scene, obj);
    ExecuteMacro(*list, obj, msNone);
}

void MacroLog(TScriptScene& scene, const QString& text, double number)
{
    const QString what = text.isEmpty() ? FloatToStrValue(number) : u'"' + text + u'"';
    scene.LogLine(QString::number(scene.RunState()->CurrentMacroLine) + QStringLiteral(": ") + what);
}

void MacroMessage(const QString&) {}

}  // namespace kv
