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

namespace kv {
namespace {

TMacroItem& Line(TMacroRun& run, int index)
{
    return *run.List().List[size_t(index)];
}

// The line that closes the block opened at `open`, counting nested blocks of
// the same kind; -1 when the script ends first.
int MatchingLine(TMacroRun& run, int open, uint16_t opener, uint16_t closer)
{
    int count = 0;
    for (int i = open; i < run.List().Count(); ++i) {
        const uint16_t command = Line(run, i).Command;
        if (command == opener)
            ++count;
        else if (command == closer && --count == 0)
            return i;
    }
    return -1;
}

// An If inside a block that runs: false, with nothing changed, when a
// function in the condition ended the run (it may have freed this script).
bool RunIf(TMacroRun& run, TBlockState& b)
{
    TMacroItem& item = Line(run, b.Line);
    TValueKind kind;
    if (!EvaluateFirst(item, run, kind))
        return false;
    const bool c = ConditionHolds(item, kind);
    const size_t d = size_t(++b.IfDepth);
    b.IfCondition[d] = c;
    b.IfElse[d] = !c;
    b.IfActive = c;
    b.ElseAllowed = !c;
    b.Active = c && b.WhileActive;
    return true;
}

// An If inside a block that does not run: neither it nor its Else runs.
void SkipIf(TBlockState& b)
{
    const size_t d = size_t(++b.IfDepth);
    b.IfCondition[d] = false;
    b.IfElse[d] = false;
    b.ElseAllowed = false;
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
    b.Lines().While[size_t(d)] = b.Line;
    if (b.Active) {
        TMacroItem& item = Line(run, b.Line);
        const TValueKind kind = Evaluate(item, run).Kind1;
        if (!run.Alive())
            return;
        const bool c = ConditionHolds(item, kind);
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
        b.Line = b.Lines().While[size_t(b.WhileDepth)] - 1;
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
    if (!run.Alive() || b.RepeatDepth == 0)
        return false;
    if (item.IPara1 == 0) {
        b.Line = b.Lines().Repeat[size_t(b.RepeatDepth)];
        return CountPass(run);
    }
    --b.RepeatDepth;
    return true;
}

}  // namespace

enum class TMacroStepper::TNext : uint8_t {
    Advance,  // the frame goes on to its next line
    // The same, after a line that ran no script once it found the run
    // alive, or none at all (a line starts only in a run that lives): the
    // run need not be asked again.
    AdvanceAlive,
    Hold,  // a body was pushed: the frame waits for it
    End,   // the run ends early
};

TMacroStepper::TMacroStepper(TMacroRun& run) : FRun(run) {}

TMacroStepper::~TMacroStepper() = default;

TMacroStepper::TStep TMacroStepper::Finish(bool passed)
{
    // One by one: the array's clear goes through its general resize, which
    // costs more than a call's single frame.
    while (!FFrames.empty())
        FFrames.pop_back();
    FResult = passed ? Passed : Ended;
    return FResult;
}

// In line in Step and Run: a run of short lines costs less without a call
// for each.
[[gnu::always_inline]] inline TMacroStepper::TStep TMacroStepper::StepLine()
{
    if (FFrames.empty())
        return FResult;
    TBlockState& b = FFrames.back().b;
    if (uint32_t(b.Line) >= uint32_t(FCount))
        return Finish(false);
    TMacroItem& item = *FLines[b.Line];
    FRun.State->CurrentMacroLine = item.LineIndex;
    const TNext next = Dispatch(item, b);
    if (next != TNext::AdvanceAlive) {
        if (next == TNext::End || !FRun.Alive())
            return Finish(false);
        if (next == TNext::Hold)
            return Running;
    }
    return Advance();
}

// The innermost frame goes on by a line; a body that passed its last line
// hands back to the For or Select that runs it, which may push the next
// body, finish and go on itself, or end the run. In line in StepLine, its
// one caller, as is Dispatch: a short line costs less than the calls.
[[gnu::always_inline]] inline TMacroStepper::TStep TMacroStepper::Advance()
{
    for (;;) {
        TRunFrame& f = FFrames.back();
        if (++f.b.Line <= f.Last)
            return Running;
        TNext next;
        if (FFrames.size() > 1 && FFrames[FFrames.size() - 2].Open == mcFor) {
            // The next pass asks first whether the run lives, and runs no
            // script before its first line.
            next = NextPassInFrame(FFrames.size() - 2);
            if (next == TNext::End)
                return Finish(false);
            if (next == TNext::Hold)
                return Running;
            continue;
        }
        FFrames.pop_back();
        if (FFrames.empty())
            return Finish(true);
        // The frame's Select goes on scanning after the body that ran.
        if (!FRun.Alive())
            return Finish(false);
        next = ScanSelect(FFrames.size() - 1);
        if (!FRun.Alive())
            return Finish(false);
        if (next == TNext::End)
            return Finish(false);
        if (next == TNext::Hold)
            return Running;
    }
}

// A body as a frame of its own; an empty body passes at once.
TMacroStepper::TNext TMacroStepper::PushBody(int first, int last)
{
    if (first > last)
        return TNext::Advance;
    if (!FRun.Scene.Playing())
        return TNext::End;
    TRunFrame& body = FFrames.emplace_back();
    body.b.Line = first;
    body.Last = last;
    return TNext::Hold;
}

TMacroStepper::TNext TMacroStepper::StartFor()
{
    TRunFrame& f = FFrames.back();
    TMacroItem& item = Line(FRun, f.b.Line);
    TVariableItem* var = FRun.Vars().GetVar(item.Name);
    if (!var)
        var = FRun.Vars().AddVar(item.Name.startsWith(u'$') ? item.Name : u'$' + item.Name, vkNumber);
    Evaluate(item, FRun);
    if (!FRun.Alive())
        return TNext::End;
    const int32_t from = RoundHalfEven(item.IPara1), limit = RoundHalfEven(item.IPara2);
    const int end = MatchingLine(FRun, f.b.Line, mcFor, mcEndFor);
    if (end < 0) {
        f.b.Line = FRun.List().Count() - 1;
        return TNext::Advance;
    }
    f.Open = mcFor;
    f.ForVar = var;
    f.ForValue = from;
    f.ForStep = from < limit ? 1 : -1;
    f.ForLimit = limit;
    f.ForEnd = end;
    return NextForPass(FFrames.size() - 1, false);
}

// The next pass of the For of frame index, after the one that just ended
// when passEnded; past the last pass the frame goes on after the EndFor.
TMacroStepper::TNext TMacroStepper::NextForPass(size_t index, bool passEnded)
{
    for (;;) {
        TRunFrame& f = FFrames[index];
        if (passEnded) {
            if (!FRun.Alive() || !CountPass(FRun))
                return TNext::End;
            if (f.ForValue == f.ForLimit) {
                f.Open = mcComment;
                f.b.Line = f.ForEnd;
                return TNext::Advance;
            }
            f.ForValue += f.ForStep;
        }
        f.ForVar->Value = double(f.ForValue);
        passEnded = true;
        const TNext next = PushBody(f.b.Line + 1, f.ForEnd - 1);
        if (next != TNext::Advance)
            return next;
    }
}

// The pass of the For of frame index that ended in the frame above it: the
// next pass runs in that same frame, started afresh; past the last pass the
// frame goes and the For's goes on after the EndFor.
TMacroStepper::TNext TMacroStepper::NextPassInFrame(size_t index)
{
    TRunFrame& f = FFrames[index];
    if (!FRun.Alive() || !CountPass(FRun))
        return TNext::End;
    if (f.ForValue == f.ForLimit) {
        FFrames.pop_back();
        f.Open = mcComment;
        f.b.Line = f.ForEnd;
        return TNext::Advance;
    }
    f.ForValue += f.ForStep;
    f.ForVar->Value = double(f.ForValue);
    if (!FRun.Scene.Playing())
        return TNext::End;
    FFrames.back().b.Restart(f.b.Line + 1);
    return TNext::Hold;
}

TMacroStepper::TNext TMacroStepper::StartSelect()
{
    TRunFrame& f = FFrames.back();
    TMacroItem& select = Line(FRun, f.b.Line);
    const TLineTarget target = Evaluate(select, FRun);
    if (!FRun.Alive())
        return TNext::End;
    f.SelectKey = u',' + QString::number(GetSelectValue(select, FRun, target.Obj.Get())) + u',';
    f.Open = mcSelect;
    f.SelectCount = 0;
    f.SelectScan = f.b.Line + 1;
    f.SelectPending = -1;
    f.SelectEnd = -1;
    f.SelectDone = false;
    return ScanSelect(FFrames.size() - 1);
}

// The body that a Case or CaseElse opened, up to the line before `before`,
// unless one ran already.
TMacroStepper::TNext TMacroStepper::RunPendingCase(size_t index, int before)
{
    TRunFrame& f = FFrames[index];
    if (f.SelectPending < 0 || f.SelectDone)
        return TNext::Advance;
    f.SelectDone = true;
    return PushBody(f.SelectPending, before - 1);
}

// Goes on scanning the Select of frame index from where it stood: Case lines
// are tried until one matches, the matched body runs when the next Case,
// CaseElse or the closing EndSelect is met, nested Selects are passed over.
TMacroStepper::TNext TMacroStepper::ScanSelect(size_t index)
{
    const int count = FRun.List().Count();
    for (;;) {
        TRunFrame& f = FFrames[index];
        if (f.SelectEnd >= 0) {
            f.Open = mcComment;
            f.b.Line = qMin(f.SelectEnd, count - 1);
            return TNext::Advance;
        }
        const int at = f.SelectScan++;
        TNext next = TNext::Advance;
        if (at >= count) {
            // Without its EndSelect the pending body runs to the end of the script.
            f.SelectEnd = at;
            next = RunPendingCase(index, at);
        } else {
            TMacroItem& item = Line(FRun, at);
            FRun.State->CurrentMacroLine = item.LineIndex;
            if (item.Command == mcSelect) {
                ++f.SelectCount;
            } else if (item.Command == mcCase && f.SelectCount == 0 && !f.SelectDone) {
                if (f.SelectPending >= 0) {
                    next = RunPendingCase(index, at);
                } else {
                    Evaluate(item, FRun);
                    if (!FRun.Alive())
                        return TNext::End;
                    if ((u',' + item.Parameter1 + u',').contains(f.SelectKey))
                        f.SelectPending = at + 1;
                }
            } else if (item.Command == mcCaseElse && f.SelectCount == 0) {
                if (f.SelectPending >= 0)
                    next = RunPendingCase(index, at);
                else if (!f.SelectDone)
                    f.SelectPending = at + 1;
            } else if (item.Command == mcEndSelect && --f.SelectCount < 0) {
                f.SelectEnd = at;
                next = RunPendingCase(index, at);
            }
        }
        if (next != TNext::Advance)
            return next;
    }
}

// Deeper levels than the block state holds end the run rather than guess.
TMacroStepper::TNext TMacroStepper::TooDeep(QStringView block)
{
    FRun.Scene.MacroLog(
        QStringLiteral("%1 nested deeper than %2 levels: the script ends").arg(block).arg(MaxBlockLevels));
    return TNext::End;
}

// One line of the innermost frame: item, its current line, in block state b.
[[gnu::always_inline]] inline TMacroStepper::TNext TMacroStepper::Dispatch(TMacroItem& item, TBlockState& b)
{
    // A Set into a plain variable, most lines of most loops, before the switches.
    if (item.Command == mcSet && b.Active && item.Fnc0 == FncPlainVariable && !item.Formula2)
        return SetPlainVariable(item, FRun) ? TNext::AdvanceAlive : TNext::End;
    const auto go = [](bool on) { return on ? TNext::Advance : TNext::End; };
    switch (item.Command) {
    case mcComment: return TNext::AdvanceAlive;
    case mcIf:
        if (b.IfDepth >= MaxBlockLevels)
            return TooDeep(u"If");
        if (!b.Active) {
            SkipIf(b);
            return TNext::AdvanceAlive;
        }
        return RunIf(FRun, b) ? TNext::AdvanceAlive : TNext::End;
    case mcElse: RunElse(b); return TNext::AdvanceAlive;
    case mcEndIf: RunEndIf(b); return TNext::AdvanceAlive;
    case mcWhile:
        if (b.WhileDepth >= MaxBlockLevels)
            return TooDeep(u"While");
        RunWhile(FRun, b);
        return TNext::Advance;
    case mcEndWhile: return go(RunEndWhile(FRun, b));
    case mcVar:
    case mcGlobal:
    case mcAppVar: return go(Declare(item, FRun));
    default: break;
    }
    if (!b.Active)
        return TNext::Advance;
    switch (item.Command) {
    case mcRepeat:
        if (b.RepeatDepth >= MaxBlockLevels)
            return TooDeep(u"Repeat");
        b.Lines().Repeat[size_t(++b.RepeatDepth)] = b.Line;
        return TNext::Advance;
    case mcUntil: return go(RunUntil(FRun, b));
    case mcFor: return StartFor();
    case mcSelect: return StartSelect();
    case mcBreak: return TNext::End;
    case mcDo: CallProcedure(item, FRun); return TNext::Advance;
    case mcDoThread: CallProcedureThread(item, FRun); return TNext::Advance;
    case mcProcessLoop:
        FRun.Scene.ProcessLoop();
        // The frame step let the scene move on: the event's budget starts again.
        if (FRun.State->SceneAlive)
            FRun.State->Event.Start = FRun.Scene.ElapsedMs();
        return TNext::Advance;
    default: break;
    }
    const TLineTarget target = Evaluate(item, FRun);
    // An operand may have run a function that stopped the event.
    if (!FRun.Alive())
        return TNext::End;
    ExecuteCommand(item, FRun, target.Obj.Get());
    return TNext::Advance;
}

TMacroStepper::TStep TMacroStepper::Step()
{
    return StepLine();
}

TMacroStepper::TStep TMacroStepper::Run()
{
    TStep step;
    do
        step = StepLine();
    while (step == Running);
    return step;
}

TMacroRun::TMacroRun(TScriptScene& scene, TRunHolds& holds)
    : Scene(scene), State(scene.RunState().get()), FHost(scene), FHolds(holds), FInfo(scene, nullptr, nullptr, {})
{
}

bool CountPass(TScriptScene& scene, TScriptRunState& state)
{
    // Reading the clock on every pass would cost more than a short loop body.
    if (++state.Event.Passes % 256 != 0)
        return true;
    const int64_t spent = scene.ElapsedMs() - state.Event.Start;
    if (spent <= TScriptRunState::MaxEventMs)
        return true;
    scene.StopEvent(QStringLiteral("Script stopped after %1 ms without a frame").arg(spent));
    return false;
}

}  // namespace kv
