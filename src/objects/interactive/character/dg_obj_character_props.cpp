// The character's properties as scripts read and write them by number.

#include "objects/interactive/character/dg_obj_character.h"

#include "objects/interactive/character/dib_character.h"
#include "platform/rounding.h"
#include "scene/object/property_names.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace kv {

namespace {

constexpr float MinScale = 0.01f, MaxScale = 5;

// A count of ticks or decisions: at least 1.
int16_t AtLeastOne(double value)
{
    return std::max<int16_t>(RoundHalfEven<int16_t>(value), 1);
}

// -1, 0 or +1 by the sign of the rounded value.
int16_t FlipOf(double value)
{
    const int32_t v = RoundHalfEven(value);
    return int16_t(v < 0 ? -1 : v > 0 ? 1 : 0);
}

}  // namespace

void TDGObjCharacter::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    const bool on = value != 0;
    TDibCharacter* engine = FDibChar.get();
    switch (number) {
    // The engine takes flips and opacity when it draws.
    case pnFlipX:
    case pnFlipY: {
        int16_t& flip = number == pnFlipX ? FFlipX : FFlipY;
        const int16_t v = FlipOf(value);
        if (v != flip) {
            flip = v;
            UpdateLocalRect();
        }
        break;
    }
    case pnOpacity: FTrans = int16_t(std::clamp(RoundHalfEven(value), 0, 100)); break;
    case pnPose: SetPose(text); break;
    case pnBoundary:
        FBoundary = RoundHalfEven<int16_t>(value);
        if (engine)
            engine->SetBoundary(FBoundary);
        break;
    case pnForcePlay: FForcePlay = on; break;
    case pnFast:
        FFast = on;
        if (engine)
            engine->SetMinimumSpeed(on);
        break;
    case pnEnableIdle: FEnableIdle = on; break;
    case pnEnableGoing: FEnableGoing = on; break;
    case pnEnableGuide: FEnableGuide = on; break;
    case pnIdleInterval: FIdleInterval = AtLeastOne(value); break;
    case pnGuideInterval: FGuideInterval = AtLeastOne(value); break;
    case pnLeftBound: FLeftBound = RoundHalfEven<int16_t>(value); break;
    case pnRightBound: FRightBound = RoundHalfEven<int16_t>(value); break;
    case pnRepeatTime: FRepeatTime = AtLeastOne(value); break;
    case pnSpeaking: FSpeaking = on; break;
    case pnFX:
    case pnFY:
        TDGObjBase::SetValue(number, value, text, obj);
        if (engine) {
            engine->SetXPos(Fx);
            engine->SetYPos(Fy);
        }
        break;
    case pnAngle:
        if (float(value) == FAngle)
            break;
        FAngle = float(value);
        if (engine)
            engine->SetAngle(FAngle);
        UpdateLocalRect();
        break;
    case pnEnableRegion: FEnableHotRegions = on; break;
    case pnPath:
        if (text != FPath) {
            FPath = text;
            LoadCharacter();
        }
        break;
    case pnAddPose:
        if (engine)
            engine->Play(text, true);
        break;
    case pnGravity: FGravity = RoundHalfEven<int16_t>(value); break;
    case pnScaleX:
    case pnScaleY: {
        const float scale = std::clamp(float(value), MinScale, MaxScale);
        float& mine = number == pnScaleX ? FScaleX : FScaleY;
        if (std::isnan(scale) || scale == mine)
            break;
        mine = scale;
        if (FProportional)
            FScaleX = FScaleY = scale;
        if (engine) {
            engine->SetScaleX(FScaleX);
            engine->SetScaleY(FScaleY);
        }
        UpdateCollideRegion();
        UpdateLocalRect();
        break;
    }
    case pnNotReturn: FNotReturn = on; break;
    case pnGuides: FGuides = text; break;
    case pnGoLeftPose: FGoLeft = text; break;
    case pnGoRightPose: FGoRight = text; break;
    case pnSpeakingPose: FSpeakingPose = text; break;
    case pnCenterX:
    case pnCenterY:
        (number == pnCenterX ? FCenterPos.X : FCenterPos.Y) = float(value);
        if (engine)
            engine->SetCenterPos(FCenterPos);
        UpdateLocalRect();
        break;
    case pnProportional:
        if (on == FProportional)
            break;
        FProportional = on;
        if (engine)
            engine->SetProportional(on);
        break;
    case pnPreloadGestures:
        if (!TDibCharacter::SameGestureName(text, FPermanentGestures)) {
            FPermanentGestures = text;
            if (engine)
                engine->CreatePermanetGestures(text);
        }
        break;
    case pnMarginLeft: FMarginLeft = RoundHalfEven(value); break;
    case pnMarginTop: FMarginTop = RoundHalfEven(value); break;
    case pnMarginRight: FMarginRight = RoundHalfEven(value); break;
    case pnMarginBottom: FMarginBottom = RoundHalfEven(value); break;
    default: TDGObjBase::SetValue(number, value, text, obj);
    }
}

