// The scroll bar under the pointer, and the held parts that step it each tick.
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"

#include "graphics/image/dib_object.h"
#include "objects/interactive/parts/bar_position.h"
#include "platform/rounding.h"
#include "scene/object/macro_list.h"
#include "scene/object/scene_services.h"

#include <algorithm>

namespace kv {
namespace {

// Units per tick while an arrow, or the track beside the box, is held.
constexpr float ArrowStep = 1;
constexpr float TrackStep = 8;

}  // namespace

void TDGObjScrollbar::UserMoved(float old)
{
    if (FPosition == old)
        return;
    if (TDGObjBase* rel = FRelObj.Get()) {
        const float change = float(RoundHalfEven(double(FPosition) - old));
        if (Vertical())
            rel->VScroll(change);
        else
            rel->HScroll(change);
    }
    // Every change the user makes is a click, whatever the click switch says.
    RunWithoutValues(msClick);
    if (FParent)
        FParent->SetNeedDrawNow();
}

void TDGObjScrollbar::Action(TDGDibContext& /*context*/)
{
    if (!FEnabled || !FActive)
        return;
    if (FPathMoving)
        StepPathMoving();
    float step = 0;
    switch (FPressed) {
    case spUp: step = -ArrowStep; break;
    case spDown: step = ArrowStep; break;
    case spBefore: step = -TrackStep; break;
    case spAfter: step = TrackStep; break;
    default: return;
    }
    const float old = FPosition;
    FPosition = KeptInRange(FPosition + step, FMax);
    UserMoved(old);
}

bool TDGObjScrollbar::PtInObject(float x, float y)
{
    return IsSolidAt(x - Fx, y - Fy);
}

bool TDGObjScrollbar::IsSolidAt(float x, float y)
{
    const TPointF p = AbsolutePoint(x + Fx, y + Fy);
    const TDibObject* up = Part(FUpID);
    const TDibObject* down = Part(FDownID);
    const float w = float(FWidth), h = float(FHeight);
    TRectF bar{0, 0, w, h};
    if (Vertical()) {
        bar.Top -= up ? float(up->FrameHeight()) : 0;
        bar.Bottom += down ? float(down->FrameHeight()) : 0;
    } else {
        bar.Left -= up ? float(up->FrameWidth()) : 0;
        bar.Right += down ? float(down->FrameWidth()) : 0;
    }
    return bar.Contains(p.X, p.Y);
}

bool TDGObjScrollbar::MouseDown(float x, float y)
{
    // The bar takes presses whatever IgnoreClick says.
    const TPointF a = AbsolutePoint(x, y);
    const TPointF p{a.X + Fx, a.Y + Fy};
    FPressed = HitZone(p);
    if (FPressed == spBox) {
        const TRectF box = BoxRect();
        FOffs = Vertical() ? p.Y - box.Top : p.X - box.Left;
        if (FParent) {
            FParent->SetNeedDrawNow();
            FParent->SetCaptureMouseObj(this);
        }
    }
    return FPressed != spNone;
}

bool TDGObjScrollbar::MouseMove(float x, float y)
{
    const TPointF a = AbsolutePoint(x, y);
    const TPointF p{a.X + Fx, a.Y + Fy};
    switch (FPressed) {
    case spNone: {
        const uint8_t zone = HitZone(p);
        return zone == spUp || zone == spDown || zone == spBox;
    }
    case spUp:
    case spDown: return true;
    case spBox: break;
    default: return false;
    }
    const float room = float(TrackLength() - BoxLength());
    // A box as long as the track has no place to go.
    if (room <= 0)
        return true;
    const float start = Vertical() ? p.Y - FOffs - Fy : p.X - FOffs - Fx;
    const float old = FPosition;
    FPosition = KeptInRange(float(double(start) * FMax / room), FMax);
    UserMoved(old);
    return true;
}

bool TDGObjScrollbar::MouseUp(float /*x*/, float /*y*/, TMouseGestureInfo& /*gesture*/)
{
    FPressed = spNone;
    if (FParent)
        FParent->SetNeedDrawNow();
    return false;
}

}  // namespace kv
