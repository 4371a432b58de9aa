// The float object's properties that scripts write through its transform or
// hold to a range, and the order they are offered in.
#include "objects/motion/float/dg_obj_float.h"

#include "graphics/text/data_string_list.h"
#include "platform/rounding.h"
#include "scene/object/property_names.h"

#include <algorithm>

namespace kv {
namespace {

constexpr float MaxScale = 5.0f;

}  // namespace

void TDGObjFloat::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // The writes that go through the transform, or are held to a range.
    switch (number) {
    case pnSpeed: FSpeed = std::max<int16_t>(RoundHalfEven<int16_t>(value), 1); break;
    case pnAngle: FTransform.SetAngle(*this, float(value)); break;
    case pnScaleX:
    case pnScaleY: {
        // Compared before it is held to 0 .. 5.
        const bool x = number == pnScaleX;
        if (float(value) != (x ? FTransform.FScaleX : FTransform.FScaleY))
            FTransform.ChangeScale(*this, x, std::clamp(float(value), 0.0f, MaxScale));
        break;
    }
    case pnCenterX: FTransform.SetCenter(*this, true, float(value)); break;
    case pnCenterY: FTransform.SetCenter(*this, false, float(value)); break;
    case pnSourceFrame: SetSourceFrame(RoundHalfEven(value)); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

void TDGObjFloat::KindPropChanged(uint16_t number)
{
    if (number == pnDY)
        UpdateLocalRect();
}

void TDGObjFloat::OfferKindProps(TDataStringList& list)
{
    // In the order scripts have always been offered them.
    for (const int number : {pnDX, pnDY, pnRegionLeft, pnRegionTop, pnRegionRight, pnRegionBottom, pnFlip,
                             pnEnableFlipX, pnEnableFlipY, pnSpeed, pnAngle, pnScaleX, pnScaleY, pnProportional,
                             pnCenterX, pnCenterY, pnBouncing, pnSourceFrame, pnAlphaSensitive})
        AddPropertyName(list, number);
}

}  // namespace kv
