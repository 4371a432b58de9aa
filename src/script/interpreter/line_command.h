#pragma once

namespace kv {

class TDGObjBase;
class TMacroItem;
struct TMacroRun;

// Performs one evaluated line that is not a block command, target being its
// run-time target (may be null). The commands that act through the scene
// file are the command families' (commands/).
void ExecuteCommand(TMacroItem& item, TMacroRun& run, TDGObjBase* target);

}  // namespace kv
