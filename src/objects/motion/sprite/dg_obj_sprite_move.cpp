// How the sprite moves by itself: its part of the movement it shares with
// the other self-moving kinds.
#include "objects/motion/sprite/dg_obj_sprite.h"

#include "scene/object/scene_services.h"
#include "scene/path/path_object.h"

namespace kv {

void TDGObjSprite::MoveTo(float x, float y)
{
    FMotion.MoveTo(*this, x, y);
}

void TDGObjSprite::PathTo(float x, float y)
{
    // The base's path mover takes the path over from a MoveTo under way.
    FMotion.FAutoMoving = false;
    const float direction = FMotion.MakePath(*this, x, y);
    FPathObj->SetAngle(direction);
    FPathObj->EnableRotating = FMotion.FAutoRotate;
    FPathObj->SetIndex(0);
    FPathMoving = FPathObj->MaxPoint() > 0;
}

void TDGObjSprite::MoveToRandomPoint()
{
    TPointF target;
    if (!FMotion.RandomTarget(*this, target))
        return;
    // Without turning, a mirroring sprite faces its way instead.
    if (!FMotion.FAutoRotate && FMotion.FFlip) {
        const TPointF origin = ScrollOffset();
        if (FMotion.FEnableFlipX)
            ChangeFlipX(target.X > Fx - origin.X ? 1 : -1);
        if (FMotion.FEnableFlipY)
            ChangeFlipY(target.Y > Fy - origin.Y ? 1 : -1);
    }
    MoveTo(target.X, target.Y);
}

bool TDGObjSprite::GetMoving() const
{
    return FMotion.GetMoving(*this);
}

// --- position ---

void TDGObjSprite::SetXPos(float x)
{
    TDGObjBase::SetXPos(x);
    if (FMotion.FAutoMove)
        MoveToRandomPoint();
}

void TDGObjSprite::SetYPos(float y)
{
    TDGObjBase::SetYPos(y);
    if (FMotion.FAutoMove)
        MoveToRandomPoint();
}

void TDGObjSprite::SetPosition(float x, float y)
{
    TDGObjBase::SetPosition(x, y);
    if (FMotion.FAutoMove)
        MoveToRandomPoint();
}

void TDGObjSprite::ChangePosition(TPointF delta)
{
    TDGObjBase::ChangePosition(delta);
    if (!FLocked)
        FMotion.Shift(delta);
}

// --- collisions ---

TCollideEdges TDGObjSprite::DriftCollision(float dx, float dy, TDGObjBase*& other)
{
    // A hit handled already skips this test; the move hook then drops the mark.
    if (!FCollide || FHasCollided || !FParent || FParent->Designing())
        return {};
    if (!FNegCollide)
        return Collide(dx, dy, other);
    // Only the named collide object counts.
    TDGObjBase* target = FWillCollideObj.Get();
    const TCollideEdges edges = target ? CheckCollideWith(target, dx, dy) : TCollideEdges();
    if (edges)
        other = target;
    return edges;
}

void TDGObjSprite::CollideAction(TDGObjBase* other, TCollideEdges edges)
{
    if (!FMotion.Collided(*this, other, edges) || !FEnableBouncing)
        return;
    if (FMotion.FAutoMove)
        FMotion.BounceAutoMove(*this, other, edges);
    else
        FMotion.BounceDrift(*this, edges);
}

}  // namespace kv
