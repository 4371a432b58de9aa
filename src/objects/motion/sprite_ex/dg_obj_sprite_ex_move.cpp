// How the extended sprite moves by itself when it is not located: its part
// of the movement it shares with the other self-moving kinds; and how its
// items travel with it.
#include "objects/motion/sprite_ex/dg_obj_sprite_ex.h"

#include "scene/object/scene_services.h"
#include "scene/path/path_object.h"

namespace kv {

void TDGObjSpriteEx::MoveTo(float x, float y)
{
    FMotion.MoveTo(*this, x, y);
}

void TDGObjSpriteEx::PathTo(float x, float y)
{
    // The base's path mover takes the path over from a MoveTo under way; it
    // never turns this sprite.
    FMotion.FAutoMoving = false;
    FMotion.MakePath(*this, x, y);
    FPathObj->EnableRotating = false;
    FPathObj->SetIndex(0);
    FPathMoving = FPathObj->MaxPoint() > 0;
}

void TDGObjSpriteEx::MoveToRandomPoint()
{
    TPointF target;
    if (FMotion.RandomTarget(*this, target))
        MoveTo(target.X, target.Y);
}

bool TDGObjSpriteEx::GetMoving() const
{
    return FMotion.GetMoving(*this);
}

// --- position ---

void TDGObjSpriteEx::SetXPos(float x)
{
    const float oldX = Fx, oldY = Fy;
    TDGObjBase::SetXPos(x);
    CarryItems(oldX, oldY);
}

void TDGObjSpriteEx::SetYPos(float y)
{
    const float oldX = Fx, oldY = Fy;
    TDGObjBase::SetYPos(y);
    CarryItems(oldX, oldY);
}

void TDGObjSpriteEx::SetPosition(float x, float y)
{
    const float oldX = Fx, oldY = Fy;
    TDGObjBase::SetPosition(x, y);
    CarryItems(oldX, oldY);
}

void TDGObjSpriteEx::CarryItems(float oldX, float oldY)
{
    ShiftFramePos(Fx - oldX, Fy - oldY);
    if (FMotion.FAutoMove)
        MoveToRandomPoint();
}

void TDGObjSpriteEx::ChangePosition(TPointF delta)
{
    TDGObjBase::ChangePosition(delta);
    if (FLocked)
        return;
    FMotion.Shift(delta);
    // Steps of a relative walk do not scroll; places do.
    if (!FRelativePos)
        ShiftFramePos(delta.X, delta.Y);
    FrameX += delta.X;
    FrameY += delta.Y;
}

// --- collisions ---

TCollideEdges TDGObjSpriteEx::DriftCollision(float dx, float dy, TDGObjBase*& other)
{
    return FCollide ? Collide(dx, dy, other) : TCollideEdges();
}

void TDGObjSpriteEx::CollideAction(TDGObjBase* other, TCollideEdges edges)
{
    if (!FMotion.Collided(*this, other, edges))
        return;
    if (FMotion.FAutoMove)
        FMotion.BounceAutoMove(*this, other, edges);
    else
        BounceDrift(edges);
}

void TDGObjSpriteEx::BounceDrift(TCollideEdges edges)
{
    // A relative walk turns back at the edge it reached; a drift reverses.
    // Neither steps back.
    if (edges & (ceLeft | ceRight)) {
        if (FRelativePos) {
            FInverse = !FInverse;
            SetXPos((edges & ceLeft) ? FMotion.FRegion.Left : FMotion.FRegion.Right);
        } else if (!FLocated) {
            FMotion.FDx = -FMotion.FDx;
        }
        if (FMotion.FFlip)
            ChangeFlipX(-FFlipX);
    }
    if (edges & (ceTop | ceBottom)) {
        if (FRelativePos) {
            FInverse = !FInverse;
            SetYPos((edges & ceTop) ? FMotion.FRegion.Top : FMotion.FRegion.Bottom);
        } else if (!FLocated) {
            FMotion.FDy = -FMotion.FDy;
        }
        if (FMotion.FFlip)
            ChangeFlipY(-FFlipY);
    }
}

}  // namespace kv
