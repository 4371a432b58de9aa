#include "script/interpreter/procedure_call.h"

#include "scene/object/dg_obj_base.h"
#include "script/formula/formula.h"
#include "script/functions/outside_text.h"
#include "script/interpreter/macro_execute.h"
#include "script/interpreter/macro_run.h"
#include "script/interpreter/run_state.h"
#include "script/interpreter/script_scene.h"
#include "script/macro/macro_commands.h"
#include "script/macro/macro_item.h"
#include "script/macro/script_macro_list.h"
#include "script/procedures/procedure_info.h"
#include "script/variables/variable_list.h"

namespace kv {
namespace {

void BindParameter(TVariableItem& param, TScriptScene& scene, const TProccessInfo& info, const TToken& argument)
{
    double value = 0;
    QString st;
    TDGObjBase* object = nullptr;
    // An argument holder is a group: its own fold, as the token's general
    // path would reach it with the same fresh outputs.
    const TFormula* group = argument.ttkType == ttNumber ? argument.ttkChildExpr.get() : nullptr;
    const TValueKind kind =
        group ? group->GetValue(info, value, st, object) : argument.GetValue(info, value, st, object);
    const bool number = param.VarType == vkNumber;
    // A number parameter holds no text, so it cannot carry outside text.
    param.Outside = !number && ReadsOutsideText(argument.ttkChildExpr.get(), info);
    switch (kind) {
    case vkNumber:
        if (number)
            param.Value = value;
        else
            param.StValue = st;
        break;
    case vkText:
        if (!number)
            param.StValue = st;
        break;
    case vkObject:
        if (number) {
            param.VarType = vkObject;
            param.ObjValue = object;
            param.Value = object ? scene.ObjectIdentity(*object) : 0;
        }
        break;
    default: break;
    }
}

// The parameters in locals (made from the procedure's by StartAs) bound to
// the arguments of call in the caller's context; false when an argument's
// function freed the body, alive in bodyLife (the scene was emptied
// meanwhile). Without a body the arguments are still evaluated. In line in
// its one caller, as every call binds.
[[gnu::always_inline]] inline bool BindParameters(TVariableList& locals, TScriptScene& scene, bool hasBody,
                                                  const std::weak_ptr<const int>& bodyLife,
                                                  const TProccessInfo& caller, const TToken* call)
{
    const TFormula* arguments = call ? call->ttkChildExpr.get() : nullptr;
    if (!arguments)
        return true;
    for (int i = 0; i < locals.Count(); ++i) {
        if (const TToken* argument = arguments->Items(i)) {
            BindParameter(*locals.GetItem(i), scene, caller, *argument);
            if (hasBody && bodyLife.expired())
                return false;
        }
    }
    return true;
}

// DoProcedure, in line in the Do line's call as well.
[[gnu::always_inline]] inline void RunProcedure(TScriptScene& scene, TProcedureInfo& proc,
                                                const TProccessInfo& caller, const TToken* call)
{
    // The locals live in the scene's run state: a run under way keeps it
    // while the call lasts, even when the scene goes; outside every run the
    // call keeps it itself.
    TScriptRunState& state = *scene.RunState();
    const std::shared_ptr<TScriptRunState> hold = state.Depth == 0 ? scene.RunState() : nullptr;
    TCallFrame& frame = state.CallLocals.Take(proc.piParams);
    TScriptMacroList* body = proc.piMacro.get();
    if (body)
        body->HoldLife(frame.BodyLife);
    else
        frame.BodyLife.reset();
    if (BindParameters(frame.Locals, scene, body != nullptr, frame.BodyLife, caller, call) && body) {
        body->FParent = &scene;
        const TVariableScopes variables{&frame.Locals, caller.Variables.Globals, caller.Variables.App};
        RunNested(scene, *body, caller.AniObj, variables, false);
    }
    state.CallLocals.Give();
}

}  // namespace

void DoProcedure(TScriptScene& scene, TProcedureInfo& proc, const TProccessInfo& caller, const TToken* call)
{
    RunProcedure(scene, proc, caller, call);
}

void CallProcedure(TMacroItem& item, TMacroRun& run)
{
    if (!item.FProc)
        return;
    TUserFunctionResultList& frames = run.Scene.UserFunctionResultList();
    if (!frames.Push(item.FProc->piReturnType)) {
        run.Scene.CallsNestedTooDeep(item.Name);
        return;
    }
    const TToken* call = item.Formula1 ? item.Formula1->Items(0) : nullptr;
    RunProcedure(run.Scene, *item.FProc, run.Info(), call);
    // A frame step inside the call may have freed the scene with its frames.
    if (run.State->SceneAlive)
        frames.Pop();
}

void CallProcedureThread(TMacroItem& item, TMacroRun& run)
{
    if (!item.FProc)
        return;
    auto locals = std::make_unique<TVariableList>();
    locals->StartAs(item.FProc->piParams);
    const TToken* call = item.Formula1 ? item.Formula1->Items(0) : nullptr;
    TScriptMacroList* body = item.FProc->piMacro.get();
    const std::weak_ptr<const int> bodyLife = body ? body->Life() : std::weak_ptr<const int>();
    if (!BindParameters(*locals, run.Scene, body != nullptr, bodyLife, run.Info(), call) || !body || !run.Alive())
        return;
    body->FParent = &run.Scene;
    run.Scene.StartThread(*body, run.Obj(), std::move(locals), item.FProc->piName);
}

bool Declare(TMacroItem& item, TMacroRun& run)
{
    const QString name = item.Name.trimmed();
    if (name.isEmpty())
        return true;
    const QString stored = name.startsWith(u'$') ? name : u'$' + name;
    const TValueKind kind = VarKindOfName(item.Parameter1);
    switch (item.Command) {
    case mcVar: run.Vars().AddVar(stored, kind); return true;
    case mcGlobal:
        if (!run.InInit) {
            MacroMessage(QStringLiteral("Only declare global variables in OnInit event!"));
            return false;
        }
        run.Scene.GlobalVarList().AddVar(stored, kind);
        return true;
    default:
        if (TVariableList* app = run.Scene.AppVarList(); app && !app->GetVar(stored))
            app->AddVar(stored, kind);
        return true;
    }
}

}  // namespace kv
