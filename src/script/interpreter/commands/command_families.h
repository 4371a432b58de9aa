#pragma once

namespace kv {

class TDGObjBase;
class TMacroItem;
struct TMacroRun;

// The command families that act through the scene file the script runs in
// (TFormulaHost::DGScene). Each performs an evaluated line of its own family
// and answers true; false for a command of another family, and without a
// scene file, where the line does nothing. target is the line's run-time
// target, null when it names no scene object.

// The pen, pictures, the cursor and the redraw switch.
bool ExecuteDrawingCommand(TMacroItem& item, TMacroRun& run, TDGObjBase* target);
// Z-order moves, scrolling, frames, paths and fades.
bool ExecuteOrderCommand(TMacroItem& item, TMacroRun& run, TDGObjBase* target);
// Item lists, table fields and the arrays and data blocks held by handle.
bool ExecuteListCommand(TMacroItem& item, TMacroRun& run, TDGObjBase* target);

}  // namespace kv
