// The sprite's properties by number, for scripts, formulas and animations.
#include "objects/motion/sprite/dg_obj_sprite.h"

#include "graphics/text/data_string_list.h"
#include "platform/rounding.h"
#include "scene/movement/drift_values.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

namespace kv {

void TDGObjSprite::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    if (FMotion.SetValue(*this, number, value))
        return;
    const bool on = value != 0;
    const int16_t rounded = RoundHalfEven<int16_t>(value);
    switch (number) {
    case pnReturn: FReturn = on; break;
    case pnSpeed: SetSpeed(rounded); break;
    case pnMaxFrames: SetMaxFrames(rounded); break;
    case pnPlayFrom: SetPlayFrom(rounded); break;
    case pnPlayTo: SetPlayTo(rounded); break;
    case pnLoopCount: FLoopCount = rounded; break;
    case pnAutoDie: FAutoDie = on; break;
    case pnAngle: FTransform.SetAngle(*this, float(value)); break;
    case pnFrame: SetCurrentFrame(rounded); break;
    case pnScaleX: FTransform.SetScale(*this, true, float(value)); break;
    case pnScaleY: FTransform.SetScale(*this, false, float(value)); break;
    case pnCenterX: FTransform.SetCenter(*this, true, float(value)); break;
    case pnCenterY: FTransform.SetCenter(*this, false, float(value)); break;
    case pnStandFrames: SetStandFrames(text); break;
    case pnProportional: FTransform.FProportional = on; break;
    case pnAlphaSensitive: FAlphaSensitive = on; break;
    case pnTransChilds: FTransform.FTransformChildren = on; break;
    case pnBouncing: FEnableBouncing = on; break;
    case pnMoveByFrame: FMoveByFrame = on; break;
    case pnSourceFrame: SetSourceFrame(RoundHalfEven(value)); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjSprite::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    if (FMotion.GetValue(*this, number, value)) {
        text.clear();
        return vkNumber;
    }
    switch (number) {
    case pnReturn: value = FReturn; break;
    case pnSpeed: value = FSpeed; break;
    case pnMaxFrames: value = FMaxCount; break;
    case pnPlayFrom: value = FStartFrame; break;
    case pnPlayTo: value = FEndFrame; break;
    case pnLoopCount: value = FLoopCount; break;
    case pnAutoDie: value = FAutoDie; break;
    case pnAngle: value = FTransform.FAngle; break;
    case pnFrame: value = FCount; break;
    case pnScaleX: value = FTransform.FScaleX; break;
    case pnScaleY: value = FTransform.FScaleY; break;
    case pnCenterX: value = FTransform.FCenterPos.X; break;
    case pnCenterY: value = FTransform.FCenterPos.Y; break;
    case pnStandFrames:
        text = FStandFrameStr;
        return vkText;
    case pnProportional: value = FTransform.FProportional; break;
    case pnAlphaSensitive: value = FAlphaSensitive; break;
    case pnTransChilds: value = FTransform.FTransformChildren; break;
    case pnBouncing: value = FEnableBouncing; break;
    case pnMoveByFrame: value = FMoveByFrame; break;
    case pnSourceFrame: value = FSourceFrame; break;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
    text.clear();
    return vkNumber;
}

void TDGObjSprite::GetPropsToList(TDataStringList& list)
{
    static constexpr uint16_t Offered[] = {
        pnAlphaSensitive, pnDX, pnDY, pnRegionLeft, pnRegionTop, pnRegionRight, pnRegionBottom, pnFlip,
        pnEnableFlipX, pnEnableFlipY, pnReturn, pnSpeed, pnMaxFrames, pnPlayFrom, pnPlayTo, pnLoopCount,
        pnAutoDie, pnFrame, pnAngle, pnScaleX, pnScaleY, pnProportional, pnCenterX, pnCenterY, pnAutoMove,
        pnAutoRotate, pnStep, pnStandFrames, pnTurbulence, pnFrequency, pnAmplify, pnMoving, pnTransChilds,
        pnBouncing, pnMoveByFrame, pnSourceFrame,
    };
    TDGObjBase::GetPropsToList(list);
    for (const uint16_t number : Offered)
        AddPropertyName(list, number);
}

}  // namespace kv
