// The rotate object's properties by number, for scripts, formulas and animations.
#include "objects/motion/rotate/dg_obj_rotate.h"

#include "graphics/text/data_string_list.h"
#include "scene/movement/drift_values.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

namespace kv {

void TDGObjRotate::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    if (SetDriftValue(number, value, FDx, FDy, FRegion) || FTurning.SetValue(number, value))
        return;
    switch (number) {
    case pnAngleIncrease: FTurning.FDelta = float(value); break;
    case pnAngle: SetAngle(float(value)); break;
    case pnCenterX: FTransform.SetCenter(*this, true, float(value)); break;
    case pnCenterY: FTransform.SetCenter(*this, false, float(value)); break;
    case pnTransChilds: FTransform.FTransformChildren = value != 0; break;
    case pnBouncing: FEnableBouncing = value != 0; break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjRotate::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    if (!GetDriftValue(number, value, FDx, FDy, FRegion) && !FTurning.GetValue(number, value)) {
        switch (number) {
        case pnAngleIncrease: value = FTurning.FDelta; break;
        case pnAngle: value = FTransform.FAngle; break;
        case pnCenterX: value = FTransform.FCenterPos.X; break;
        case pnCenterY: value = FTransform.FCenterPos.Y; break;
        case pnTransChilds: value = FTransform.FTransformChildren; break;
        case pnBouncing: value = FEnableBouncing; break;
        default: return TDGObjBase::GetValue(number, value, text, obj);
        }
    }
    text.clear();
    return vkNumber;
}

void TDGObjRotate::GetPropsToList(TDataStringList& list)
{
    static constexpr uint16_t Offered[] = {
        pnFromX, pnFromY, 19, 20, 21, 22, 23, 24, pnAngleIncrease, pnAngle, pnRocking, pnMinAngle, pnMaxAngle,
        pnTransChilds, pnBouncing,
    };
    TDGObjBase::GetPropsToList(list);
    for (const uint16_t number : Offered)
        AddPropertyName(list, number);
}

}  // namespace kv
