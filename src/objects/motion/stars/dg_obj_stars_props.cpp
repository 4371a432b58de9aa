// The star field's properties by number, for scripts, formulas and animations.
#include "objects/motion/stars/dg_obj_stars.h"

#include "graphics/text/data_string_list.h"
#include "platform/rounding.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

namespace kv {

void TDGObjStars::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    const bool on = value != 0;
    switch (number) {
    // The stars keep their speed until they are reborn.
    case pnSpeed: FSpeed = float(value); break;
    case pnMinScale: SetMinScale(float(value)); break;
    case pnMaxScale: SetMaxScale(float(value)); break;
    case pnMaximum: SetNumStar(RoundHalfEven<int16_t>(value)); break;
    case pnAngle: FAngle = float(value); break;
    case pnColor: SetColor(TColor(RoundHalfEven<int64_t>(value))); break;
    case pnPausing: SetEnding(on); break;
    case pnTurbulence: FTurbulent = on; break;
    // Not held to 0 .. 1 here: any value but 0 travels along Y.
    case pnOrientation: FOrient = RoundHalfEven<int16_t>(value); break;
    case pnFaded: FFading = on; break;
    case pnUseImages: SetUseImage(on); break;
    case pnImageList: SetImagesText(text); break;
    case pnSparkle: SetSparkle(on); break;
    case pnFrameDelay: SetFrameDelay(RoundHalfEven<int32_t>(value)); break;
    case pnFrequency: SetFrequency(float(value)); break;
    case pnAmplify: SetAmplify(float(value)); break;
    case pnVariousOpacity: FVariousOpacity = on; break;
    case pnVariousSpeed: FVariousSpeed = on; break;
    case pnPerspective: FPerspective = on; break;
    case pnNearEnd: FNearEnd = on; break;
    case pnStartEmpty: FStartEmpty = on; break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjStars::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    if (number == pnImageList) {
        value = 0;
        text = FImagesText;
        return vkText;
    }
    switch (number) {
    case pnSpeed: value = FSpeed; break;
    case pnMinScale: value = FMinScale; break;
    case pnMaxScale: value = FMaxScale; break;
    case pnMaximum: value = FNumStar; break;
    case pnAngle: value = FAngle; break;
    case pnColor: value = FColor; break;
    case pnPausing: value = FEnding; break;
    case pnTurbulence: value = FTurbulent; break;
    case pnOrientation: value = FOrient; break;
    case pnFaded: value = FFading; break;
    case pnUseImages: value = FUseImages; break;
    case pnSparkle: value = FSparkle; break;
    case pnFrameDelay: value = FFrameDelay; break;
    case pnFrequency: value = FFreq; break;
    case pnAmplify: value = FAmplifier; break;
    case pnVariousOpacity: value = FVariousOpacity; break;
    case pnVariousSpeed: value = FVariousSpeed; break;
    case pnPerspective: value = FPerspective; break;
    case pnNearEnd: value = FNearEnd; break;
    case pnStartEmpty: value = FStartEmpty; break;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
    text.clear();
    return vkNumber;
}

void TDGObjStars::GetPropsToList(TDataStringList& list)
{
    static constexpr uint16_t Offered[] = {
        pnMaximum, pnColor, pnOrientation, pnSpeed, pnMinScale, pnMaxScale, pnSparkle, pnUseImages, pnImageList,
        pnFrameDelay, pnTurbulence, pnFrequency, pnAmplify, pnAngle, pnVariousOpacity, pnFaded, pnVariousSpeed,
        pnPerspective, pnNearEnd, pnStartEmpty, pnPausing,
    };
    TDGObjBase::GetPropsToList(list);
    for (const uint16_t number : Offered)
        AddPropertyName(list, number);
}

}  // namespace kv
