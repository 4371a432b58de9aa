// The scale-rotate object's tick and its drawing.
#include "objects/motion/scale_rotate/dg_obj_scale_rotate.h"

#include "graphics/draw/dib_context.h"
#include "scene/object/scene_services.h"

namespace kv {
namespace {

// One factor's step: past the maximum or below the origin it turns back
// with Return, else restarts at the other end. True at a turn.
bool StepFactor(float& factor, float& step, float origin, float maximum, bool bounce)
{
    bool turned = false;
    if (step != 0 && factor > maximum) {
        turned = true;
        if (bounce)
            step = -step;
        else
            factor = origin;
    }
    if (step != 0 && origin > factor) {
        turned = true;
        if (bounce)
            step = -step;
        else
            factor = maximum;
    }
    return turned;
}

// One axis's drift: past either edge it turns back with Return, else
// reappears at the other edge.
void WrapOrBounce(float& position, float& step, float low, float high, bool bounce)
{
    if (position > high) {
        if (bounce)
            step = -step;
        else
            position = low;
    }
    if (low > position) {
        if (bounce)
            step = -step;
        else
            position = high;
    }
}

}  // namespace

void TDGObjScaleRotate::BeforePlay()
{
    TDGObjBase::BeforePlay();
    if (FTransform.FTransformChildren)
        UpdateChildCenters();
}

void TDGObjScaleRotate::Action(TDGDibContext& /*context*/)
{
    if (!FEnabled || !FActive)
        return;
    if (!FDib && FParent)
        FDib = FParent->Reload(FID);
    if (FTurning.FDelta != 0)
        FTransform.SetAngle(*this, FTurning.NextAngle(FTransform.FAngle, true));
    if ((FDScaleX != 0 || FDScaleY != 0) && StepScales() && !FReturn)
        DoEndEvent();
    // A parent that has just moved it takes this tick's own move.
    if (FParentSetPos) {
        FParentSetPos = false;
        return;
    }
    const float oldX = Fx, oldY = Fy;
    if (FPathMoving)
        StepPathMoving();
    else if (FDx != 0 || FDy != 0)
        DriftStep();
    PositionChanged(oldX, oldY, Fx, Fy);
    if (FTransform.FTransformChildren)
        ChangeFlipChildren();
}

bool TDGObjScaleRotate::StepScales()
{
    // The factors step without the writers' limits and without an event;
    // the cached rectangle follows, so that the grown picture is drawn.
    FTransform.FScaleX += FDScaleX;
    FTransform.FScaleY += FDScaleY;
    const bool turnedX = StepFactor(FTransform.FScaleX, FDScaleX, FOScaleX, FMScaleX, FReturn);
    const bool turnedY = StepFactor(FTransform.FScaleY, FDScaleY, FOScaleY, FMScaleY, FReturn);
    UpdateLocalRect();
    return turnedX || turnedY;
}

void TDGObjScaleRotate::DriftStep()
{
    Fx += FDx;
    Fy += FDy;
    WrapOrBounce(Fx, FDx, FRegion.Left, FRegion.Right, FReturn);
    WrapOrBounce(Fy, FDy, FRegion.Top, FRegion.Bottom, FReturn);
}

void TDGObjScaleRotate::Draw(TDGDibContext& context)
{
    if (!FEnabled)
        return;
    if (!FDib && FParent)
        FDib = FParent->Reload(FID);
    const TPointF c = FTransform.FCenterPos;
    if (FDib)
        context.DrawScaleRotate(FDib, Fx, Fy, FTransform.FScaleX, FTransform.FScaleY, FTransform.FAngle,
                                QPointF(FFlipX, FFlipY), QPointF(c.X, c.Y), uint16_t(FTrans));
    if (FParent && FParent->Designing() && FTransform.FTransformChildren)
        ChangeFlipChildren();
}

}  // namespace kv
