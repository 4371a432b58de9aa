#pragma once

namespace kv {

class TDGObjBase;
class TMacroItem;
struct TMacroRun;

// RaiseEvent, RaiseString and RaiseError: the scene's host events, raised
// only when the host handles them. False for any other command; true, doing
// nothing, where the script has no scene file.
bool ExecuteHostEventCommand(TMacroItem& item, TMacroRun& run, TDGObjBase* target);

}  // namespace kv
