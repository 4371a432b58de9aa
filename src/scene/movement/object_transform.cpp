#include "scene/movement/object_transform.h"

#include "scene/geometry/object_geometry.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace kv {
namespace {

constexpr float MinScale = 0.01f;
constexpr float MaxScale = 5.0f;

}  // namespace

void TObjTransform::Props(TPropTextIo& io)
{
    io.Float({u"Angle", pnAngle}, FAngle);
    io.Float({u"ScaleX", pnScaleX}, FScaleX, 1);
    io.Float({u"ScaleY", pnScaleY}, FScaleY, 1);
    io.Bool({u"Proportional", pnProportional}, FProportional);
    io.Bool({u"TransChilds", pnTransChilds}, FTransformChildren);
    io.Float({u"CenterX", pnCenterX}, FCenterPos.X, 0.5f);
    io.Float({u"CenterY", pnCenterY}, FCenterPos.Y, 0.5f);
}

void TObjTransform::Transformed(TDGObjBase& obj)
{
    if (FTransformChildren)
        obj.TransformChildren();
    obj.UpdateLocalRect();
    obj.DoTransformEvent();
}

void TObjTransform::SetAngle(TDGObjBase& obj, float value)
{
    if (value == FAngle)
        return;
    FAngle = value;
    Transformed(obj);
}

void TObjTransform::ChangeScale(TDGObjBase& obj, bool x, float value)
{
    (x ? FScaleX : FScaleY) = value;
    if (FProportional)
        (x ? FScaleY : FScaleX) = value;
    Transformed(obj);
}

void TObjTransform::SetScale(TDGObjBase& obj, bool x, float value)
{
    value = std::clamp(value, MinScale, MaxScale);
    // The comparison follows the clamp, so 7 becomes 5 and does nothing when the factor is already
    // 5. Only the named factor is compared: with FProportional, X at 2 and Y at 3, setting X to 2
    // leaves Y at 3.
    if (value != (x ? FScaleX : FScaleY))
        ChangeScale(obj, x, value);
}

void TObjTransform::SetCenter(TDGObjBase& obj, bool x, float value)
{
    (x ? FCenterPos.X : FCenterPos.Y) = value;
    if (FTransformChildren)
        obj.UpdateChildCenters();
    obj.UpdateLocalRect();
}

TRectF TObjTransform::Rect(const TDGObjBase& obj) const
{
    return GetTransformedObjRect(obj, FCenterPos, FAngle, FScaleX, FScaleY);
}

TPointF TObjTransform::Untransform(const TDGObjBase& obj, float x, float y) const
{
    // Compared bit for bit: a turn by -0 keeps the sign of its sine.
    const double back = -double(FAngle);
    if (std::bit_cast<uint64_t>(FUnturn.Degrees) != std::bit_cast<uint64_t>(back))
        FUnturn = TTurn::Of(back);
    return UntransformObjPoint(x, y, obj, FCenterPos, FUnturn, FScaleX, FScaleY);
}

}  // namespace kv
