// The float object's properties by number, for scripts, formulas and animations.
#include "objects/motion/float/dg_obj_float.h"

#include "graphics/text/data_string_list.h"
#include "platform/rounding.h"
#include "scene/movement/drift_values.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

#include <algorithm>

namespace kv {
namespace {

constexpr float MaxScale = 5.0f;

}  // namespace

void TDGObjFloat::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // A new DY also refreshes the cached rectangle.
    if (number == pnDY && float(value) != FDy) {
        FDy = float(value);
        UpdateLocalRect();
        return;
    }
    if (SetDriftValue(number, value, FDx, FDy, FRegion))
        return;
    const bool on = value != 0;
    switch (number) {
    case pnFlip: FFlip = on; break;
    case pnEnableFlipX: FEnableFlipX = on; break;
    case pnEnableFlipY: FEnableFlipY = on; break;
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
    case pnProportional: FTransform.FProportional = on; break;
    case pnAlphaSensitive: FAlphaSensitive = on; break;
    case pnTransChilds: FTransform.FTransformChildren = on; break;
    case pnBouncing: FEnableBouncing = on; break;
    case pnSourceFrame: SetSourceFrame(RoundHalfEven(value)); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjFloat::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    if (!GetDriftValue(number, value, FDx, FDy, FRegion)) {
        switch (number) {
        case pnFlip: value = FFlip; break;
        case pnEnableFlipX: value = FEnableFlipX; break;
        case pnEnableFlipY: value = FEnableFlipY; break;
        case pnSpeed: value = FSpeed; break;
        case pnAngle: value = FTransform.FAngle; break;
        case pnScaleX: value = FTransform.FScaleX; break;
        case pnScaleY: value = FTransform.FScaleY; break;
        case pnCenterX: value = FTransform.FCenterPos.X; break;
        case pnCenterY: value = FTransform.FCenterPos.Y; break;
        case pnProportional: value = FTransform.FProportional; break;
        case pnAlphaSensitive: value = FAlphaSensitive; break;
        case pnTransChilds: value = FTransform.FTransformChildren; break;
        case pnBouncing: value = FEnableBouncing; break;
        case pnSourceFrame: value = FSourceFrame; break;
        default: return TDGObjBase::GetValue(number, value, text, obj);
        }
    }
    text.clear();
    return vkNumber;
}

void TDGObjFloat::GetPropsToList(TDataStringList& list)
{
    static constexpr uint16_t Offered[] = {
        19, 20, 21, 22, 23, 24, pnFlip, pnEnableFlipX, pnEnableFlipY, pnSpeed, pnAngle, pnScaleX, pnScaleY,
        pnProportional, pnCenterX, pnCenterY, pnBouncing, pnSourceFrame, pnAlphaSensitive,
    };
    TDGObjBase::GetPropsToList(list);
    for (const uint16_t number : Offered)
        AddPropertyName(list, number);
}

}  // namespace kv
