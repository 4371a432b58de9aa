// The skew object's properties by number, for scripts, formulas and animations.
#include "objects/motion/skew/dg_obj_skew.h"

#include "graphics/text/data_string_list.h"
#include "platform/rounding.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

namespace kv {

void TDGObjSkew::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // The writes that hold the angles and the centre to their ranges, or
    // start and stop the shear.
    switch (number) {
    case pnMax: SetMaxSkew(float(value)); break;
    case pnMin: SetMinSkew(float(value)); break;
    case pnSkew: SetCurrentSkew(float(value)); break;
    case pnDuration: SetDuration(RoundHalfEven(value)); break;
    case pnCenterX: SetCenterX(float(value)); break;
    case pnCenterY: SetCenterY(float(value)); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjSkew::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    switch (number) {
    case pnCenterX: value = FCenterPos.X; break;
    case pnCenterY: value = FCenterPos.Y; break;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
    text.clear();
    return vkNumber;
}

void TDGObjSkew::OfferKindProps(TDataStringList& list)
{
    // The list scripts are offered, as authors have always seen it.
    for (const int number : {pnDX, pnDY, pnRegionLeft, pnRegionTop, pnRegionRight, pnRegionBottom, pnFlip,
                             pnReturn, pnLineIncreasement, pnMax, pnMin, pnCenterPos, pnTurbulence, pnAngle})
        AddPropertyName(list, number);
}

}  // namespace kv
