// The rotate object's tick, its bounces and its drawing.
#include "objects/motion/rotate/dg_obj_rotate.h"

#include "graphics/draw/dib_context.h"
#include "scene/movement/region_edges.h"
#include "scene/object/scene_services.h"

namespace kv {

void TDGObjRotate::BeforePlay()
{
    TDGObjBase::BeforePlay();
    if (FTransform.FTransformChildren) {
        // The children's centres must be taken before they are turned, as the turn is made about
        // them.
        UpdateChildCenters();
        TransformChildren();
    }
}

void TDGObjRotate::Action(TDGDibContext& /*context*/)
{
    if (!FEnabled)
        return;
    // Comes before the FActive test, so an inactive object gets its picture too; while there is
    // none, each tick tries again.
    if (!FDib && FParent)
        FDib = FParent->Reload(FID);
    if (!FActive)
        return;
    // Turning comes before the check on the parent's move, so a carried object still rotates.
    if (FTurning.FDelta != 0)
        SetAngle(FTurning.NextAngle(FTransform.FAngle, false));
    // A parent that has just moved it takes this tick's own move.
    if (FParentSetPos) {
        // The flag holds for one tick only; the next one moves the object again unless the parent
        // sets it anew.
        FParentSetPos = false;
        return;
    }
    if (FPathMoving) {
        StepPathMoving();
    } else if (FDx != 0 || FDy != 0) {
        // The old place is kept because a bounce may alter the new one. With DX 5, a step from 100
        // to 105 that hits the right edge is taken back to 100, and PositionChanged is told the
        // final place.
        const float oldX = Fx, oldY = Fy;
        Fx += FDx;
        Fy += FDy;
        if (const TCollideEdges edges = EdgesPassed(FRegion, Fx, Fy))
            CollideAction(nullptr, edges);
        PositionChanged(oldX, oldY, Fx, Fy);
    } else if (FCollide) {
        // Standing, it still finds what runs into it.
        TDGObjBase* other = nullptr;
        if (const TCollideEdges edges = Collide(FDx, FDy, other))
            CollideAction(other, edges);
    }
    if (FTransform.FTransformChildren)
        ChangeFlipChildren();
}

void TDGObjRotate::CollideAction(TDGObjBase* other, TCollideEdges edges)
{
    if (edges) {
        // The step is reversed before it is added, so a turn from 40 to 45 goes back to 40, unless
        // rocking has already flipped the step in this tick. Writing FAngle directly leaves the
        // children as they are.
        FTurning.FDelta = -FTurning.FDelta;
        FTransform.FAngle += FTurning.FDelta;
    }
    if (FEnableBouncing) {
        if (edges & (ceLeft | ceRight)) {
            FDx = -FDx;
            Fx += FDx;
        } else if (edges & (ceTop | ceBottom)) {
            FDy = -FDy;
            Fy += FDy;
        }
    }
    UpdateLocalRect();
    // The move hook's own collision test skips this step.
    FHasCollided = true;
    // The event comes last, so its handlers see the bounced place and angle; other is null for a
    // region edge.
    DoCollideEvent(other, edges);
}

void TDGObjRotate::Draw(TDGDibContext& context)
{
    if (!FEnabled)
        return;
    // A drawing may come before the first tick, so the picture is fetched here as well.
    if (!FDib && FParent)
        FDib = FParent->Reload(FID);
    const TPointF c = FTransform.FCenterPos;
    if (FDib)
        context.DrawRotate(FDib, Fx, Fy, QPointF(FFlipX, FFlipY), QPointF(c.X, c.Y), FTransform.FAngle,
                           uint16_t(FTrans));
    if (FParent && FParent->Designing() && FTransform.FTransformChildren)
        ChangeFlipChildren();
}

}  // namespace kv
