// Mouse input, the caret, and dragging an object onto a container.
#include "scene/object/dg_obj_base.h"

#include "scene/caret/dib_caret.h"
#include "scene/object/macro_list.h"
#include "scene/object/mouse_gesture_info.h"
#include "scene/object/scene_services.h"

#include <algorithm>

namespace kv {

// While dragging, the answer is true without a hit test, so a pointer that outruns the object or
// its drag region doesn't count as leaving it. A disabled object answers false, which also ends a
// hover.
bool TDGObjBase::MouseMove(float x, float y)
{
    if (FIgnoreClick)
        return false;
    bool answer = false;
    if (FEnabled && FLeftDown && FFloatWhenClick) {
        DragTo(x - FGrab.X, y - FGrab.Y);
        // Searched after the move, so the highlighted container is the one below the new position.
        if (FParent)
            FParent->SetHotContainer(FParent->SearchObjBelow(this));
        answer = true;
    } else if (FEnabled) {
        answer = PtInObject(x, y);
    }
    SetMouseIn(answer);
    return answer;
}

void TDGObjBase::SetMouseIn(bool value)
{
    if (value == FMouseIn)
        return;
    // Stored before the script runs, so a nested call with the same value returns at once and the
    // event isn't repeated.
    FMouseIn = value;
    if (value)
        DoMouseOverEvent();
    else
        DoMouseLeaveEvent();
}

bool TDGObjBase::MouseDown(float x, float y)
{
    if (FIgnoreClick)
        return false;
    FLeftDown = PtInObject(x, y);
    if (!FLeftDown)
        return false;
    if (FFloatWhenClick) {
        // The grab point keeps the object from jumping to the pointer: pressed at x 130 with the
        // object at 100 it is 30, and a move to 150 puts the object at 120.
        FGrab = {x - Fx, y - Fy};
        if (FParent) {
            FParent->SetCaptureMouseObj(this);
            if (FAutoToFront)
                FParent->BringToFront(this);
        }
    }
    const TPointF pressed = PressedPoint(x, y);
    DoMouseDownEvent(pressed.X, pressed.Y);
    return true;
}

// The order is click, mouse up, drop, swipe, and the result is true only if a click script was
// started. Without a press on this object, none of these events runs.
bool TDGObjBase::MouseUp(float x, float y, TMouseGestureInfo& gesture)
{
    if (FIgnoreClick)
        return false;
    if (FParent)
        FParent->SetHotContainer(nullptr);
    bool clicked = false;
    if (FLeftDown) {
        // A press that leaves the object before its release is no click.
        if (EnableClickEvent && Macro(msClick) && PtInObject(x, y)) {
            DoClickEvent();
            clicked = true;
        }
        DoMouseUpEvent(x - Fx, y - Fy);
        if (FFloatWhenClick)
            DropOnObjectBelow();
        if (gesture.SwipingX || gesture.SwipingY)
            DoSwipeEvent(x, y, gesture);
    }
    // Cleared after the events, so their scripts still run with the press in force.
    FLeftDown = false;
    // The scene lets go of the pointer after a mouse's release but not after
    // a finger's; a dragged object lets go of its own hold.
    if (FParent && FParent->CaptureMouseObj() == this)
        FParent->SetCaptureMouseObj(nullptr);
    return clicked;
}

bool TDGObjBase::MouseWheel(int32_t delta, float x, float y)
{
    // The whole rectangle counts here, not the PtInObject test that a press has to pass. Without a
    // script the wheel is reported as unhandled.
    if (!ObjRect().Contains(x, y) || !Macro(msMouseWheel))
        return false;
    DoMouseWheelEvent(x - Fx, y - Fy, delta);
    return true;
}

bool TDGObjBase::DoubleClick(float x, float y)
{
    if (!ObjRect().Contains(x, y) || !Macro(msDblClk))
        return false;
    DoDblClickEvent(x - Fx, y - Fy);
    return true;
}

void TDGObjBase::ShowCaret(int32_t height)
{
    if (FParent)
        FParent->Caret().ShowCaret(this, height);
}

void TDGObjBase::HideCaret()
{
    // Passing no object takes the caret away from whichever object has it, not just from this one.
    if (FParent)
        FParent->Caret().ShowCaret(nullptr, 0);
}

// --- dragging and dropping ---

void TDGObjBase::Float()
{
    // Starts a drag without a press: FLeftDown makes the next MouseMove drag, and the grab point
    // in the middle centres the object on the pointer.
    if (!FFloatWhenClick)
        return;
    FGrab = {float(FWidth / 2), float(FHeight / 2)};
    FLeftDown = true;
    if (FParent)
        FParent->SetCaptureMouseObj(this);
}

void TDGObjBase::DragTo(float x, float y)
{
    // An empty region means no limit. With a region from 0 to 100 and a width of 30, x = 90
    // becomes 70; a width of 120 gives -20.
    const TRectF& r = FDragRegion;
    if (!r.IsEmpty()) {
        // The far edges last: an object larger than the region keeps to its right and bottom.
        double left = std::max(x, r.Left), top = std::max(y, r.Top);
        if (left + FWidth > r.Right)
            left = double(r.Right) - FWidth;
        if (top + FHeight > r.Bottom)
            top = double(r.Bottom) - FHeight;
        x = float(left);
        y = float(top);
    }
    SetPosition(x, y);
}

void TDGObjBase::DropOnObjectBelow()
{
    if (!FParent)
        return;
    FParent->NotifyDrop(this);
    TDGObjBase* target = FParent->SearchObjBelow(this);
    if (!target) {
        // Dropped over nothing, the object gives up its former partner even if it stays where it
        // was let go.
        ChangeDragDropName(QString());
        if (FAutoDragDrop)
            ReturnToOrgPos();
    } else if (target->FAutoDragDrop) {
        target->AcceptDrop(FName);
    }
    // Runs last, after the partner names and any return or centring are settled, so the script
    // sees the final position.
    DoDropEvent(target);
}

}  // namespace kv
