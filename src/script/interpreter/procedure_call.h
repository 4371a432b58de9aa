#pragma once

namespace kv {

class TMacroItem;
class TProcedureInfo;
class TScriptScene;
class TToken;
struct TMacroRun;
struct TProccessInfo;

// Runs proc's body for the caller's object (THIS stays what it was) with
// fresh locals: its parameters, bound to the arguments of call (may be
// null), evaluated in the caller's context. The body sees the caller's
// scene and player variables. A Break ends only the procedure.
void DoProcedure(TScriptScene& scene, TProcedureInfo& proc, const TProccessInfo& caller, const TToken* call);
// A Do line: a result frame for the call, the procedure, the frame dropped.
void CallProcedure(TMacroItem& item, TMacroRun& run);
// A DoThread line: the parameters bound at once in the caller's context, then
// the body started as a run of its own that the scene steps a line at a time;
// no result frame is pushed for it.
void CallProcedureThread(TMacroItem& item, TMacroRun& run);
// Var, Global and AppVar; false when a Global stands outside the OnInit script.
bool Declare(TMacroItem& item, TMacroRun& run);

}  // namespace kv