uint8_t TDGObjCharacter::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    switch (number) {
    case pnPose: text = FPose; return 3;
    case pnBoundary: value = FBoundary; break;
    case pnForcePlay: value = FForcePlay; break;
    case pnPoseIndex: value = FDibChar ? FDibChar->CurrentCommandIdx() : 0; break;
    case pnFast: value = FFast; break;
    case pnEnableIdle: value = FEnableIdle; break;
    case pnEnableGoing: value = FEnableGoing; break;
    case pnEnableGuide: value = FEnableGuide; break;
    case pnIdleInterval: value = FIdleInterval; break;
    case pnGuideInterval: value = FGuideInterval; break;
    case pnLeftBound: value = FLeftBound; break;
    case pnRightBound: value = FRightBound; break;
    case pnRepeatTime: value = FRepeatTime; break;
    case pnSpeaking: value = FSpeaking; break;
    case pnAngle: value = FAngle; break;
    case pnOnGround: value = FOnGround; break;
    case pnEnableRegion: value = FEnableHotRegions; break;
    case pnPath: text = FPath; return 3;
    case pnGravity: value = FGravity; break;
    case pnScaleX: value = FScaleX; break;
    case pnScaleY: value = FScaleY; break;
    case pnNotReturn: value = FNotReturn; break;
    case pnGuides: text = FGuides; return 3;
    case pnGoLeftPose: text = FGoLeft; return 3;
    case pnGoRightPose: text = FGoRight; return 3;
    case pnSpeakingPose: text = FSpeakingPose; return 3;
    case pnCenterX: value = FCenterPos.X; break;
    case pnCenterY: value = FCenterPos.Y; break;
    case pnProportional: value = FProportional; break;
    case pnPreloadGestures: text = FPermanentGestures; return 3;
    case pnMarginLeft: value = FMarginLeft; break;
    case pnMarginTop: value = FMarginTop; break;
    case pnMarginRight: value = FMarginRight; break;
    case pnMarginBottom: value = FMarginBottom; break;
    // Offered to scripts but never served: it reads 0.
    case pnScale: value = 0; break;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
    return 2;
}

void TDGObjCharacter::GetPropsToList(TDataStringList& list)
{
    TDGObjBase::GetPropsToList(list);
    for (const int number : std::initializer_list<int>{
             pnBoundary,      pnForcePlay,       pnPath,        pnPose,         pnPoseIndex,
             pnFast,          pnEnableIdle,      pnEnableGoing, pnEnableGuide,  pnIdleInterval,
             pnGuideInterval, pnEnableRegion,    pnLeftBound,   pnRightBound,   pnRepeatTime,
             pnSpeaking,      pnScale,           pnOnGround,    pnAddPose,      pnGravity,
             int(pnAngle),    int(pnScaleX),     int(pnScaleY), int(pnCenterX), int(pnCenterY),
             pnProportional,  pnPreloadGestures, pnMarginLeft,  pnMarginTop,    pnMarginRight,
             pnMarginBottom})
        AddPropertyName(list, number);
}

}  // namespace kv
