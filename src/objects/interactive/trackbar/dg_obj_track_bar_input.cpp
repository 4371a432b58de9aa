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

}  // namespace

// Splits the bar into the box and the track on either side of it. The box is tested first, so it
// wins where edges meet.
uint8_t TDGObjTrackBar::HitZone(float x, float y) const
{
    const float w = float(FWidth), h = float(FHeight);
    const float bw = float(BoxWidth()), bh = float(BoxHeight());
    // A vertical bar counts its position from the bottom, so the track below the box is tpBefore
    // and the track above it is tpAfter.
    if (HeldVertical()) {
        const float top = Fy + FBoxPos.Y;
        if (TRectF{Fx, top, Fx + w, top + bh}.Contains(x, y))
            return tpBox;
        if (TRectF{Fx, top + bh, Fx + w, Fy + h}.Contains(x, y))
            return tpBefore;
        return TRectF{Fx, Fy, Fx + w, top}.Contains(x, y) ? tpAfter : tpNone;
    }
    // The bottom edge from the position rounded, as stored lessons were laid out with.
    const float bottom = float(RoundHalfEven(Fy)) + h;
    const float left = Fx + FBoxPos.X;
    if (TRectF{left, Fy, left + bw, bottom}.Contains(x, y))
        return tpBox;
    if (TRectF{Fx, Fy, left, bottom}.Contains(x, y))
        return tpBefore;
    return TRectF{left + bw, Fy, Fx + w, bottom}.Contains(x, y) ? tpAfter : tpNone;
}

bool TDGObjTrackBar::PtInObject(float x, float y)
{
    return TRectF{Fx, Fy, Fx + float(FWidth), Fy + float(FHeight)}.Contains(x, y);
}

bool TDGObjTrackBar::IsSolidAt(float x, float y)
{
    // The point is taken relative to the object's own corner here, while PtInObject compares
    // against Fx and Fy.
    return TRectF{0, 0, float(FWidth), float(FHeight)}.Contains(x, y);
}

bool TDGObjTrackBar::MouseDown(float x, float y)
{
    // The zone is kept until MouseUp, which acts on it; a press on the track moves nothing yet.
    FPressed = HitZone(x, y);
    if (FPressed == tpBox) {
        // Despite its name this holds the pointer's place, from which MouseMove takes the distance
        // moved.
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
    // The position is worked out by dividing by this length, so a bar without length stops here.
    const float length = float(HeldVertical() ? FHeight : FWidth);
    if (length == 0)
        return true;
    const float old = FPosition;
    double position;
    if (HeldVertical()) {
        FBoxPos.Y += y - FOldBoxPos.Y;
        // The box's centre, measured from the bottom, is scaled to FMax: height 200, box at 40 and
        // 20 high, FMax 100 gives (200 - 50) * 100 / 200 = 75.
        position = (double(FHeight) - (double(FBoxPos.Y) + BoxHeight() / 2)) * FMax / FHeight;
    } else {
        FBoxPos.X += x - FOldBoxPos.X;
        position = (double(FBoxPos.X) + BoxWidth() / 2) * FMax / FWidth;
    }
    FOldBoxPos = {x, y};
    FPosition = KeptInRange(float(position), FMax);
    // The box snaps to the place of the position.
    FBoxPos = BoxPosition();
    // A move that leaves the position unchanged runs no script and asks for no redraw.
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
    // The press is cleared before the position changes or a script runs, so both already see the
    // bar released. From position 50, a release beside the box asks for 42 or 58.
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
