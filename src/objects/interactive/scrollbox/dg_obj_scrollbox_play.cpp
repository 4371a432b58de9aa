// The scroll box playing: its step each tick, the start of play, and the
// pointer, which drags and flicks the row or goes on to the items.
#include "objects/interactive/scrollbox/dg_obj_scrollbox.h"

#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"
#include "scene/object/mouse_gesture_info.h"
#include "scene/object/scene_services.h"

#include <cmath>

namespace kv {
namespace {

// The pointer has to move this far along the row before a press is a drag.
constexpr float PanThreshold = 20;
// Pixels the row moves per notch of the wheel.
constexpr float WheelStep = 10;
constexpr uint8_t VerticalRow = 1;

}  // namespace

void TDGObjScrollbox::Action(TDGDibContext& context)
{
    if (!FEnabled || !FActive)
        return;
    TDGObjGroup::Action(context);
    if (FSwiping)
        StepSwipe();
    if (FRebouncing)
        StepGlide();
}

void TDGObjScrollbox::BeforePlay()
{
    TDGObjGroup::BeforePlay();
    FScrollbar.Reset();
    BindScrollbar();
    Layout();
    PlaceScrollbar();
    if (FAutoCenter)
        CentreOn(0);
    else
        GlideToLeadIn();
}

void TDGObjScrollbox::AfterResize()
{
    TDGObjGroup::AfterResize();
    ResizeCanvas();
    Layout();
    PlaceScrollbar();
}

void TDGObjScrollbox::ChangeVisible(bool value)
{
    TDGObjGroup::ChangeVisible(value);
    if (TDGObjScrollbar* bar = FScrollbar.Get())
        bar->ChangeVisible(value);
    StopMotion();
}

void TDGObjScrollbox::PositionChanged(float oldX, float oldY, float newX, float newY)
{
    // The group's move carries children and items along and runs OnMove;
    // the row is then laid out from the box's new place.
    TDGObjGroup::PositionChanged(oldX, oldY, newX, newY);
    Layout();
    UpdateLocalRect();
    PlaceScrollbar();
}

// --- the pointer ---

bool TDGObjScrollbox::PtInObject(float x, float y)
{
    return x >= Fx && x < Fx + float(FWidth) && y >= Fy && y < Fy + float(FHeight);
}

bool TDGObjScrollbox::IsSolidAt(float x, float y)
{
    return x >= 0 && x < float(FWidth) && y >= 0 && y < float(FHeight);
}

bool TDGObjScrollbox::MouseDown(float x, float y)
{
    if (!FActive || !PtInObject(x, y))
        return false;
    // A press stops a flick, and the nearest item glides to the middle.
    StopSwipe();
    FLeftDown = true;
    FPanning = false;
    FMousePressed = {x, y};
    DoMouseDownEvent(x, y);
    if (FParent)
        FParent->SetCaptureMouseObj(nullptr);
    TDGObjGroup::MouseDown(x, y);
    if (FParent && FParent->CaptureMouseObj()) {
        // The item that took the pointer has the press: the box drags nothing.
        FLeftDown = false;
        return false;
    }
    if (FMaxScroll > 0) {
        FMouseX = x;
        FMouseY = y;
    }
    return true;
}

bool TDGObjScrollbox::MouseMove(float x, float y)
{
    if (!FActive)
        return false;
    const bool taken = TDGObjGroup::MouseMove(x, y);
    if (!FLeftDown)
        return taken;
    const bool horizontal = Horizontal();
    const float along = horizontal ? x : y;
    SetOrg(FOrg + ((horizontal ? FMouseX : FMouseY) - along));
    if (std::abs(along - (horizontal ? FMousePressed.X : FMousePressed.Y)) > PanThreshold)
        FPanning = true;
    FMouseX = x;
    FMouseY = y;
    return true;
}

bool TDGObjScrollbox::MouseUp(float x, float y, TMouseGestureInfo& gesture)
{
    if (!FActive)
        return false;
    if (FLeftDown) {
        FLeftDown = false;
        if (gesture.JustTapped) {
            if (PtInObject(x, y))
                DoClickEvent();
        } else {
            if (FOrient == VerticalRow && gesture.SwipingY)
                StartSwipe(gesture.VelocityY);
            else if (Horizontal() && gesture.SwipingX)
                StartSwipe(gesture.VelocityX);
            if (!FSwiping)
                CentreNearest();
        }
        DoMouseUpEvent(x - Fx, y - Fy);
    }
    bool taken = false;
    if (FPanning || FSwiping) {
        // After a drag or in a flick the items hear the release, but none of them is clicked.
        const TDGObjectList& items = Objects();
        for (size_t i = items.size(); i-- > 0;) {
            if (i >= items.size() || !items[i]->Visible())
                continue;
            TDGObjBase& item = *items[i];
            const bool clicks = item.EnableClickEvent;
            item.EnableClickEvent = false;
            item.MouseUp(x, y, gesture);
            item.EnableClickEvent = clicks;
        }
    } else {
        taken = TDGObjGroup::MouseUp(x, y, gesture);
    }
    FPanning = false;
    return taken;
}

bool TDGObjScrollbox::MouseWheel(int32_t delta, float x, float y)
{
    if (!PtInObject(x, y))
        return false;
    SetOrg(FOrg + (delta < 0 ? WheelStep : -WheelStep));
    return true;
}

}  // namespace kv
