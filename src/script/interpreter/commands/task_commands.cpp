/*
 * Turns a script's scene loads, pauses and data commands into tasks for the scene.
 * ExecuteTaskCommand first settles whether the command is one of its own, so that false lets
 * ExecuteCommand try the next family, and only then asks for the scene. Both loads go through
 * LoadTask, which hands on a resolved path; the other tasks carry the line's evaluated operands or
 * nothing.
 */
#include "script/interpreter/commands/task_commands.h"

#include "graphics/files/data_file_name.h"
#include "scene/player/dg_player.h"
#include "script/interpreter/macro_run.h"
#include "script/interpreter/script_scene.h"
#include "script/macro/macro_commands.h"
#include "script/macro/macro_item.h"

namespace kv {
namespace {

// A scene a script names is one of the data folder's files: a name that
// would lead out of it raises no task, and the log says why.
void LoadTask(TDGScene& scene, TScriptScene& host, uint8_t task, const QString& name)
{
    // Tested before the name is resolved, so a load asked for by a sub scene, or one without a
    // name, ends without a log entry.
    if (scene.ThisIsSubScene || name.isEmpty())
        return;
    const QString path = ResolveDataFileName(scene.DataPath, name);
    if (path.isEmpty()) {
        host.MacroLog(RefusedDataFileName(scene.DataPath, name));
        return;
    }
    scene.SceneTask(task, 0, 0, path);
}

}  // namespace

bool ExecuteTaskCommand(TMacroItem& item, TMacroRun& run, TDGObjBase*)
{
    // Keep this list in step with the switch below: a command added only here would reach that
    // default and set SubSceneBelow.
    switch (item.Command) {
    case mcLoadScene:
    case mcLoadSubScene:
    case mcClearSubScene:
    case mcScenePause:
    case mcSceneResume:
    case mcSetData:
    case mcSetSubData:
    case mcSetDataString:
    case mcSetSubDataString:
    case mcMoveSubSceneBelow: break;
    default: return false;
    }
    TDGScene* scene = run.Scene.DGScene();
    if (!scene)
        return true;
    switch (item.Command) {
    case mcLoadScene: LoadTask(*scene, run.Scene, stLoadScene, item.SPara1); break;
    case mcLoadSubScene: LoadTask(*scene, run.Scene, stLoadSubScene, item.SPara1); break;
    case mcClearSubScene:
        if (!scene->ThisIsSubScene)
            scene->SceneTask(stClearSubScene, 0, 0, {});
        break;
    case mcScenePause: scene->SceneTask(stScenePause, 0, 0, {}); break;
    case mcSceneResume: scene->SceneTask(stSceneResume, 0, 0, {}); break;
    case mcSetData: scene->SceneTask(stSetData, item.IPara1, item.IPara2, {}); break;
    case mcSetSubData: scene->SceneTask(stSetSubData, item.IPara1, item.IPara2, {}); break;
    // The text comes from the second operand; the second number is unused and goes as 0.
    case mcSetDataString: scene->SceneTask(stSetDataString, item.IPara1, 0, item.SPara2); break;
    case mcSetSubDataString: scene->SceneTask(stSetSubDataString, item.IPara1, 0, item.SPara2); break;
    default:
        // Only MoveSubSceneBelow gets here. It sets a flag on the scene at once and raises no
        // task.
        if (!scene->ThisIsSubScene)
            scene->SubSceneBelow = item.IPara1 != 0;
        break;
    }
    return true;
}

}  // namespace kv
