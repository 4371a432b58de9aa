// The rotate object's properties that scripts write through its setters,
// and the order they are offered in.
#include "objects/motion/rotate/dg_obj_rotate.h"

#include "graphics/text/data_string_list.h"
#include "scene/object/property_names.h"

namespace kv {

void TDGObjRotate::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // Turning or moving the centre moves the bounds, and the children that
    // follow the transform.
    switch (number) {
    case pnAngle: SetAngle(float(value)); break;
    case pnCenterX: FTransform.SetCenter(*this, true, float(value)); break;
    case pnCenterY: FTransform.SetCenter(*this, false, float(value)); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

void TDGObjRotate::OfferKindProps(TDataStringList& list)
{
    // In the order scripts have always been offered them, FromX and FromY
    // (which it does not keep) included; the centre is written and read
    // but not offered.
    for (const int number :
         {pnFromX, pnFromY, pnDX, pnDY, pnRegionLeft, pnRegionTop, pnRegionRight, pnRegionBottom, pnAngleIncrease,
          pnAngle, pnRocking, pnMinAngle, pnMaxAngle, pnTransChilds, pnBouncing})
        AddPropertyName(list, number);
}

}  // namespace kv
