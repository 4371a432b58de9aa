// The star field's properties that scripts write through its writers, the
// pause state, and the order they are offered in.
#include "objects/motion/stars/dg_obj_stars.h"

#include "graphics/text/data_string_list.h"
#include "platform/rounding.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

namespace kv {

void TDGObjStars::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // The writes that go through the writers, which rebuild, recolour or
    // hold to a range; the colour is taken as its low 32 bits.
    const bool on = value != 0;
    switch (number) {
    case pnMinScale: SetMinScale(float(value)); break;
    case pnMaxScale: SetMaxScale(float(value)); break;
    case pnMaximum: SetNumStar(RoundHalfEven<int16_t>(value)); break;
    case pnColor: SetColor(TColor(RoundHalfEven<int64_t>(value))); break;
    case pnPausing: SetEnding(on); break;
    case pnUseImages: SetUseImage(on); break;
    case pnImageList: SetImagesText(text); break;
    case pnSparkle: SetSparkle(on); break;
    case pnFrameDelay: SetFrameDelay(RoundHalfEven<int32_t>(value)); break;
    case pnFrequency: SetFrequency(float(value)); break;
    case pnAmplify: SetAmplify(float(value)); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjStars::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    if (number != pnPausing)
        return TDGObjBase::GetValue(number, value, text, obj);
    value = FEnding;
    text.clear();
    return vkNumber;
}

void TDGObjStars::OfferKindProps(TDataStringList& list)
{
    // In the order scripts have always been offered them.
    for (const int number :
         {pnMaximum,        pnColor,     pnOrientation,  pnSpeed,       pnMinScale,  pnMaxScale,   pnSparkle,
          pnUseImages,      pnImageList, pnFrameDelay,   pnTurbulence,  pnFrequency, pnAmplify,    pnAngle,
          pnVariousOpacity, pnFaded,     pnVariousSpeed, pnPerspective, pnNearEnd,   pnStartEmpty, pnPausing})
        AddPropertyName(list, number);
}

}  // namespace kv
