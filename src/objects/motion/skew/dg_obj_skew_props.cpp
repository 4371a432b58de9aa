// The skew object's properties by number, for scripts, formulas and animations.
#include "objects/motion/skew/dg_obj_skew.h"

#include "graphics/text/data_string_list.h"
#include "platform/rounding.h"
#include "scene/movement/drift_values.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

namespace kv {

void TDGObjSkew::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    if (SetDriftValue(number, value, FDx, FDy, FRegion))
        return;
    const bool on = value != 0;
    switch (number) {
    case pnReturn: FReturn = on; break;
    case pnMax: SetMaxSkew(float(value)); break;
    case pnCenterPos: SetSkewCenter(float(value)); break;
    // From the next start on.
    case pnTurbulence: FTurbulence = on; break;
    case pnMin: SetMinSkew(float(value)); break;
    case pnOrientation: FOrient = uint16_t(RoundHalfEven(value)); break;
    case pnSkew: SetCurrentSkew(float(value)); break;
    case pnDuration: SetDuration(RoundHalfEven(value)); break;
    case pnAutoReverse: FAni.SetAutoReverse(on); break;
    case pnAnimationType: FAni.SetAnimationTypeIndex(RoundHalfEven(value)); break;
    case pnInterpolation: FAni.SetInterpolationIndex(RoundHalfEven(value)); break;
    case pnCenterX: SetCenterX(float(value)); break;
    case pnCenterY: SetCenterY(float(value)); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjSkew::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    if (!GetDriftValue(number, value, FDx, FDy, FRegion)) {
        switch (number) {
        case pnReturn: value = FReturn; break;
        case pnMax: value = FMax; break;
        case pnCenterPos: value = FCenter; break;
        case pnTurbulence: value = FTurbulence; break;
        case pnMin: value = FMin; break;
        case pnOrientation: value = FOrient; break;
        case pnSkew: value = FCurrent; break;
        case pnDuration: value = FDuration; break;
        case pnAutoReverse: value = FAni.AutoReverse(); break;
        case pnAnimationType: value = FAni.AnimationTypeIndex(); break;
        case pnInterpolation: value = FAni.InterpolationIndex(); break;
        case pnCenterX: value = FCenterPos.X; break;
        case pnCenterY: value = FCenterPos.Y; break;
        default: return TDGObjBase::GetValue(number, value, text, obj);
        }
    }
    text.clear();
    return vkNumber;
}

void TDGObjSkew::GetPropsToList(TDataStringList& list)
{
    // The list scripts are offered, as authors have always seen it.
    static constexpr uint16_t Offered[] = {
        19, 20, 21, 22, 23, 24, 25, pnReturn, 32, pnMax, pnMin, pnCenterPos, pnTurbulence, pnAngle,
    };
    TDGObjBase::GetPropsToList(list);
    for (const uint16_t number : Offered)
        AddPropertyName(list, number);
}

}  // namespace kv
