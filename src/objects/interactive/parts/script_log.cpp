/*
 * Sends an object's message to the macro log of its parent's scene, or to the parent's own log
 * when DGScene gives null.
 */
#include "objects/interactive/parts/script_log.h"

#include "scene/object/dg_obj_base.h"
#include "scene/object/scene_services.h"
#include "script/binding/dg_script_scene.h"
#include "script/interpreter/macro_execute.h"

namespace kv {

void ScriptLog(TDGObjBase& obj, const QString& text)
{
    TDGSceneServices* parent = obj.Parent();
    if (!parent)
        return;
    if (TDGScene* scene = parent->DGScene())
        MacroLog(ScriptSceneOf(*scene), text, 0);
    else
        parent->Log(text);
}

}  // namespace kv
