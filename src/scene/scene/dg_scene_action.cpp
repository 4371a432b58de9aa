#include "scene/media/bass_sound_manager.h"
#include "scene/object/macro_list.h"
#include "scene/scene/dg_scene.h"

#include <algorithm>

namespace kv {

void TDGScene::SceneTask(uint8_t id, double p1, double p2, const QString& text)
{
    if (OnSceneTask)
        OnSceneTask(this, id, p1, p2, text);
}

void TDGScene::DoAction(TDGDibContext* context, bool holdFrees)
{
    if (!FSceneReady || FPaused || Closed)
        return;
    if (!holdFrees) {
        ProcessDeletions();
        ApplyQueuedInsertions();
    }
    if (!context)
        return;
    FSoundManager->Check();
    ProcessHeldKeys();
    TDGObjBase::ActionPass(FObjList, *context, false, [this] { return !Closed; });
    if (!holdFrees && !Closed)
        ApplyQueuedMoves();
    PlayQueuedSounds();
}

void TDGScene::ProcessDeletions()
{
    HasDeletedObjects = !FDeleteds.empty();
    auto marked = std::move(FDeleteds);
    FDeleteds.clear();
    for (const TDGObjRef& ref : marked) {
        TDGObjBase* obj = ref.Get();
        if (!obj)
            continue;
        for (TDGObjRef* held : {&FFocused, &FHotObject, &FHotContainer, &FCaptureMouseObj, &FMouseDownObj})
            if (*held == obj)
                held->Reset();
        // Its sounds, and those of a group's members freed with it, play on
        // for no object: they hold their objects through the freed-object
        // notice.
        obj->BeforeFree();
        TDGObjectList& list = *ListOf(obj);
        const auto at = std::find_if(list.begin(), list.end(), [obj](const auto& o) { return o.get() == obj; });
        if (at != list.end()) {
            list.erase(at);
            continue;
        }
        // Deleted while it waited to be inserted: it never joins the list.
        const auto queued = std::find_if(AddedObjects.begin(), AddedObjects.end(),
                                         [obj](const TObjAddInfo& item) { return item.newObject.get() == obj; });
        if (queued != AddedObjects.end())
            AddedObjects.erase(queued);
    }
}

}  // namespace kv
