// The sequence of a dialogue: activation, the countdown between items, the
// start of each item and the end of its sound.
#include "objects/interactive/dialog/dg_obj_dialog.h"

#include "scene/media/bass_sound_manager.h"
#include "scene/object/scene_services.h"
#include "scene/scene/dg_scene.h"

#include <algorithm>

namespace kv {

void TDGObjDialog::ChangeActive(bool value)
{
    if (value == FActive)
        return;
    TDGObjBase::ChangeActive(value);
    ++FRestarts;
    CountTime = 1;
    Speaking = false;
    FCurrentItem = -1;
    FTo = ActionCount() - 1;
    FPausing = false;
    if (FActions.empty())
        FActive = false;
    if (!FActive)
        StopSounds();
}

void TDGObjDialog::StopSounds()
{
    // The forced stop is reported back, and finds the dialogue inactive.
    if (TBassSoundManager* sounds = FParent ? FParent->SoundManager() : nullptr)
        sounds->Stop(this);
}

void TDGObjDialog::Play(int32_t from, int32_t to)
{
    if (FActions.empty())
        return;
    ++FRestarts;
    FActive = true;
    CountTime = 1;
    Speaking = false;
    FPausing = false;
    FCurrentItem = std::max(from, 0) - 1;
    FTo = std::min(to, ActionCount() - 1);
}

void TDGObjDialog::Action(TDGDibContext&)
{
    if (!FActive)
        return;
    // The sound of the item was queued at the last tick; when it is not
    // sounding now it never started, and no end will be reported for it.
    if (Speaking && !Sounding()) {
        if (ItemFinished())
            NextItems();
        return;
    }
    if (!FEnabled || Speaking || FPausing)
        return;
    if (--CountTime <= 0)
        NextItems();
}

void TDGObjDialog::NextItems()
{
    // A loop, not a recursion: silent items with interval 0 follow each
    // other in one call however many there are.
    do {
        if (FCurrentItem >= FTo) {
            FActive = false;
            FCurrentItem = -1;
            DoEndEvent();
            return;
        }
        ++FCurrentItem;
    } while (StartItem(FCurrentItem));
}

bool TDGObjDialog::StartItem(int32_t index)
{
    FSelIndex = index;
    const uint32_t restarts = FRestarts;
    FActions[size_t(index)]->ExecutePlay(*this);
    // The script may have stopped or restarted the dialogue, or changed the
    // item's sound.
    if (restarts != FRestarts || !FActive)
        return false;
    TDGScene* scene = Scene();
    const int16_t sound = FActions[size_t(index)]->SoundID;
    if (sound >= 0 && scene && scene->PlaySoundItem(sound, this, index)) {
        Speaking = true;
        return false;
    }
    return ItemFinished();
}

bool TDGObjDialog::ItemFinished()
{
    const uint32_t restarts = FRestarts;
    if (TDialogItem* item = GetActions(FCurrentItem); item && FActive)
        item->ExecuteFinish(*this);
    if (restarts != FRestarts)
        return false;
    Speaking = false;
    CountTime = FInterval;
    return FInterval == 0 && FActive;
}

void TDGObjDialog::DoSoundEndEvent(int32_t id)
{
    // Sounds are queued with their item's index: the end of a sound that a
    // restart left playing, or that a new item's sound replaced, is not the
    // end of the item under way.
    if (Speaking && id == FCurrentItem && ItemFinished())
        NextItems();
}

}  // namespace kv
