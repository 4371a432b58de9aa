// How the moving button moves by itself: its tick, and its part of the
// movement it shares with the other self-moving kinds.
#include "objects/interactive/moving_button/dg_obj_button_ex.h"

#include "scene/path/path_object.h"

namespace kv {

// --- passes ---

void TDGObjButtonEx::BeforePlay()
{
    TDGObjButton::BeforePlay();
    if (FActive && FMotion.FAutoMove)
        WanderToRandomTarget();
}

void TDGObjButtonEx::Action(TDGDibContext& /*context*/)
{
    if (!StepButton())
        return;
    // It turns before it moves.
    if (FMotion.Turn(FAngle)) {
        UpdateLocalRect();
        return;
    }
    if (MousePressed() || !FDib)
        return;
    const float oldX = Fx, oldY = Fy;
    FMotion.Step(*this);
    PositionChanged(oldX, oldY, Fx, Fy);
}

void TDGObjButtonEx::ChangeActive(bool value)
{
    TDGObjButton::ChangeActive(value);
    if (FActive && FMotion.FAutoMove)
        WanderToRandomTarget();
}

void TDGObjButtonEx::ChangePosition(TPointF delta)
{
    TDGObjButton::ChangePosition(delta);
    if (!FLocked)
        FMotion.Shift(delta);
}

// --- movement ---

void TDGObjButtonEx::MoveTo(float x, float y)
{
    FMotion.MoveTo(*this, x, y);
}

void TDGObjButtonEx::PathTo(float x, float y)
{
    FPathObj->SetAngle(FMotion.MakePath(*this, x, y));
}

void TDGObjButtonEx::WanderToRandomTarget()
{
    TPointF target;
    if (FMotion.RandomTarget(*this, target))
        MoveTo(target.X, target.Y);
}

bool TDGObjButtonEx::GetMoving() const
{
    return FMotion.GetMoving(*this);
}

// --- collisions ---

TCollideEdges TDGObjButtonEx::DriftCollision(float dx, float dy, TDGObjBase*& other)
{
    return FCollide ? Collide(dx, dy, other) : TCollideEdges();
}

void TDGObjButtonEx::CollideAction(TDGObjBase* other, TCollideEdges edges)
{
    if (!FMotion.Collided(*this, other, edges))
        return;
    if (!FMotion.FAutoMove) {
        FMotion.BounceDrift(*this, edges);
        return;
    }
    FMotion.BounceAutoMove(*this, other, edges);
    // A wanderer that does not turn to its new target mirrors itself at
    // the edge instead.
    if (FMotion.FAutoRotate || !FMotion.FFlip)
        return;
    if ((edges & (ceLeft | ceRight)) && FMotion.FEnableFlipX)
        ChangeFlipX(-FlipX());
    if ((edges & (ceTop | ceBottom)) && FMotion.FEnableFlipY)
        ChangeFlipY(-FlipY());
}

}  // namespace kv
