// The scale object's tick, drawing and hit test.
#include "objects/motion/scale/dg_obj_scale.h"

#include "graphics/draw/dib_context.h"
#include "scene/geometry/object_geometry.h"
#include "scene/geometry/picture_point.h"
#include "scene/object/scene_services.h"

#include <cmath>

namespace kv {

// The two bounds may come in either order. When they are equal, the second test finds every other
// scale out of range.
bool TDGObjScale::OutOfRange() const
{
    if (FMax > FMin)
        return FScale > FMax || FScale < FMin;
    return FScale < FMax || FScale > FMin;
}

void TDGObjScale::RangeEnded()
{
    // One step back at once: with a bound of 1 and a step of 0.05, a scale of 1.05 returns to 1
    // and the step becomes -0.05. With Rebirth also set, the block below replaces both results.
    if (FReturn) {
        FDs = -FDs;
        FScale += FDs;
    }
    if (FRebirth) {
        FScale = FMin;
        // A shrinking range shrinks from its start again.
        FDs = FMin > FMax ? -std::abs(FDs) : std::abs(FDs);
        if (FRandom && FParent) {
            QRandomGenerator& random = FParent->RandomSource();
            const double r1 = random.generateDouble(), r2 = random.generateDouble();
            Fx = FRegion.Left + float(r1 * FRegion.Width());
            Fy = FRegion.Top + float(r2 * FRegion.Height());
        }
    }
    // Made inactive before OnEnd runs, so that a script there which activates the object again is
    // not overruled.
    if (!FReturn && !FRebirth) {
        ChangeActive(false);
        DoEndEvent();
    }
}

void TDGObjScale::Action(TDGDibContext& /*context*/)
{
    if (!FEnabled)
        return;
    // Comes before the FActive test, so that an inactive object still gets its picture.
    FetchPicture();
    if (!FActive)
        return;
    const float oldX = Fx, oldY = Fy;
    if (FDib) {
        if (FPathMoving)
            StepPathMoving();
        // Written directly: the writer's bounds are for scripts.
        if (FDs != 0) {
            if (OutOfRange())
                RangeEnded();
            else
                FScale += FDs;
        }
    }
    // Covers a path step and a random rebirth alike.
    if (Fx != oldX || Fy != oldY)
        PositionChanged(oldX, oldY, Fx, Fy);
    UpdateLocalRect();
    FParentSetPos = false;
}

void TDGObjScale::Draw(TDGDibContext& context)
{
    if (!FEnabled || !FetchPicture())
        return;
    context.DrawScaleRotate(FDib, Fx, Fy, FScale, FScale, 0, QPointF(FFlipX, FFlipY),
                            QPointF(FCenterPos.X, FCenterPos.Y), uint16_t(FTrans));
}

void TDGObjScale::UpdateLocalRect()
{
    // The centre, the angle 0 and the scale must match those in Draw and PtInObject, or the box,
    // the picture and the hits would part.
    FLocalRect = GetTransformedObjRect(*this, FCenterPos, 0, FScale, FScale);
}

bool TDGObjScale::PtInObject(float x, float y)
{
    if (!FDib)
        return false;
    return SolidPicturePoint(*FDib, UntransformObjPoint(x, y, *this, FCenterPos, 0, FScale, FScale), FWidth,
                             FHeight);
}

bool TDGObjScale::IsSolidAt(float x, float y)
{
    return PtInObject(x + Fx, y + Fy);
}

}  // namespace kv
