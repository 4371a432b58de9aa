#pragma once

#include "scene/object/object_ref.h"
#include "script/formula/formula_host.h"
#include "script/interpreter/run_frame.h"
#include "script/interpreter/run_holds.h"
#include "script/interpreter/run_state.h"
#include "script/variables/variable_list.h"

#include <QVarLengthArray>
#include <memory>

namespace kv {

class TMacroItem;
class TScriptMacroList;
class TScriptScene;

// One run of a script: the scene, the script, the object whose script it is
// (THIS) and the run's locals. For and Case bodies are runs of the same
// context with a block state of their own. The object is held weakly: a
// frame step inside the run may free it, and THIS then names nothing. One
// run, kept in the run state, serves every run nested as deep in turn, so
// that a procedure called on every pass of a loop builds none.
struct TMacroRun {
    // holds takes the handles of each run on its object and script and
    // outlives the run.
    TMacroRun(TScriptScene& scene, TRunHolds& holds);
    TMacroRun(const TMacroRun&) = delete;
    TMacroRun& operator=(const TMacroRun&) = delete;

    // The run starts over for list and obj. variables: the run's lists, its
    // locals (never null) first. The caller keeps the scene's run state
    // while the run lasts, even when the scene goes under it. Here, as every
    // call starts one.
    void Start(TScriptMacroList& list, TDGObjBase* obj, const TVariableScopes& variables, bool inInit)
    {
        FList = &list;
        Variables = variables;
        FInfo.VarList = variables.Locals;
        FInfo.Variables = variables;
        InInit = inInit;
        FHolds.Hold(obj, list);
    }

    // The scene and the script still live and the event was not stopped;
    // checked after every line, since a line can run other scripts.
    bool Alive() const { return State->SceneAlive && !State->Event.Stopped && !FHolds.ListLife.expired(); }
    TDGObjBase* Obj() const { return FHolds.Obj.Get(); }
    TScriptMacroList& List() const { return *FList; }
    TVariableList& Vars() const { return *Variables.Locals; }
    // The context the run's formulas are evaluated in, for THIS. Kept with
    // the run, as every operand of every line asks for it; only THIS is
    // asked again, as it may have gone since.
    const TProccessInfo& Info() const
    {
        FInfo.AniObj = Obj();
        return FInfo;
    }
    // The same for the line's target object (THIS when null).
    TProccessInfo Info(TDGObjBase* target) const
    {
        return {FHost, target ? target : Obj(), Variables.Locals, Variables};
    }

    TScriptScene& Scene;
    // Where the run's "$" names are looked up: Vars, then the scene's and
    // the player's lists, which stay while the run lasts.
    TVariableScopes Variables;
    // The scene's OnInit script runs: only there Global declares.
    bool InInit = false;
    // A run that DoThread started: it has no result frame of its own, so
    // "@Result :=" in it never writes the frame of a call that happens to
    // be under way when one of its lines is performed.
    bool Threaded = false;
    // Shared by the scene's runs.
    TScriptRunState* const State;

private:
    // Scene, as formulas reach it.
    TFormulaHost& FHost;
    TRunHolds& FHolds;
    TScriptMacroList* FList = nullptr;
    // Info's context: the lists as Start set them.
    mutable TProccessInfo FInfo;
};

// Lines first..last of a run, performed one at a time. The block state of
// the range and of every For pass and Case body under way is kept on a stack
// of its own, so the run can stop after any line and go on later: an event
// script steps it to the end at once, a DoThread run one line per step.
class TMacroStepper {
public:
    enum TStep : uint8_t {
        Running,  // more lines to go
        Passed,   // the run passed its last line
        Ended,    // ended early (Break, a Global outside OnInit, an Until
                  // without Repeat, the budget, the script or scene gone) or
                  // the script ran out before the last line
    };

    explicit TMacroStepper(TMacroRun& run);
    ~TMacroStepper();
    TMacroStepper(const TMacroStepper&) = delete;
    TMacroStepper& operator=(const TMacroStepper&) = delete;

    // The stepper starts over with lines first..last of its run, which was
    // started for them. Here, as every call starts one.
    void Start(int first, int last)
    {
        Q_ASSERT(FFrames.empty());
        FLines = FRun.List().List.data();
        FCount = FRun.List().Count();
        TRunFrame& range = FFrames.emplace_back();
        range.b.Line = first;
        range.Last = last;
        FResult = Running;
    }
    // Performs one line of the innermost body under way, and whatever
    // closing that body sets off (the next For pass, the Select's scan);
    // after the end it keeps answering how the run ended.
    TStep Step();
    // Steps to the end: Passed or Ended.
    TStep Run();

private:
    enum class TNext : uint8_t;

    // What Step performs, and Run repeats.
    TStep StepLine();

    TNext Dispatch(TMacroItem& item, TBlockState& b);
    TNext TooDeep(QStringView block);
    TNext StartFor();
    TNext NextForPass(size_t index, bool passEnded);
    TNext NextPassInFrame(size_t index);
    TNext StartSelect();
    TNext ScanSelect(size_t index);
    TNext RunPendingCase(size_t index, int before);
    TNext PushBody(int first, int last);
    TStep Advance();
    TStep Finish(bool passed);

    TMacroRun& FRun;
    // A range and a For or Select body inside it run without the heap, so
    // that a procedure called on every pass of a loop allocates nothing.
    QVarLengthArray<TRunFrame, 2> FFrames;
    // The run's lines: a script does not change while it runs (a script
    // replaced or freed under the run ends it first).
    const std::unique_ptr<TMacroItem>* FLines = nullptr;
    int FCount = 0;
    TStep FResult = Running;
};

// The run and stepper of one call depth, kept in the run state for the next
// run as deep (a run that DoThread started has its own).
struct TNestedRun {
    explicit TNestedRun(TScriptScene& scene) : Run(scene, Holds), Stepper(Run) {}

    TRunHolds Holds;
    TMacroRun Run;
    TMacroStepper Stepper;
};

// Counts a loop pass or a nested call against the event's time budget;
// false, with the stop logged once, when the budget ran out.
bool CountPass(TScriptScene& scene, TScriptRunState& state);
inline bool CountPass(TMacroRun& run)
{
    return CountPass(run.Scene, *run.State);
}

}  // namespace kv
