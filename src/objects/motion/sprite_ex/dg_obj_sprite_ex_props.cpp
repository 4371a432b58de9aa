// The extended sprite's properties by number, for scripts, formulas and
// animations, and the writers that only they reach.
#include "objects/motion/sprite_ex/dg_obj_sprite_ex.h"

#include "graphics/image/dib_object.h"
#include "graphics/text/data_string_list.h"
#include "objects/motion/sheet/sprite_sheet.h"
#include "platform/rounding.h"
#include "scene/movement/drift_values.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

#include <algorithm>

namespace kv {
namespace {

constexpr int32_t MaxStep = 50;
// Neither wave setting goes below this.
constexpr float MinWave = 2;

// A switch that changes the playback leaves no pose chosen.
void ChangePlayback(bool& field, bool value, QString& pose)
{
    if (value == field)
        return;
    field = value;
    pose.clear();
}

}  // namespace

void TDGObjSpriteEx::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    if (SetDriftValue(number, value, FMotion.FDx, FMotion.FDy, FMotion.FRegion))
        return;
    const bool on = value != 0;
    switch (number) {
    case pnFlip: ChangePlayback(FMotion.FFlip, on, FCurrentPose); break;
    case pnReturn: ChangePlayback(FReturn, on, FCurrentPose); break;
    case pnMaxFrames:
        FMaxCount = RoundHalfEven<int16_t>(value);
        TakeFrameCount();
        break;
    case pnPlayFrom: SetPlayFrom(RoundHalfEven(value)); break;
    case pnPlayTo: SetPlayTo(RoundHalfEven(value)); break;
    case pnLoopCount: SetLoopCount(RoundHalfEven<int16_t>(value)); break;
    case pnAutoDie: FAutoDie = on; break;
    case pnPose: SetPose(text); break;
    case pnAngle: FTransform.SetAngle(*this, float(value)); break;
    case pnFrame: SetItemIndex(RoundHalfEven(value)); break;
    case pnCount: SetMaxItems(RoundHalfEven<int16_t>(value)); break;
    case pnRelativePos: FRelativePos = on; break;
    case pnTurbulence: FMotion.FTurbulent = on; break;
    case pnScaleX: FTransform.SetScale(*this, true, float(value)); break;
    case pnScaleY: FTransform.SetScale(*this, false, float(value)); break;
    case pnLocated: FLocated = on; break;
    case pnStep: FMotion.FStep = std::clamp(RoundHalfEven(value), 1, MaxStep); break;
    case pnCenterX: FTransform.SetCenter(*this, true, float(value)); break;
    case pnCenterY: FTransform.SetCenter(*this, false, float(value)); break;
    case pnAutoMove: FMotion.SetAutoMove(on); break;
    case pnFrequency: FMotion.FFreq = std::max(float(value), MinWave); break;
    case pnAmplify: FMotion.FAmplifier = std::max(float(value), MinWave); break;
    case pnMoving: FMotion.SetMoving(*this, on); break;
    case pnProportional: FTransform.FProportional = on; break;
    case pnTransChilds: FTransform.FTransformChildren = on; break;
    case pnSourceFrame: SetSourceFrame(RoundHalfEven(value)); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjSpriteEx::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    if (number == pnPose) {
        text = FCurrentPose;
        return vkText;
    }
    if (!GetDriftValue(number, value, FMotion.FDx, FMotion.FDy, FMotion.FRegion)) {
        switch (number) {
        case pnFlip: value = FMotion.FFlip; break;
        case pnReturn: value = FReturn; break;
        case pnMaxFrames: value = FMaxCount; break;
        case pnPlayFrom: value = FStartFrame; break;
        case pnPlayTo: value = FEndFrame; break;
        case pnLoopCount: value = FLoopCount; break;
        case pnAutoDie: value = FAutoDie; break;
        case pnAngle: value = FTransform.FAngle; break;
        case pnFrame: value = FCount; break;
        case pnCount: value = FMaxItems; break;
        case pnRelativePos: value = FRelativePos; break;
        case pnTurbulence: value = FMotion.FTurbulent; break;
        case pnScaleX: value = FTransform.FScaleX; break;
        case pnScaleY: value = FTransform.FScaleY; break;
        case pnLocated: value = FLocated; break;
        case pnStep: value = FMotion.FStep; break;
        case pnCenterX: value = FTransform.FCenterPos.X; break;
        case pnCenterY: value = FTransform.FCenterPos.Y; break;
        case pnAutoMove: value = FMotion.FAutoMove; break;
        case pnFrequency: value = FMotion.FFreq; break;
        case pnAmplify: value = FMotion.FAmplifier; break;
        case pnMoving: value = GetMoving(); break;
        case pnProportional: value = FTransform.FProportional; break;
        case pnTransChilds: value = FTransform.FTransformChildren; break;
        case pnSourceFrame: value = FSourceFrame; break;
        default: return TDGObjBase::GetValue(number, value, text, obj);
        }
    }
    text.clear();
    return vkNumber;
}

void TDGObjSpriteEx::GetPropsToList(TDataStringList& list)
{
    static constexpr uint16_t Offered[] = {
        pnMaxFrames, pnPlayFrom, pnPlayTo, pnLoopCount, pnAutoDie, 19, 20, 21, 22, 23, 24, pnFlip, pnReturn,
        pnFrame, pnRelativePos, pnAngle, pnScaleX, pnScaleY, pnProportional, pnCenterX, pnCenterY, pnPose,
        pnAutoMove, pnStep, pnTurbulence, pnFrequency, pnAmplify, pnMoving, pnTransChilds, pnSourceFrame,
    };
    TDGObjBase::GetPropsToList(list);
    for (const uint16_t number : Offered)
        AddPropertyName(list, number);
}

void TDGObjSpriteEx::SetSourceFrame(int32_t value)
{
    if (value == FSourceFrame || value < 0 || (FDib && value > FDib->FrameCount()))
        return;
    FSourceFrame = value;
    if (value > 0)
        FFrame = SaturateCast<int16_t>(value);
    UpdateFrameSize();
}

}  // namespace kv
