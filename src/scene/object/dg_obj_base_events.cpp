// The event scripts of an object and the values each event gives them.
#include "scene/object/dg_obj_base.h"

#include "scene/object/animator.h"
#include "scene/object/macro_list.h"
#include "scene/object/mouse_gesture_info.h"
#include "scene/object/scene_services.h"

namespace kv {

// Each event fills the scene's one shared set of event values, then runs the object's script for
// that event. EventValuesFor is the gate: it gives null when the object has no script for the
// style or no scene, and the event then passes without effect. RunMacro uses the script untested,
// so it may only follow that check. Values have to be written before the run, and a field an event
// doesn't write keeps what was there.
TSceneEventValues* TDGObjBase::EventValuesFor(uint8_t style) const
{
    return Macro(style) && FParent ? &FParent->EventValues() : nullptr;
}

void TDGObjBase::RunMacro(uint8_t style)
{
    FMacros[style]->Execute(this, style);
}

void TDGObjBase::RunWithoutValues(uint8_t style)
{
    RunAt(style, 0, 0);
}

// Writes Value1 and Value2 alone, so a caller can set String first and have it reach the script.
void TDGObjBase::RunAt(uint8_t style, float x, float y)
{
    if (TSceneEventValues* e = EventValuesFor(style)) {
        e->Value1 = x;
        e->Value2 = y;
        RunMacro(style);
    }
}

void TDGObjBase::DoClickEvent()
{
    if (EnableClickEvent)
        RunWithoutValues(msClick);
}

void TDGObjBase::DoMoveEvent(float dx, float dy, bool ended)
{
    if (TSceneEventValues* e = EventValuesFor(msMove)) {
        e->Value1 = dx;
        e->Value2 = dy;
        e->Value3 = ended ? 1 : 0;
        RunMacro(msMove);
    }
}

void TDGObjBase::DoEndEvent()
{
    if (EnableEndEvent)
        RunEndEvent();
}

// Runs the script whatever EnableEndEvent says; DoEndEvent is the gated way in.
void TDGObjBase::RunEndEvent()
{
    RunWithoutValues(msEnd);
}

void TDGObjBase::DoMouseDownEvent(float x, float y)
{
    if (FLeftDown)
        RunAt(msMouseDown, x, y);
}

void TDGObjBase::DoMouseUpEvent(float x, float y)
{
    RunAt(msMouseUp, x, y);
}

// One bit per edge, so a corner keeps both: left and top give 1 + 4 = 5, right and bottom 2 + 8 =
// 10.
int32_t TDGObjBase::EdgeCode(TCollideEdges edges)
{
    return (edges & ceLeft ? 1 : 0) + (edges & ceRight ? 2 : 0) + (edges & ceTop ? 4 : 0) +
        (edges & ceBottom ? 8 : 0);
}

void TDGObjBase::DoCollideEvent(TDGObjBase* other, TCollideEdges edges)
{
    if (!EnableCollideEvent)
        return;
    if (TSceneEventValues* e = EventValuesFor(msCollide)) {
        e->Object = other;
        e->Value2 = EdgeCode(edges);
        RunMacro(msCollide);
    }
}

void TDGObjBase::DoDropEvent(TDGObjBase* target)
{
    if (TSceneEventValues* e = EventValuesFor(msDrop)) {
        e->Object = target;
        e->Value2 = 0;
        RunMacro(msDrop);
    }
}

void TDGObjBase::DoSoundEndEvent(int32_t id)
{
    if (TSceneEventValues* e = EventValuesFor(msSoundEnd)) {
        e->Value1 = id;
        RunMacro(msSoundEnd);
    }
}

void TDGObjBase::DoShowEvent()
{
    RunWithoutValues(msShow);
}

void TDGObjBase::DoHideEvent()
{
    RunWithoutValues(msHide);
}

void TDGObjBase::DoMouseOverEvent()
{
    // Unlike RunWithoutValues, this leaves Value1 and Value2 as they were instead of zeroing them.
    if (EventValuesFor(msMouseOver))
        RunMacro(msMouseOver);
}

void TDGObjBase::DoMouseLeaveEvent()
{
    if (EventValuesFor(msMouseLeave))
        RunMacro(msMouseLeave);
}

void TDGObjBase::DoMouseWheelEvent(float x, float y, int32_t delta)
{
    if (TSceneEventValues* e = EventValuesFor(msMouseWheel)) {
        e->String = QString::number(delta);
        RunAt(msMouseWheel, x, y);
    }
}

void TDGObjBase::DoDblClickEvent(float x, float y)
{
    if (TSceneEventValues* e = EventValuesFor(msDblClk)) {
        // Cleared so that the script doesn't find text left by an earlier event, such as a wheel
        // delta.
        e->String.clear();
        RunAt(msDblClk, x, y);
    }
}

void TDGObjBase::DoSwipeEvent(float x, float y, TMouseGestureInfo& gesture)
{
    TSceneEventValues* e = EventValuesFor(msSwipe);
    if (!e)
        return;
    RunAt(msSwipe, x, y);
    // The script's "handled" comes back in Value1; the host then leaves the swipe alone.
    if (e->Value1 != 0) {
        gesture.SwipingX = false;
        gesture.SwipingY = false;
    }
}

void TDGObjBase::DoTransformEvent()
{
    RunWithoutValues(msTransform);
}

void TDGObjBase::AnimationFinished(const TDGAnimator& animator)
{
    if (TSceneEventValues* e = EventValuesFor(msAnimationEnd)) {
        e->String = animator.AnimationName();
        // Zeroes Value1 and Value2 but leaves the name just put in String.
        RunWithoutValues(msAnimationEnd);
    }
}

}  // namespace kv
