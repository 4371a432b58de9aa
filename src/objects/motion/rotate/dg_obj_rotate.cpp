// The rotate object's record, cloning, angle and picture geometry.
#include "objects/motion/rotate/dg_obj_rotate.h"

#include "scene/geometry/object_geometry.h"
#include "scene/geometry/picture_point.h"
#include "scene/object/prop_text_io.h"

#include <algorithm>
#include <cmath>

namespace kv {
namespace {

// Two angles within single precision's tolerance: a ten-thousandth of the
// smaller of them, and never less than that.
bool SameAngle(float a, float b)
{
    // At 359 and 359.02 the tolerance is 0.0359, so the two count as the same; below 1 degree the
    // floor of 0.0001 takes over, which keeps angles near 0 comparable.
    const double tolerance = std::max(std::min(std::abs(double(a)), std::abs(double(b))) * 1e-4, 1e-4);
    return std::abs(double(a) - b) <= tolerance;
}

}  // namespace

// The base is built blank and Create then fills in the defaults, so they are set in one place.
TDGObjRotate::TDGObjRotate() : TDGObjBase(BlankObject)
{
    TDGObjRotate::Create();
}

// Create is not run here, so the drift, the turning and the bounce flag stay at 0 and false until
// a record or a copy fills them.
std::unique_ptr<TDGObjBase> TDGObjRotate::CreateBlank()
{
    return std::make_unique<TDGObjRotate>(BlankObject);
}

// Rocking is not set, so a new object turns on and on by 5 degrees a tick; the bounds of -5 and 5
// count only once Rocking is switched on.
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

void TDGObjRotate::PropText(TPropTextIo& io)
{
    // This one list serves writing, reading and copying, so a setting added here takes part in all
    // three.
    io.Float(u"DX", FDx);
    io.Float(u"DY", FDy);
    io.Rect(u"Region", FRegion);
    io.Float(u"CenterX", FTransform.FCenterPos.X, 0.5f);
    io.Float(u"CenterY", FTransform.FCenterPos.Y, 0.5f);
    io.Float(u"Angle", FTransform.FAngle, 1);
    io.Float(u"DAngle", FTurning.FDelta, 1);
    io.Bool(u"Rocking", FTurning.FRocking);
    io.Float(u"MinAngle", FTurning.FMinAngle);
    io.Float(u"MaxAngle", FTurning.FMaxAngle);
    io.Bool(u"TransChilds", FTransform.FTransformChildren);
    io.Bool(u"Bouncing", FEnableBouncing);
}

QString TDGObjRotate::PropsToText()
{
    return TDGObjBase::PropsToText() + PropLines([this](TPropTextIo& io) { PropText(io); });
}

void TDGObjRotate::SetPropFromText(QStringView key, QStringView value)
{
    if (!ReadPropLine(key, value, [this](TPropTextIo& io) { PropText(io); }))
        TDGObjBase::SetPropFromText(key, value);
}

void TDGObjRotate::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    FTransform.FScaleX = FTransform.FScaleY = 1;
    if (auto* rotate = dynamic_cast<const TDGObjRotate*>(&source)) {
        // The source's fields go through the copier first, Assign turns it round, and the second
        // pass stores them here. A source of another kind gives only what the base copies.
        TPropTextCopier copier;
        const_cast<TDGObjRotate*>(rotate)->PropText(copier);
        copier.Assign();
        PropText(copier);
    }
    // The centre and the angle may both have changed, and the cached rectangle depends on them.
    UpdateLocalRect();
}

// --- angle and place ---

void TDGObjRotate::SetAngle(float value)
{
    if (SameAngle(value, FTransform.FAngle))
        return;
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
    // Must be run again after any change of angle, centre or place, or FLocalRect and SolidArea go
    // stale.
    FLocalRect = GetRotatedObjRect(*this, FTransform.FCenterPos, FTransform.FAngle);
}

bool TDGObjRotate::PtInObject(float x, float y)
{
    if (!FDib)
        return false;
    // The point is turned back about the centre instead of turning the picture, so the test can
    // look up a pixel of the picture as it is stored.
    const TPointF p = UnrotateObjPoint(x, y, *this, FTransform.FCenterPos, FTransform.FAngle);
    return SolidPicturePoint(*FDib, p, FWidth, FHeight);
}

bool TDGObjRotate::IsSolidAt(float x, float y)
{
    // Takes a point relative to the object's position: with the object at (100, 50), the point (5,
    // 5) is tested as (105, 55). SolidArea answers in the same coordinates.
    return PtInObject(x + Fx, y + Fy);
}

TRectF TDGObjRotate::SolidArea() const
{
    // The turned picture may reach beyond the unturned one.
    return FDib ? FLocalRect.Moved(-Fx, -Fy) : TRectF{};
}

}  // namespace kv
