#include "script/interpreter/macro_run.h"

#include "platform/rounding.h"
#include "scene/object/dg_obj_base.h"
#include "script/interpreter/line_command.h"
#include "script/interpreter/line_evaluate.h"
#include "script/interpreter/procedure_call.h"
#include "script/interpreter/run_state.h"
#include "script/interpreter/script_scene.h"
#include "script/macro/macro_commands.h"
#include "script/macro/macro_item.h"
#include "script/macro/script_macro_list.h"
#include "script/variables/variable_list.h"

#include <array>

namespace kv {
namespace {

constexpr int MaxBlockLevels = 20;

// The block state of one run. Levels are 1-based; level 0 is never used.
struct TBlockState {
    int Line = 0;
    int IfDepth = 0, WhileDepth = 0, RepeatDepth = 0;
    std::array<bool, MaxBlockLevels + 1> IfCondition{}, IfElse{}, WhileCondition{};
    std::array<int, MaxBlockLevels + 1> WhileLine{}, RepeatLine{};
    bool Active = true, IfActive = true, ElseAllowed = false, WhileActive = true;
};

TMacroItem& Line(TMacroRun& run, int index)
{
    return *run.List.List[size_t(index)];
}

// The line that closes the block opened at `open`, counting nested blocks of
// the same kind; -1 when the script ends first.
int MatchingLine(TMacroRun& run, int open, uint16_t opener, uint16_t closer)
{
    int count = 0;
    for (int i = open; i < run.List.Count(); ++i) {
        const uint16_t command = Line(run, i).Command;
        if (command == opener)
            ++count;
        else if (command == closer && --count == 0)
            return i;
    }
    return -1;
}

// A body between two lines as a run of its own; an empty body passes.
bool RunBody(TMacroRun& run, int first, int last)
{
    return first > last || RunMacroLines(run, first, last);
}

bool RunFor(TMacroRun& run, TBlockState& b)
{
    TMacroItem& item = Line(run, b.Line);
    TVariableItem* var = run.Vars.GetVar(item.Name);
    if (!var)
        var = run.Vars.AddVar(item.Name.startsWith(u'$') ? item.Name : u'$' + item.Name, vkNumber);
    Evaluate(item, run);
    const int32_t from = RoundHalfEven(item.IPara1), limit = RoundHalfEven(item.IPara2);
    const int end = MatchingLine(run, b.Line, mcFor, mcEndFor);
    if (end < 0) {
        b.Line = run.List.Count() - 1;
        return true;
    }
    const int64_t step = from < limit ? 1 : -1;
    for (int64_t v = from;; v += step) {
        var->Value = double(v);
        if (!RunBody(run, b.Line + 1, end - 1) || !run.Alive() || !CountPass(run))
            return false;
        if (v == limit)
            break;
    }
    b.Line = end;
    return true;
}

bool RunSelect(TMacroRun& run, TBlockState& b, TDGObjBase* target)
{
    TMacroItem& select = Line(run, b.Line);
    const QString key = u',' + QString::number(GetSelectValue(select, run, target)) + u',';
    int count = 0, pending = -1;
    bool done = false;
    int i = b.Line + 1;
    const auto runPending = [&](int before) {
        const bool ok = pending < 0 || done || RunBody(run, pending, before - 1);
        done = done || pending >= 0;
        return ok && run.Alive();
    };
    for (; i < run.List.Count(); ++i) {
        TMacroItem& item = Line(run, i);
        run.State->CurrentMacroLine = item.LineIndex;
        if (item.Command == mcSelect) {
            ++count;
        } else if (item.Command == mcCase && count == 0 && !done) {
            if (pending >= 0) {
                if (!runPending(i))
                    return false;
            } else {
                Evaluate(item, run);
                if ((u',' + item.Parameter1 + u',').contains(key))
                    pending = i + 1;
            }
        } else if (item.Command == mcCaseElse && count == 0) {
            if (!runPending(i))
                return false;
            if (pending < 0 && !done)
                pending = i + 1;
        } else if (item.Command == mcEndSelect && --count < 0) {
            break;
        }
    }
    // Without its EndSelect the pending body runs to the end of the script.
    if (!runPending(i))
        return false;
    b.Line = qMin(i, run.List.Count() - 1);
    return true;
}

void RunIf(TMacroRun& run, TBlockState& b)
{
    const int d = ++b.IfDepth;
    if (b.Active) {
        TMacroItem& item = Line(run, b.Line);
        const bool c = ConditionHolds(item, EvaluateFirst(item, run));
        b.IfCondition[size_t(d)] = c;
        b.IfElse[size_t(d)] = !c;
        b.IfActive = c;
        b.ElseAllowed = !c;
        b.Active = c && b.WhileActive;
    } else {
        b.IfCondition[size_t(d)] = false;
        b.IfElse[size_t(d)] = false;
        b.ElseAllowed = false;
    }
}

void RunElse(TBlockState& b)
{
    const size_t d = size_t(b.IfDepth);
    if (b.ElseAllowed) {
        if (d > 0)
            b.IfCondition[d] = true;
        b.IfActive = true;
        b.Active = b.WhileActive;
    } else {
        b.Active = false;
        if (d > 0)
            b.IfCondition[d] = false;
    }
}

void RunEndIf(TBlockState& b)
{
    if (b.IfDepth > 0)
        --b.IfDepth;
    const size_t d = size_t(b.IfDepth);
    b.IfActive = d == 0 || b.IfCondition[d];
    b.ElseAllowed = d > 0 && b.IfElse[d];
    b.Active = b.IfActive && b.WhileActive;
}

void RunWhile(TMacroRun& run, TBlockState& b)
{
    const int d = ++b.WhileDepth;
    b.WhileLine[size_t(d)] = b.Line;
    if (b.Active) {
        TMacroItem& item = Line(run, b.Line);
        const bool c = ConditionHolds(item, Evaluate(item, run).Kind1);
        b.WhileCondition[size_t(d)] = c;
        b.WhileActive = c;
        b.Active = b.IfActive && c;
    } else {
        b.WhileCondition[size_t(d)] = false;
    }
}

// False when the loop went back once too often for the event's budget.
bool RunEndWhile(TMacroRun& run, TBlockState& b)
{
    if (b.WhileDepth == 0)
        return true;
    if (b.WhileActive && b.Active) {
        b.Line = b.WhileLine[size_t(b.WhileDepth)] - 1;
        --b.WhileDepth;
        return CountPass(run);
    }
    const size_t d = size_t(--b.WhileDepth);
    b.WhileActive = d == 0 || b.WhileCondition[d];
    b.Active = b.IfActive && b.WhileActive;
    return true;
}

bool RunUntil(TMacroRun& run, TBlockState& b)
{
    TMacroItem& item = Line(run, b.Line);
    Evaluate(item, run);
    if (b.RepeatDepth == 0)
        return false;
    if (item.IPara1 == 0) {
        b.Line = b.RepeatLine[size_t(b.RepeatDepth)];
        return CountPass(run);
    }
    --b.RepeatDepth;
    return true;
}

// One line; false when it ends the run.
bool Dispatch(TMacroRun& run, TBlockState& b)
{
    TMacroItem& item = Line(run, b.Line);
    switch (item.Command) {
    case mcComment: return true;
    case mcIf:
        // Deeper levels than the state holds end the run rather than guess.
        if (b.IfDepth >= MaxBlockLevels)
            return false;
        RunIf(run, b);
        return true;
    case mcElse: RunElse(b); return true;
    case mcEndIf: RunEndIf(b); return true;
    case mcWhile:
        if (b.WhileDepth >= MaxBlockLevels)
            return false;
        RunWhile(run, b);
        return true;
    case mcEndWhile: return RunEndWhile(run, b);
    case mcVar: case mcGlobal: case mcAppVar: return Declare(item, run);
    default: break;
    }
    if (!b.Active)
        return true;
    switch (item.Command) {
    case mcRepeat:
        if (b.RepeatDepth >= MaxBlockLevels)
            return false;
        b.RepeatLine[size_t(++b.RepeatDepth)] = b.Line;
        return true;
    case mcUntil: return RunUntil(run, b);
    case mcFor: return RunFor(run, b);
    case mcSelect: return RunSelect(run, b, Evaluate(item, run).Obj);
    case mcBreak: return false;
    case mcDo: CallProcedure(item, run); return true;
    case mcDoThread: return true;
    case mcProcessLoop:
        run.Scene.ProcessLoop();
        // The frame step let the scene move on: the event's budget starts again.
        if (run.State->SceneAlive)
            run.State->EventStart = run.Scene.ElapsedMs();
        return true;
    default:
        ExecuteCommand(item, run, Evaluate(item, run).Obj);
        return true;
    }
}

}  // namespace

TMacroRun::TMacroRun(TScriptScene& scene, TScriptMacroList& list, TDGObjBase* obj, TVariableList& vars, bool inInit)
    : Scene(scene), List(list), Vars(vars), InInit(inInit), State(scene.RunState()), FObj(obj),
      FListLife(list.Life())
{
}

bool TMacroRun::Alive() const
{
    return State->SceneAlive && !State->Stopped && !FListLife.expired();
}

bool CountPass(TScriptScene& scene, TScriptRunState& state)
{
    // Reading the clock on every pass would cost more than a short loop body.
    if (++state.Passes % 256 != 0)
        return true;
    const int64_t spent = scene.ElapsedMs() - state.EventStart;
    if (spent <= TScriptRunState::MaxEventMs)
        return true;
    state.Stopped = true;
    scene.MacroLog(QStringLiteral("Script stopped after %1 ms without a frame: scene \"%2\", object \"%3\", event %4")
                           .arg(spent)
                           .arg(scene.SceneName(), state.EventObject)
                           .arg(state.EventStyle));
    return false;
}

bool RunMacroLines(TMacroRun& run, int first, int last)
{
    if (!run.Scene.Playing())
        return false;
    TBlockState b;
    b.Line = first;
    for (;;) {
        if (b.Line >= run.List.Count() || b.Line < 0)
            return false;
        run.State->CurrentMacroLine = Line(run, b.Line).LineIndex;
        if (!Dispatch(run, b) || !run.Alive())
            return false;
        if (++b.Line > last)
            return true;
    }
}

}  // namespace kv
