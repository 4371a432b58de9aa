// The merge object's tick: the fade, the drift and its walls; and its drawing.
#include "objects/motion/merge/dg_obj_merge.h"

#include "graphics/draw/dib_context.h"
#include "platform/rounding.h"
#include "scene/object/scene_services.h"

#include <algorithm>

namespace kv {

void TDGObjMerge::Fade()
{
    if (FDt == 0)
        return;
    // The base field directly, in 16 bits, without the opacity writer's
    // bounds: a turning fade stays a step outside for one tick.
    FTrans = int16_t(FTrans + FDt);
    if (FTrans < FMinTrans || FTrans > FMaxTrans) {
        if (FReturn)
            FDt = int16_t(-FDt);
        else
            FTrans = FMinTrans;
    }
}

float TDGObjMerge::Along(float span)
{
    const double r = FParent ? FParent->RandomSource().generateDouble() : 0;
    return float(RoundHalfEven(r * span));
}

void TDGObjMerge::Action(TDGDibContext& /*context*/)
{
    if (!FEnabled)
        return;
    FetchPicture();
    if (!FActive)
        return;
    Fade();
    if (FParentSetPos) {
        FParentSetPos = false;
        return;
    }
    if (FPathMoving) {
        StepPathMoving();
        return;
    }
    if (FDx == 0 && FDy == 0)
        return;
    const float oldX = Fx, oldY = Fy;
    TDGObjBase* hit = nullptr;
    TCollideEdges edges;
    if (FCollide)
        edges = Collide(float(FDx), float(FDy), hit);
    Fx = float(Fx + FDx);
    Fy = float(Fy + FDy);
    if (!edges) {
        if (FParent)
            FParent->EventValues().Value1 = 0;
        if (Fx < FRegion.Left)
            edges = ceLeft;
        else if (Fx > FRegion.Right)
            edges = ceRight;
        if (Fy < FRegion.Top)
            edges |= ceTop;
        if (Fy > FRegion.Bottom)
            edges |= ceBottom;
    }
    if (edges)
        CollideAction(hit, edges);
    if (FIsFlip) {
        // A DY of 0 turns the picture upside down, as the lessons show it.
        FFlipX = FDx > 0 ? 1 : -1;
        FFlipY = FDy > 0 ? 1 : -1;
    }
    PositionChanged(oldX, oldY, Fx, Fy);
}

void TDGObjMerge::CollideAction(TDGObjBase* other, TCollideEdges edges)
{
    if (edges & (ceLeft | ceRight)) {
        if (FMoveReturn)
            FDx = -FDx;
        else
            Fx = float(FFromX);
        if (FIsRandom && FDy == 0)
            Fy = FRegion.Top + Along(FRegion.Height());
    }
    if (edges & (ceTop | ceBottom)) {
        if (FMoveReturn)
            FDy = -FDy;
        else
            Fy = float(FFromY);
        if (FIsRandom && FDx == 0)
            Fx = FRegion.Left + Along(FRegion.Width());
    }
    // The move's report does not test collisions again.
    FHasCollided = true;
    DoCollideEvent(other, edges);
}

void TDGObjMerge::Draw(TDGDibContext& context)
{
    if (!FEnabled || !FetchPicture() || FTrans < 0)
        return;
    context.DrawDib(FDib, QPointF(Fx, Fy), QPointF(FOriginX, FOriginY), QSizeF(FWidth, FHeight),
                    QPointF(FFlipX, FFlipY), uint16_t(std::min<int16_t>(FTrans, 100)));
}

}  // namespace kv
