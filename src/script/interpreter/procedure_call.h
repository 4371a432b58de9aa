#pragma once

namespace kv {

class TDGObjBase;
class TMacroItem;
class TProcedureInfo;
class TScriptScene;
class TToken;
class TVariableList;
struct TMacroRun;

// Runs proc's body for obj (THIS stays the caller's object) with fresh
// locals: its parameters, bound to the arguments of call (may be null),
// evaluated in the caller's context (obj and vars). A Break ends only the
// procedure.
void DoProcedure(TScriptScene& scene, TProcedureInfo& proc, TDGObjBase* obj, TVariableList* vars, const TToken* call);
// A Do line: a result frame for the call, the procedure, the frame dropped.
void CallProcedure(TMacroItem& item, TMacroRun& run);
// A DoThread line: the parameters bound at once in the caller's context, then
// the body started as a run of its own that the scene steps a line at a time;
// no result frame is pushed for it.
void CallProcedureThread(TMacroItem& item, TMacroRun& run);
// Var, Global and AppVar; false when a Global stands outside the OnInit script.
bool Declare(TMacroItem& item, TMacroRun& run);

}  // namespace kv
