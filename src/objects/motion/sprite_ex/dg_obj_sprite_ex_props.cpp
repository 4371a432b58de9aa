// The extended sprite's properties by number, for scripts, formulas and
// animations, and the writers that only they reach.
#include "objects/motion/sprite_ex/dg_obj_sprite_ex.h"

#include "graphics/image/dib_object.h"
#include "graphics/text/data_string_list.h"
#include "objects/motion/sheet/sprite_sheet.h"
#include "platform/rounding.h"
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
    // Writing the value the switch already has keeps the chosen pose.
    if (value == field)
        return;
    field = value;
    pose.clear();
}

}  // namespace

void TDGObjSpriteEx::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // The writes that go through the kind's writers or are held to a range.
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
    case pnPose: SetPose(text); break;
    case pnAngle: FTransform.SetAngle(*this, float(value)); break;
    case pnFrame: SetItemIndex(RoundHalfEven(value)); break;
    case pnCount: SetMaxItems(RoundHalfEven<int16_t>(value)); break;
    case pnScaleX: FTransform.SetScale(*this, true, float(value)); break;
    case pnScaleY: FTransform.SetScale(*this, false, float(value)); break;
    case pnStep: FMotion.FStep = std::clamp(RoundHalfEven(value), 1, MaxStep); break;
    case pnCenterX: FTransform.SetCenter(*this, true, float(value)); break;
    case pnCenterY: FTransform.SetCenter(*this, false, float(value)); break;
    case pnAutoMove: FMotion.SetAutoMove(on); break;
    case pnFrequency: FMotion.FFreq = std::max(float(value), MinWave); break;
    case pnAmplify: FMotion.FAmplifier = std::max(float(value), MinWave); break;
    case pnMoving: FMotion.SetMoving(*this, on); break;
    case pnSourceFrame: SetSourceFrame(RoundHalfEven(value)); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjSpriteEx::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    // What it shows and does now, which is not stored.
    switch (number) {
    case pnPose: text = FCurrentPose; return vkText;
    case pnFrame: value = FCount; break;
    case pnMoving: value = GetMoving(); break;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
    text.clear();
    return vkNumber;
}

void TDGObjSpriteEx::OfferKindProps(TDataStringList& list)
{
    // In the order scripts have always been offered them.
    for (const int number :
         {pnMaxFrames,    pnPlayFrom,   pnPlayTo,      pnLoopCount,   pnAutoDie,      pnDX,
          pnDY,           pnRegionLeft, pnRegionTop,   pnRegionRight, pnRegionBottom, pnFlip,
          pnReturn,       pnFrame,      pnRelativePos, pnAngle,       pnScaleX,       pnScaleY,
          pnProportional, pnCenterX,    pnCenterY,     pnPose,        pnAutoMove,     pnStep,
          pnTurbulence,   pnFrequency,  pnAmplify,     pnMoving,      pnTransChilds,  pnSourceFrame})
        AddPropertyName(list, number);
}

void TDGObjSpriteEx::SetSourceFrame(int32_t value)
{
    // A value out of range is ignored, not held: with a picture of 8 frames, 9 changes nothing.
    // Without a picture there is no upper bound.
    if (value == FSourceFrame || value < 0 || (FDib && value > FDib->FrameCount()))
        return;
    FSourceFrame = value;
    // 0 is accepted too, but leaves FFrame as it was.
    if (value > 0)
        FFrame = SaturateCast<int16_t>(value);
    // Comes last, since FitSheetFrame is given the new FSourceFrame.
    UpdateFrameSize();
}

}  // namespace kv
