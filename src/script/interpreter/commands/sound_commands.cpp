#include "script/interpreter/commands/sound_commands.h"

#include "platform/rounding.h"
#include "scene/handles/held_objects.h"
#include "scene/scene/dg_scene.h"
#include "script/interpreter/macro_run.h"
#include "script/interpreter/script_scene.h"
#include "script/macro/macro_commands.h"
#include "script/macro/macro_item.h"

namespace kv {
namespace {

bool IsSoundCommand(uint16_t command)
{
    switch (command) {
    case mcPlaySound:
    case mcStopSound:
    case mcPlaySoundData:
    case mcPlayMSSound:
    case mcLoopSound:
    case mcStopMSSound:
    case mcPlayFile:
    case mcPlayFileLoop:
    case mcStopFile:
    case mcSoundVolume: return true;
    default: return false;
    }
}

// A scene sound played at once, named by its first operand when that is a
// text, else by its index.
void PlayAtOnce(TDGScene& scene, const TMacroItem& item, TDGObjBase* target, int32_t id, bool loop)
{
    if (item.FLastReturnType == vkText)
        scene.PlayMSSoundItem(target, id, item.SPara1, loop);
    else
        scene.PlayMSSoundItem(target, id, RoundHalfEven<int32_t>(item.IPara1), loop);
}

}  // namespace

bool ExecuteSoundCommand(TMacroItem& item, TMacroRun& run, TDGObjBase* target)
{
    if (!IsSoundCommand(item.Command))
        return false;
    TDGScene* scene = run.Scene.DGScene();
    if (!scene)
        return true;
    const int32_t id = RoundHalfEven<int32_t>(item.IPara2);
    switch (item.Command) {
    case mcPlaySound:
        // Queued for the tick: sounds start after the objects' actions.
        if (item.FLastReturnType == vkText)
            scene->PlaySoundItem(item.SPara1, target, id);
        else
            scene->PlaySoundItem(RoundHalfEven<int32_t>(item.IPara1), target, id);
        break;
    case mcStopSound: scene->StopSound(target); break;
    case mcPlaySoundData:
        if (const TDGData* data = scene->ObjectManager().GetData(RoundHalfEven<int32_t>(item.IPara1)))
            scene->PlaySoundData(data->Bytes(), target, id);
        break;
    case mcPlayMSSound: PlayAtOnce(*scene, item, target, id, false); break;
    case mcLoopSound: PlayAtOnce(*scene, item, target, id, true); break;
    case mcStopMSSound: scene->StopMSSound(); break;
    // The scene finds the file inside its data and scene folders only.
    case mcPlayFile: scene->PlaySoundFile(item.SPara1, false, target, id); break;
    case mcPlayFileLoop: scene->PlaySoundFile(item.SPara1, true, target, id); break;
    // File sounds stop with their owner or with every sound; StopFile
    // itself stops nothing, as the scenes were made to expect.
    case mcStopFile: break;
    default:
        scene->SetSoundVolume(target, RoundHalfEven<int32_t>(item.IPara1), RoundHalfEven<int32_t>(item.IPara2));
        break;
    }
    return true;
}

}  // namespace kv
