// The scale-rotate object's properties by number, for scripts, formulas and animations.
#include "objects/motion/scale_rotate/dg_obj_scale_rotate.h"

#include "graphics/text/data_string_list.h"
#include "scene/movement/drift_values.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

#include <algorithm>

namespace kv {
namespace {

float Held(double value, double low)
{
    return float(std::clamp(value, low, 5.0));
}

}  // namespace

void TDGObjScaleRotate::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    if (SetDriftValue(number, value, FDx, FDy, FRegion) || FTurning.SetValue(number, value))
        return;
    switch (number) {
    case pnReturn: FReturn = value != 0; break;
    case pnDAngle: FTurning.FDelta = float(value); break;
    case pnOriginScaleX: FOScaleX = Held(value, 0.01); break;
    case pnOriginScaleY: FOScaleY = Held(value, 0.01); break;
    case pnMaxScaleX: FMScaleX = Held(value, 0.05); break;
    case pnMaxScaleY: FMScaleY = Held(value, 0.05); break;
    case pnDScaleX: FDScaleX = float(value); break;
    case pnDScaleY: FDScaleY = float(value); break;
    case pnScale: SetScales(value, value); break;
    case pnAngle: FTransform.SetAngle(*this, float(value)); break;
    case pnScaleX: SetScales(value, FTransform.FScaleY); break;
    case pnScaleY: SetScales(FTransform.FScaleX, value); break;
    case pnCenterX: FTransform.SetCenter(*this, true, float(value)); break;
    case pnCenterY: FTransform.SetCenter(*this, false, float(value)); break;
    case pnTransChilds: FTransform.FTransformChildren = value != 0; break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjScaleRotate::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    if (!GetDriftValue(number, value, FDx, FDy, FRegion) && !FTurning.GetValue(number, value)) {
        switch (number) {
        case pnReturn: value = FReturn; break;
        case pnDAngle: value = FTurning.FDelta; break;
        case pnOriginScaleX: value = FOScaleX; break;
        case pnOriginScaleY: value = FOScaleY; break;
        case pnMaxScaleX: value = FMScaleX; break;
        case pnMaxScaleY: value = FMScaleY; break;
        case pnDScaleX: value = FDScaleX; break;
        case pnDScaleY: value = FDScaleY; break;
        case pnAngle: value = FTransform.FAngle; break;
        case pnScaleX: value = FTransform.FScaleX; break;
        case pnScaleY: value = FTransform.FScaleY; break;
        case pnCenterX: value = FTransform.FCenterPos.X; break;
        case pnCenterY: value = FTransform.FCenterPos.Y; break;
        case pnTransChilds: value = FTransform.FTransformChildren; break;
        // Scale among the others.
        default: return TDGObjBase::GetValue(number, value, text, obj);
        }
    }
    text.clear();
    return vkNumber;
}

void TDGObjScaleRotate::GetPropsToList(TDataStringList& list)
{
    static constexpr uint16_t Offered[] = {
        pnAngle, pnDAngle, pnOriginScaleX, pnOriginScaleY, pnMaxScaleX, pnMaxScaleY, pnDScaleX, pnDScaleY,
        pnScaleX, pnScaleY, pnScale, 19, 20, pnReturn, pnRocking, pnMinAngle, pnMaxAngle, 21, 22, 23, 24,
        pnCenterX, pnCenterY, pnTransChilds,
    };
    TDGObjBase::GetPropsToList(list);
    for (const uint16_t number : Offered)
        AddPropertyName(list, number);
}

}  // namespace kv
