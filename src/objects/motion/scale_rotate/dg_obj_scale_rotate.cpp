// The scale-rotate object's record, cloning, writers and picture geometry.
#include "objects/motion/scale_rotate/dg_obj_scale_rotate.h"

#include "scene/geometry/picture_point.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"

#include <algorithm>

namespace kv {
namespace {

// Limits for the writer SetScales; the ticking steps in StepScales may go past them.
constexpr float MinScale = 0.01f;
constexpr float MaxScale = 5.0f;

// Older files held the scale settings in percent, and no factor above this is a setting.
constexpr float PercentAbove = 5.0f;

}  // namespace

TDGObjScaleRotate::TDGObjScaleRotate() : TDGObjBase(BlankObject)
{
    TDGObjScaleRotate::Create();
}

void TDGObjScaleRotate::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FTransform.FCenterPos = {0.5f, 0.5f};
    FTransform.FScaleX = FTransform.FScaleY = 1;
    FTurning.FDelta = 5;
    FTurning.FMinAngle = -5;
    FTurning.FMaxAngle = 5;
    // With these defaults both factors grow from 1 by 0.1 a tick; once past 2 they restart at
    // 0.01, unless Return is set, which turns the step round instead.
    FOScaleX = FOScaleY = 0.01f;
    FMScaleX = FMScaleY = 2;
    FDScaleX = FDScaleY = 0.1f;
    FDx = FDy = 1;
    FRegion = {0, 0, 640, 400};
}

// --- the record ---

void TDGObjScaleRotate::KindProps(TPropTextIo& io)
{
    io.Float({u"DAngle", pnDAngle}, FTurning.FDelta);
    io.Float({u"OScaleX", pnOriginScaleX}, FOScaleX, 0.1f);
    io.Float({u"OScaleY", pnOriginScaleY}, FOScaleY, 0.1f);
    io.Float({u"DScaleX", pnDScaleX}, FDScaleX);
    io.Float({u"DScaleY", pnDScaleY}, FDScaleY);
    io.Float({u"MScaleX", pnMaxScaleX}, FMScaleX, 1);
    io.Float({u"MScaleY", pnMaxScaleY}, FMScaleY, 1);
    io.Float({u"DX", pnDX}, FDx);
    io.Float({u"DY", pnDY}, FDy);
    io.Rect({u"Region", pnRegionLeft}, FRegion);
    io.Bool({u"Return", pnReturn}, FReturn);
    io.Bool({u"Rocking", pnRocking}, FTurning.FRocking);
    io.Float({u"MinAngle", pnMinAngle}, FTurning.FMinAngle);
    io.Float({u"MaxAngle", pnMaxAngle}, FTurning.FMaxAngle);
    io.Float({u"CenterX", pnCenterX}, FTransform.FCenterPos.X, 0.5f);
    io.Float({u"CenterY", pnCenterY}, FTransform.FCenterPos.Y, 0.5f);
    io.Bool({u"TransChilds", pnTransChilds}, FTransform.FTransformChildren);
}

bool TDGObjScaleRotate::ReadFromStream(TByteReader& in, int32_t version)
{
    const bool ok = TDGObjBase::ReadFromStream(in, version);
    // A percentage beyond the largest factor is held to it: left above 5 it
    // would read as a percentage again when the scene is saved and loaded.
    for (float* setting : {&FOScaleX, &FOScaleY, &FDScaleX, &FDScaleY, &FMScaleX, &FMScaleY}) {
        if (*setting > PercentAbove)
            *setting = std::min(*setting / 100, MaxScale);
    }
    return ok;
}

void TDGObjScaleRotate::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    FTransform.FAngle = 0;
    FTransform.FScaleX = FTransform.FScaleY = 1;
    UpdateLocalRect();
}

// --- writers ---

void TDGObjScaleRotate::SetScales(double x, double y)
{
    // Both factors are held even if only one is being set: a Y factor that the ticks carried to
    // 5.1 drops to 5 when the X factor is written. Both are in place before Transformed passes
    // them on.
    FTransform.FScaleX = float(std::clamp(x, double(MinScale), double(MaxScale)));
    FTransform.FScaleY = float(std::clamp(y, double(MinScale), double(MaxScale)));
    FTransform.Transformed(*this);
}

void TDGObjScaleRotate::ChangePosition(TPointF delta)
{
    TDGObjBase::ChangePosition(delta);
    if (!FLocked)
        FRegion = FRegion.Moved(delta.X, delta.Y);
}

// --- picture geometry ---

void TDGObjScaleRotate::UpdateLocalRect()
{
    FLocalRect = FTransform.Rect(*this);
}

bool TDGObjScaleRotate::PtInObject(float x, float y)
{
    // The point is taken back through the turn and scale, so it is compared with the plain width
    // and height.
    return FDib && SolidPicturePoint(*FDib, FTransform.Untransform(*this, x, y), FWidth, FHeight);
}

bool TDGObjScaleRotate::IsSolidAt(float x, float y)
{
    return PtInObject(x + Fx, y + Fy);
}

// Relative to the object's position, like the points IsSolidAt takes: a rectangle starting at 90
// with the object at 100 gives -10. It comes from the cached rectangle, so UpdateLocalRect must
// have followed the last change.
TRectF TDGObjScaleRotate::SolidArea() const
{
    // The turned and scaled picture may reach beyond the plain one.
    return FDib ? FLocalRect.Moved(-Fx, -Fy) : TRectF{};
}

}  // namespace kv
