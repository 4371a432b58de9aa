// The sprite's properties that scripts write through its writers, what it
// shows and does now, and the order they are offered in.
#include "objects/motion/sprite/dg_obj_sprite.h"

#include "graphics/text/data_string_list.h"
#include "platform/rounding.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

namespace kv {

void TDGObjSprite::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // The writes that go through the motion's, the transform's or the
    // kind's writers.
    if (FMotion.SetValue(*this, number, value))
        return;
    const int16_t rounded = RoundHalfEven<int16_t>(value);
    switch (number) {
    case pnSpeed: SetSpeed(rounded); break;
    case pnMaxFrames: SetMaxFrames(rounded); break;
    case pnPlayFrom: SetPlayFrom(rounded); break;
    case pnPlayTo: SetPlayTo(rounded); break;
    case pnAngle: FTransform.SetAngle(*this, float(value)); break;
    case pnFrame: SetCurrentFrame(rounded); break;
    case pnScaleX: FTransform.SetScale(*this, true, float(value)); break;
    case pnScaleY: FTransform.SetScale(*this, false, float(value)); break;
    case pnCenterX: FTransform.SetCenter(*this, true, float(value)); break;
    case pnCenterY: FTransform.SetCenter(*this, false, float(value)); break;
    case pnStandFrames: SetStandFrames(text); break;
    case pnSourceFrame: SetSourceFrame(RoundHalfEven(value)); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjSprite::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    // The frame it shows and whether it moves now, which are not stored.
    if (number == pnFrame)
        value = FCount;
    else if (number != pnMoving || !FMotion.GetValue(*this, number, value))
        return TDGObjBase::GetValue(number, value, text, obj);
    text.clear();
    return vkNumber;
}

void TDGObjSprite::OfferKindProps(TDataStringList& list)
{
    // In the order scripts have always been offered them.
    for (const int number :
         {pnAlphaSensitive, pnDX,         pnDY,          pnRegionLeft,   pnRegionTop,   pnRegionRight,
          pnRegionBottom,   pnFlip,       pnEnableFlipX, pnEnableFlipY,  pnReturn,      pnSpeed,
          pnMaxFrames,      pnPlayFrom,   pnPlayTo,      pnLoopCount,    pnAutoDie,     pnFrame,
          pnAngle,          pnScaleX,     pnScaleY,      pnProportional, pnCenterX,     pnCenterY,
          pnAutoMove,       pnAutoRotate, pnStep,        pnStandFrames,  pnTurbulence,  pnFrequency,
          pnAmplify,        pnMoving,     pnTransChilds, pnBouncing,     pnMoveByFrame, pnSourceFrame})
        AddPropertyName(list, number);
}

}  // namespace kv
