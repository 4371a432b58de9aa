// The character's properties as scripts read and write them by number.

#include "objects/interactive/character/dg_obj_character.h"

#include "objects/interactive/character/dib_character.h"
#include "platform/rounding.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace kv {

namespace {

// These limits match the range the engine gives its own factors, so the object's fields and the
// engine hold the same scale. Zero and negative values become 0.01.
constexpr float MinScale = 0.01f, MaxScale = 5;

// A count of ticks or decisions: at least 1.
int16_t AtLeastOne(double value)
{
    // Rounding comes first: 0.4 gives 0 and then 1, 2.5 gives 2, and -3 gives 1.
    return std::max<int16_t>(RoundHalfEven<int16_t>(value), 1);
}

// -1, 0 or +1 by the sign of the rounded value.
int16_t FlipOf(double value)
{
    // Half to even makes 0.5 and -0.5 both 0, while -0.6 gives -1.
    const int32_t v = RoundHalfEven(value);
    return int16_t(v < 0 ? -1 : v > 0 ? 1 : 0);
}

}  // namespace

// FDibChar may be null, so a value that has a field here is stored in it before the engine is
// told. Numbers without a case go to the base class.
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
    case pnIdleInterval: FIdleInterval = AtLeastOne(value); break;
    case pnGuideInterval: FGuideInterval = AtLeastOne(value); break;
    case pnRepeatTime: FRepeatTime = AtLeastOne(value); break;
    case pnSpeaking: FSpeaking = on; break;
    case pnFX:
    case pnFY:
        // The base call comes first because the engine gets Fx and Fy as that call leaves them,
        // not value itself.
        TDGObjBase::SetValue(number, value, text, obj);
        if (engine) {
            engine->SetXPos(Fx);
            engine->SetYPos(Fy);
        }
        break;
    case pnAddPose:
        // Unlike the properties kept in fields, this command is lost when there is no engine to
        // queue it.
        if (engine)
            engine->Play(text, true);
        break;
    case pnScaleX:
    case pnScaleY: {
        const float scale = std::clamp(float(value), MinScale, MaxScale);
        float& mine = number == pnScaleX ? FScaleX : FScaleY;
        // std::clamp lets NaN through, since both of its comparisons fail, so NaN is turned away
        // here before it can reach a field.
        if (std::isnan(scale) || scale == mine)
            break;
        mine = scale;
        // With proportional scaling one axis sets both: from 1 and 1, setting X to 7 leaves 5 and
        // 5. Hence both factors go to the engine below.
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
    case pnCenterX:
    case pnCenterY:
        (number == pnCenterX ? FCenterPos.X : FCenterPos.Y) = float(value);
        if (engine)
            engine->SetCenterPos(FCenterPos);
        UpdateLocalRect();
        break;
    case pnPreloadGestures:
        // The whole lists are compared: "Wave,Bow" after "wave,bow" reads nothing again, but
        // "Bow,Wave" does.
        if (!TDibCharacter::SameGestureName(text, FPermanentGestures)) {
            FPermanentGestures = text;
            if (engine)
                engine->CreatePermanetGestures(text);
        }
        break;
    default: TDGObjBase::SetValue(number, value, text, obj);
    }
}

uint8_t TDGObjCharacter::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    switch (number) {
    case pnForcePlay: value = FForcePlay; break;
    // 0 also stands for no engine, so a script cannot tell that from a command whose index is 0.
    case pnPoseIndex: value = FDibChar ? FDibChar->CurrentCommandIdx() : 0; break;
    case pnSpeaking: value = FSpeaking; break;
    case pnOnGround: value = FOnGround; break;
    // Offered to scripts but never served: it reads 0.
    case pnScale: value = 0; break;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
    return vkNumber;
}

// Gets only the number and reads the new value from the object's field, so the field must be set
// before this runs.
void TDGObjCharacter::KindPropChanged(uint16_t number)
{
    TDibCharacter* engine = FDibChar.get();
    switch (number) {
    case pnAngle:
        if (engine)
            engine->SetAngle(FAngle);
        UpdateLocalRect();
        break;
    case pnPath: LoadCharacter(); break;
    case pnProportional:
        if (engine)
            engine->SetProportional(FProportional);
        break;
    default: break;
    }
}

void TDGObjCharacter::OfferKindProps(TDataStringList& list)
{
    // Being offered does not mean being handled in this class: pnGravity and pnMarginLeft have no
    // case in SetValue or GetValue and go to the base class.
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
