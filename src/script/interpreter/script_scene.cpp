/*
 * Keeps the runs that DoThread started and advances them cooperatively, and answers the
 * interpreter's questions about registers, variables and procedures. StartThread appends a run,
 * StepThreads gives each listed run one step and drops the ended ones, and EndThreads marks them
 * ended and empties the list. The run state is shared with those runs, so it can outlive the scene
 * and tell them that it went. Stopping an event also goes through that state.
 */
#include "script/interpreter/script_scene.h"

#include "platform/ui_thread.h"
#include "script/interpreter/macro_execute.h"
#include "script/interpreter/macro_thread.h"
#include "script/interpreter/procedure_call.h"
#include "script/interpreter/run_state.h"
#include "script/procedures/procedure_info.h"
#include "script/procedures/procedure_list.h"
#include "script/variables/variable_list.h"

#include <utility>

namespace kv {

TScriptScene::TScriptScene() : FRunState(std::make_shared<TScriptRunState>()) {}

// Runs still under way learn here that their scene is gone.
TScriptScene::~TScriptScene()
{
    // Cleared before the members go: a run still on the stack holds the state itself and reads
    // this flag before it touches the scene again.
    FRunState->SceneAlive = false;
    EndThreads();
}

void TScriptScene::StartThread(TScriptMacroList& body, TDGObjBase* obj, std::unique_ptr<TVariableList> locals,
                               const QString& name)
{
    if (FThreads.size() >= size_t(MaxThreads)) {
        if (!std::exchange(FThreadRefusalLogged, true))
            MacroLog(QStringLiteral("DoThread %1 refused: the scene runs %2 started procedures already")
                         .arg(name)
                         .arg(MaxThreads));
        return;
    }
    // A start that succeeds rearms the message, so the next refusal is logged again.
    FThreadRefusalLogged = false;
    FThreads.push_back(std::make_shared<TMacroThread>(*this, body, obj, std::move(locals), name));
}

void TScriptScene::StepThreads()
{
    Q_ASSERT(OnUiThread());
    if (FThreads.empty() || !Playing())
        return;
    // Held locally because a step may free the scene; after that no member may be read, and the
    // flag is checked through this pointer.
    const std::shared_ptr<TScriptRunState> state = FRunState;
    // A copy: runs started during these steps wait for the next call, and
    // each run lives until its step returns.
    const std::vector<std::shared_ptr<TMacroThread>> runs = FThreads;
    for (const std::shared_ptr<TMacroThread>& run : runs) {
        run->Step();
        if (!state->SceneAlive)
            return;
    }
    std::erase_if(FThreads, [](const std::shared_ptr<TMacroThread>& run) { return run->Ended(); });
}

void TScriptScene::EndThreads()
{
    // Marked before the list is cleared: StepThreads may still hold a run in its copy, and
    // clearing alone would let it step on.
    for (const std::shared_ptr<TMacroThread>& run : FThreads)
        run->End();
    FThreads.clear();
}

double TScriptScene::SceneNumber(TPropertyNumber number)
{
    switch (number) {
    case pnValue1:
    case pnValue2:
    // The subtraction needs the three enumerators to be consecutive: pnValue3 then reads element
    // 2.
    case pnValue3: return GlobalValue[size_t(number - pnValue1)];
    default: return SceneStateNumber(number);
    }
}

void TScriptScene::MacroLog(const QString& text)
{
    kv::MacroLog(*this, text, 0);
}

void TScriptScene::StopEvent(const QString& why)
{
    TScriptRunState::TEvent& event = FRunState->Event;
    // The first reason wins; later stops of the same event log nothing.
    if (event.Stopped)
        return;
    event.Stopped = true;
    // An event without a name goes by its style number.
    const QString name = event.Name.isEmpty() ? QString::number(event.Style) : event.Name;
    MacroLog(QStringLiteral("%1: scene '%2', object '%3', event %4").arg(why, SceneName(), event.Object, name));
}

void TScriptScene::CallsNestedTooDeep(const QString& name)
{
    const QString why = QStringLiteral("Calls nested too deep");
    StopEvent(name.isEmpty() ? why : why + QStringLiteral(": ") + name);
}

TProcedureInfo* TScriptScene::GetFunc(QStringView name)
{
    return ProcList().GetFunc(name);
}

TVariableScopes TScriptScene::VariableScopes(TVariableList* locals)
{
    return {locals, &GlobalVarList(), AppVarList()};
}

TValueKind TScriptScene::FunctionReturnKind(const TProcedureInfo& function)
{
    return function.piReturnType;
}

void TScriptScene::DoProcedure(TProcedureInfo& function, TDGObjBase* object, TVariableList* vars,
                               const TToken& call)
{
    kv::DoProcedure(*this, function, TProccessInfo(*this, object, vars), &call);
}

}  // namespace kv
