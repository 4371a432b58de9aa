// The distortion objects' properties by number, for scripts, formulas and animations.
#include "objects/motion/distort/dg_obj_distort.h"

#include "graphics/text/data_string_list.h"
#include "platform/rounding.h"
#include "scene/object/property_names.h"

namespace kv {

void TDGObjDistort::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    switch (number) {
    // Taken as 16-bit numbers, wrapping as they always have.
    case pnLineIncreasement: SetLineIncrease(uint16_t(RoundHalfEven<int64_t>(value))); break;
    case pnMaxPoint: SetMaxPoint(int16_t(uint16_t(RoundHalfEven<int64_t>(value)))); break;
    case pnLinkWith: SetLinkObject(text); break;
    case pnSkewDistance: SetSkewDistance(float(value)); break;
    // Stored as declared; the rectangle follows even when the value stays.
    case pnFlip:
    case pnAngle:
    case pnSkew: TDGObjBase::SetValue(number, value, text, obj); break;
    default: TDGObjBase::SetValue(number, value, text, obj); return;
    }
    UpdateLocalRect();
}

void TDGObjDistort::OfferKindProps(TDataStringList& list)
{
    // In the order scripts have always been offered them.
    for (const int number : {pnDX, pnDY, pnRegionLeft, pnRegionTop, pnRegionRight, pnRegionBottom, pnFlip,
                             pnLineIncreasement, pnMaxPoint, pnAngle, pnSkew, pnSkewDistance, pnLinkWith})
        AddPropertyName(list, number);
}

}  // namespace kv
