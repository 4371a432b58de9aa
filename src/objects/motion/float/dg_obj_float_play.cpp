// The float object's tick: its drift, its bounces and its glide clear of
// what it hits.
#include "objects/motion/float/dg_obj_float.h"

#include "scene/movement/region_edges.h"
#include "scene/object/scene_services.h"

#include <cmath>

namespace kv {
namespace {

// A glide clear of a hit object takes this many ticks.
constexpr uint16_t GlideSteps = 10;

}  // namespace

void TDGObjFloat::BeforePlay()
{
    TDGObjBase::BeforePlay();
    UpdateLocalRect();
    StopGlide();
    if (FTransform.FTransformChildren) {
        UpdateChildCenters();
        TransformChildren();
    }
}

void TDGObjFloat::Action(TDGDibContext& /*context*/)
{
    if (!Shown())
        return;
    if (!FEnabled || !FActive) {
        StopGlide();
        FParentSetPos = false;
        return;
    }
    if (!FDib && FParent)
        FDib = FParent->Reload(FID);
    if (!FDib)
        return;
    // A parent that has just moved it takes this tick's own move.
    if (FParentSetPos) {
        FParentSetPos = false;
        return;
    }
    if (FBouncing) {
        GlideStep();
        return;
    }
    if (--FCount > 0)
        return;
    const float oldX = Fx, oldY = Fy;
    FHasCollided = false;
    if (FPathMoving) {
        StepPathMoving();
    } else {
        Fx += FDx;
        Fy += FDy;
        if (const TCollideEdges edges = EdgesPassed(FRegion, Fx, Fy))
            CollideAction(nullptr, edges);
    }
    FCount = FSpeed;
    PositionChanged(oldX, oldY, Fx, Fy);
    if (FTransform.FTransformChildren)
        ChangeFlipChildren();
}

void TDGObjFloat::ChangeVisible(bool value)
{
    TDGObjBase::ChangeVisible(value);
    if (!value)
        StopGlide();
}

void TDGObjFloat::CollideAction(TDGObjBase* other, TCollideEdges edges)
{
    FHasCollided = true;
    DoCollideEvent(other, edges);
    if (!FEnabled || !FActive || (FDx == 0 && FDy == 0)) {
        FHasCollided = false;
        UpdateLocalRect();
        return;
    }
    if (FEnableBouncing) {
        // When both axes start a glide, the second one's counts.
        if (edges & (ceLeft | ceRight)) {
            FDx = -FDx;
            if (FFlip && FEnableFlipX)
                FFlipX = int16_t(-FFlipX);
            if (other)
                StartGlide((edges & ceLeft) ? other->Fx + float(other->Width()) : other->Fx - float(FWidth), Fy);
        }
        if (edges & (ceTop | ceBottom)) {
            FDy = -FDy;
            if (FFlip && FEnableFlipY)
                FFlipY = int16_t(-FFlipY);
            if (other)
                StartGlide(Fx, (edges & ceTop) ? other->Fy + float(other->Height()) : other->Fy - float(FHeight));
        }
    }
    KeepInRegion();
    UpdateLocalRect();
}

void TDGObjFloat::KeepInRegion()
{
    if (FRegion.IsEmpty())
        return;
    if (FRegion.Left > Fx)
        Fx = FRegion.Left + std::abs(FDx);
    if (Fx > FRegion.Right)
        Fx = FRegion.Right - std::abs(FDx);
    if (FRegion.Top > Fy)
        Fy = FRegion.Top + std::abs(FDy);
    if (Fy > FRegion.Bottom)
        Fy = FRegion.Bottom - std::abs(FDy);
}

// --- the glide ---

void TDGObjFloat::StartGlide(float x, float y)
{
    FBouncingDis = {(x - Fx) / float(GlideSteps), (y - Fy) / float(GlideSteps)};
    FBouncingCount = 0;
    // A glide that replaces another keeps the collisions the first one found.
    if (!FBouncing)
        FGlideCollision = FCollide;
    FCollide = false;
    FBouncing = true;
}

void TDGObjFloat::GlideStep()
{
    SetPosition(Fx + FBouncingDis.X, Fy + FBouncingDis.Y);
    // The move's scripts may have stopped the glide already.
    if (FBouncing && ++FBouncingCount >= GlideSteps)
        StopGlide();
}

void TDGObjFloat::StopGlide()
{
    if (FBouncing)
        FCollide = FGlideCollision;
    FBouncing = false;
    FBouncingDis = {};
    FBouncingCount = 0;
}

}  // namespace kv
