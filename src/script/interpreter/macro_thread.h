#pragma once

#include "script/interpreter/macro_run.h"

#include <memory>

namespace kv {

class TDGObjBase;
class TScriptMacroList;
class TScriptScene;
class TVariableList;
struct TScriptRunState;

// A procedure run that DoThread started: its own locals, and a run that goes
// one line per Step on the scene's thread, between frames and inside
// ProcessLoop lines, interleaved with every other script. It ends when it
// passes its last line or is ended early, when its body is freed (the scene
// was emptied), when its scene goes, or when the scene ends it (End).
class TMacroThread {
public:
    // name: the procedure's, which the run's steps go by in the log.
    TMacroThread(TScriptScene& scene, TScriptMacroList& body, TDGObjBase* obj,
                 std::unique_ptr<TVariableList> locals, const QString& name);
    ~TMacroThread();

    // Performs the next line, with a time budget of its own and nested one
    // deeper than whatever runs now. Nothing while its own step is under way
    // (a ProcessLoop line of this run steps the scene's runs again). False
    // once the run is over.
    bool Step();
    void End() { FEnded = true; }
    bool Ended() const { return FEnded; }

private:
    // The run is stepped long after the line that started it: it keeps the
    // scene's run state itself.
    std::shared_ptr<TScriptRunState> FState;
    std::unique_ptr<TVariableList> FVars;
    QString FName;
    TRunHolds FHolds;
    TMacroRun FRun;
    TMacroStepper FStepper;
    bool FBusy = false, FEnded = false;
};

}  // namespace kv
