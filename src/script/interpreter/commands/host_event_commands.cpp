#include "script/interpreter/commands/host_event_commands.h"

#include "platform/rounding.h"
#include "scene/scene/dg_scene.h"
#include "script/interpreter/macro_run.h"
#include "script/interpreter/script_scene.h"
#include "script/macro/macro_commands.h"
#include "script/macro/macro_item.h"

namespace kv {

bool ExecuteHostEventCommand(TMacroItem& item, TMacroRun& run, TDGObjBase* target)
{
    if (item.Command != mcRaiseEvent && item.Command != mcRaiseString && item.Command != mcRaiseError)
        return false;
    TDGScene* scene = run.Scene.DGScene();
    if (!scene)
        return true;
    // The scene rounds a script's numbers for the host.
    switch (item.Command) {
    case mcRaiseEvent: scene->RaiseUserEvent(target, item.IPara1, item.IPara2); break;
    case mcRaiseString: scene->RaiseStringEvent(target, item.IPara1, item.SPara2); break;
    default:
        // The error handler's sender is a host control; a scene is none.
        if (scene->OnError)
            scene->OnError(nullptr, RoundHalfEven<int32_t>(item.IPara1), item.SPara2);
        break;
    }
    return true;
}

}  // namespace kv
