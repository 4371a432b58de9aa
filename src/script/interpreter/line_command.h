#pragma once

namespace kv {

class TDGObjBase;
class TMacroItem;
struct TMacroRun;

// Performs one evaluated line that is not a block command, target being its
// run-time target (may be null). Commands of the scene's drawing, sound,
// scrolling, fading, list, table, host-event and task services are named in
// the .cpp and do nothing yet.
void ExecuteCommand(TMacroItem& item, TMacroRun& run, TDGObjBase* target);

}  // namespace kv
