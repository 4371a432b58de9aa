// The scale-rotate object's properties that scripts write through its
// transform or hold to a range, the turn and scale it stands at, and the
// order they are offered in.
#include "objects/motion/scale_rotate/dg_obj_scale_rotate.h"

#include "graphics/text/data_string_list.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

#include <algorithm>

namespace kv {
namespace {

// Both ends are included: with a low end of 0.05, a value of 0 gives 0.05 and 9 gives 5. The low
// end must not exceed 5, as std::clamp requires.
float Held(double value, double low)
{
    return float(std::clamp(value, low, 5.0));
}

}  // namespace

void TDGObjScaleRotate::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // The writes held to a range or made through the transform.
    switch (number) {
    case pnOriginScaleX: FOScaleX = Held(value, 0.01); break;
    case pnOriginScaleY: FOScaleY = Held(value, 0.01); break;
    case pnMaxScaleX: FMScaleX = Held(value, 0.05); break;
    case pnMaxScaleY: FMScaleY = Held(value, 0.05); break;
    case pnScale: SetScales(value, value); break;
    case pnAngle: FTransform.SetAngle(*this, float(value)); break;
    case pnScaleX: SetScales(value, FTransform.FScaleY); break;
    case pnScaleY: SetScales(FTransform.FScaleX, value); break;
    case pnCenterX: FTransform.SetCenter(*this, true, float(value)); break;
    case pnCenterY: FTransform.SetCenter(*this, false, float(value)); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjScaleRotate::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    switch (number) {
    case pnAngle: value = FTransform.FAngle; break;
    case pnScaleX: value = FTransform.FScaleX; break;
    case pnScaleY: value = FTransform.FScaleY; break;
    // Scale among the others.
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
    text.clear();
    return vkNumber;
}

void TDGObjScaleRotate::OfferKindProps(TDataStringList& list)
{
    // In the order scripts have always been offered them.
    for (const int number :
         {pnAngle,     pnDAngle,      pnOriginScaleX, pnOriginScaleY, pnMaxScaleX, pnMaxScaleY,
          pnDScaleX,   pnDScaleY,     pnScaleX,       pnScaleY,       pnScale,     pnDX,
          pnDY,        pnReturn,      pnRocking,      pnMinAngle,     pnMaxAngle,  pnRegionLeft,
          pnRegionTop, pnRegionRight, pnRegionBottom, pnCenterX,      pnCenterY,   pnTransChilds})
        AddPropertyName(list, number);
}

}  // namespace kv
