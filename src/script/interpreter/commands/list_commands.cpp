/*
 * Carries out a script line that edits a list or stored data, using operands already evaluated
 * into the line's slots. The list commands hand the target object to the scene, while the array
 * and data commands pass a handle to its object manager. A false result tells ExecuteCommand that
 * the line was not handled here, and since this family is asked last, such a line does nothing.
 */
#include "platform/rounding.h"
#include "scene/handles/object_manager.h"
#include "scene/scene/dg_scene.h"
#include "script/interpreter/commands/command_families.h"
#include "script/interpreter/commands/command_operands.h"
#include "script/interpreter/macro_run.h"
#include "script/interpreter/script_scene.h"
#include "script/macro/macro_commands.h"
#include "script/macro/macro_item.h"

namespace kv {

bool ExecuteListCommand(TMacroItem& item, TMacroRun& run, TDGObjBase* target)
{
    TDGScene* scene = run.Scene.DGScene();
    if (!scene)
        return false;
    switch (item.Command) {
    case mcClear: scene->ExecuteClear(target); break;
    case mcDeleteItem: scene->ExecuteDeleteItem(target, RoundHalfEven(item.IPara1)); break;
    case mcAddItem: scene->ExecuteAddItem(target, item.SPara1, RoundHalfEven(item.IPara2)); break;
    case mcSort: scene->ExecuteSort(target); break;
    // Tested against 0 without rounding, so 0.4 still enables the item.
    case mcEnableItem: scene->ExecuteEnableItem(target, item.SPara1, item.IPara2 != 0); break;
    case mcOdfAppendBlank: scene->ExecuteAppendBlank(target); break;
    case mcOdfInsertBlank: scene->ExecuteInsertBlank(target); break;
    case mcOdfFlush: scene->ExecuteFlush(target); break;
    case mcSetArray:
        // Both numbers are rounded first: operands of 3.2 and 7.8 go in as 3 and 8.
        scene->ObjectManager().SetArrayValue(TargetHandle(item, run), RoundHalfEven(item.IPara1),
                                             RoundHalfEven(item.IPara2));
        break;
    case mcFreeArray: scene->ObjectManager().FreeArray(TargetHandle(item, run)); break;
    case mcFreeData: scene->ObjectManager().FreeData(TargetHandle(item, run)); break;
    default: return false;
    }
    return true;
}

}  // namespace kv
