// The rotate object's record, cloning, angle and picture geometry.
#include "objects/motion/rotate/dg_obj_rotate.h"

#include "scene/geometry/object_geometry.h"
#include "scene/geometry/picture_point.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"

#include <algorithm>
#include <cmath>

namespace kv {
namespace {

// Two angles within single precision's tolerance: a ten-thousandth of the
// smaller of them, and never less than that.
bool SameAngle(float a, float b)
{
    // At 90 degrees the tolerance is 0.009, so 90 and 90.005 count as the same angle; near 0 the
    // floor of 0.0001 takes over, since a purely relative tolerance would shrink to nothing there.
    const double tolerance = std::max(std::min(std::abs(double(a)), std::abs(double(b))) * 1e-4, 1e-4);
    return std::abs(double(a) - b) <= tolerance;
}

}  // namespace

TDGObjRotate::TDGObjRotate() : TDGObjBase(BlankObject)
{
    TDGObjRotate::Create();
}

void TDGObjRotate::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FRegion = {0, 0, 320, 200};
    FTransform.FCenterPos = {0.5f, 0.5f};
    FTransform.FScaleX = FTransform.FScaleY = 1;
    FTurning.FDelta = 5;
    FTurning.FMinAngle = -5;
    FTurning.FMaxAngle = 5;
    FEnableBouncing = true;
}

// --- the record ---

void TDGObjRotate::KindProps(TPropTextIo& io)
{
    // The fields are bound directly, so an angle or centre passing through here does not go
    // through SetAngle or SetCenter; a script's write does, by way of SetValue.
    io.Float({u"DX", pnDX}, FDx);
    io.Float({u"DY", pnDY}, FDy);
    io.Rect({u"Region", pnRegionLeft}, FRegion);
    io.Float({u"CenterX", pnCenterX}, FTransform.FCenterPos.X, 0.5f);
    io.Float({u"CenterY", pnCenterY}, FTransform.FCenterPos.Y, 0.5f);
    io.Float({u"Angle", pnAngle}, FTransform.FAngle, 1);
    io.Float({u"DAngle", pnAngleIncrease}, FTurning.FDelta, 1);
    io.Bool({u"Rocking", pnRocking}, FTurning.FRocking);
    io.Float({u"MinAngle", pnMinAngle}, FTurning.FMinAngle);
    io.Float({u"MaxAngle", pnMaxAngle}, FTurning.FMaxAngle);
    io.Bool({u"TransChilds", pnTransChilds}, FTransform.FTransformChildren);
    io.Bool({u"Bouncing", pnBouncing}, FEnableBouncing);
}

void TDGObjRotate::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    // The scale has no entry in KindProps, so it is set here to the same 1 that Create gives it.
    FTransform.FScaleX = FTransform.FScaleY = 1;
}

// --- angle and place ---

void TDGObjRotate::SetAngle(float value)
{
    if (SameAngle(value, FTransform.FAngle))
        return;
    // Stored before the two calls below, because the bounds are worked out from the stored angle.
    FTransform.FAngle = value;
    if (FTransform.FTransformChildren)
        TransformChildren();
    UpdateLocalRect();
}

void TDGObjRotate::ChangePosition(TPointF delta)
{
    TDGObjBase::ChangePosition(delta);
    if (!FLocked)
        FRegion = FRegion.Moved(delta.X, delta.Y);
}

// --- picture geometry ---

void TDGObjRotate::UpdateLocalRect()
{
    // The cached bounds depend on the centre and angle as well as on the object itself, so a
    // change to either has to end here.
    FLocalRect = GetRotatedObjRect(*this, FTransform.FCenterPos, FTransform.FAngle);
}

bool TDGObjRotate::PtInObject(float x, float y)
{
    if (!FDib)
        return false;
    // The point is turned back into the unturned picture, so the pixel test needs no turned copy
    // of the picture.
    const TPointF p = UnrotateObjPoint(x, y, *this, FTransform.FCenterPos, FTransform.FAngle);
    return SolidPicturePoint(*FDib, p, FWidth, FHeight);
}

bool TDGObjRotate::IsSolidAt(float x, float y)
{
    // Takes a point relative to the object's position, while PtInObject expects one in the same
    // coordinates as Fx and Fy.
    return PtInObject(x + Fx, y + Fy);
}

// The cached bounds made relative to the object's position, matching IsSolidAt: with Fx at 100 and
// a left bound of 90, the area starts at -10. Empty without a picture.
TRectF TDGObjRotate::SolidArea() const
{
    // The turned picture may reach beyond the unturned one.
    return FDib ? FLocalRect.Moved(-Fx, -Fy) : TRectF{};
}

}  // namespace kv
