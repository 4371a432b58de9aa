// The track bar under the pointer: the box dragged, the track clicked.
#include "objects/interactive/trackbar/dg_obj_track_bar.h"

#include "objects/interactive/parts/bar_position.h"
#include "platform/rounding.h"
#include "scene/object/macro_list.h"
#include "scene/object/scene_services.h"

#include <algorithm>

namespace kv {
namespace {

// A release on the track beside the box moves the position this far.
constexpr float TrackStep = 8;

bool Inside(float x, float y, float left, float top, float right, float bottom)
{
    return x >= left && x < right && y >= top && y < bottom;
}

}  // namespace

uint8_t TDGObjTrackBar::HitZone(float x, float y) const
{
    const float w = float(FWidth), h = float(FHeight);
    const float bw = float(BoxWidth()), bh = float(BoxHeight());
    if (HeldVertical()) {
        const float top = Fy + FBoxPos.Y;
        if (Inside(x, y, Fx, top, Fx + w, top + bh))
            return tpBox;
        if (Inside(x, y, Fx, top + bh, Fx + w, Fy + h))
            return tpBefore;
        return Inside(x, y, Fx, Fy, Fx + w, top) ? tpAfter : tpNone;
    }
    // The bottom edge from the position rounded, as stored lessons were laid out with.
    const float bottom = float(RoundHalfEven(Fy)) + h;
    const float left = Fx + FBoxPos.X;
    if (Inside(x, y, left, Fy, left + bw, bottom))
        return tpBox;
    if (Inside(x, y, Fx, Fy, left, bottom))
        return tpBefore;
    return Inside(x, y, left + bw, Fy, Fx + w, bottom) ? tpAfter : tpNone;
}

bool TDGObjTrackBar::PtInObject(float x, float y)
{
    return Inside(x, y, Fx, Fy, Fx + float(FWidth), Fy + float(FHeight));
}

bool TDGObjTrackBar::IsSolidAt(float x, float y)
{
    return Inside(x, y, 0, 0, float(FWidth), float(FHeight));
}

bool TDGObjTrackBar::MouseDown(float x, float y)
{
    FPressed = HitZone(x, y);
    if (FPressed == tpBox) {
        FOldBoxPos = {x, y};
        if (FParent)
            FParent->SetNeedDrawNow();
    }
    return FPressed != tpNone;
}

bool TDGObjTrackBar::MouseMove(float x, float y)
{
    if (FPressed == tpNone)
        return HitZone(x, y) != tpNone;
    if (FPressed != tpBox)
        return true;
    const float length = float(HeldVertical() ? FHeight : FWidth);
    if (length == 0)
        return true;
    const float old = FPosition;
    double position;
    if (HeldVertical()) {
        FBoxPos.Y += y - FOldBoxPos.Y;
        position = (double(FHeight) - (double(FBoxPos.Y) + BoxHeight() / 2)) * FMax / FHeight;
    } else {
        FBoxPos.X += x - FOldBoxPos.X;
        position = (double(FBoxPos.X) + BoxWidth() / 2) * FMax / FWidth;
    }
    FOldBoxPos = {x, y};
    FPosition = KeptInRange(float(position), FMax);
    // The box snaps to the place of the position.
    FBoxPos = BoxPosition();
    if (FPosition != old) {
        if (FTracking)
            RunWithoutValues(msClick);
        if (FParent)
            FParent->SetNeedDrawNow();
    }
    return true;
}

bool TDGObjTrackBar::MouseUp(float /*x*/, float /*y*/, TMouseGestureInfo& /*gesture*/)
{
    const uint8_t released = FPressed;
    FPressed = tpNone;
    if (released == tpBefore)
        SetPosition(FPosition - TrackStep);
    else if (released == tpAfter)
        SetPosition(FPosition + TrackStep);
    else if (released == tpBox && !FTracking)
        RunWithoutValues(msClick);
    if (FParent)
        FParent->SetNeedDrawNow();
    return false;
}

}  // namespace kv
