// The distortion objects' properties by number, for scripts, formulas and animations.
#include "objects/motion/distort/dg_obj_distort.h"

#include "graphics/text/data_string_list.h"
#include "platform/rounding.h"
#include "scene/movement/drift_values.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

namespace kv {

void TDGObjDistort::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    if (SetDriftValue(number, value, FDx, FDy, FRegion))
        return;
    switch (number) {
    case pnFlip: FFlip = value != 0; break;
    // Taken as 16-bit numbers, wrapping as they always have.
    case pnLineIncreasement: SetLineIncrease(uint16_t(RoundHalfEven<int64_t>(value))); break;
    case pnMaxPoint: SetMaxPoint(int16_t(uint16_t(RoundHalfEven<int64_t>(value)))); break;
    case pnLinkWith: SetLinkObject(text); break;
    case pnAngle: FAngle = float(value); break;
    case pnSkew: FSkew = value != 0; break;
    case pnSkewDistance: SetSkewDistance(float(value)); break;
    default: TDGObjBase::SetValue(number, value, text, obj); return;
    }
    UpdateLocalRect();
}

uint8_t TDGObjDistort::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    if (number == pnLinkWith) {
        value = 0;
        text = FLinkObjName;
        return vkText;
    }
    if (!GetDriftValue(number, value, FDx, FDy, FRegion)) {
        switch (number) {
        case pnFlip: value = FFlip; break;
        case pnLineIncreasement: value = LineIncrease(); break;
        case pnMaxPoint: value = FDMax; break;
        case pnAngle: value = FAngle; break;
        case pnSkew: value = FSkew; break;
        case pnSkewDistance: value = FSkewDistance; break;
        default: return TDGObjBase::GetValue(number, value, text, obj);
        }
    }
    text.clear();
    return vkNumber;
}

void TDGObjDistort::GetPropsToList(TDataStringList& list)
{
    static constexpr uint16_t Offered[] = {
        19, 20, 21, 22, 23, 24, pnFlip, pnLineIncreasement, pnMaxPoint, pnAngle, pnSkew, pnSkewDistance, pnLinkWith,
    };
    TDGObjBase::GetPropsToList(list);
    for (const uint16_t number : Offered)
        AddPropertyName(list, number);
}

}  // namespace kv
