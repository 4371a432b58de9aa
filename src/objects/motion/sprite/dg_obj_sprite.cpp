// The sprite's record, cloning and transform.
#include "objects/motion/sprite/dg_obj_sprite.h"

#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "scene/path/path_limits.h"

#include <algorithm>

namespace kv {

TDGObjSprite::TDGObjSprite() : TDGObjBase(BlankObject)
{
    TDGObjSprite::Create();
}

void TDGObjSprite::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FActive = true;
    macroUserName = QStringLiteral("OnFrameChange");
    FMotion.FRegion = {0, 0, 320, 200};
    FMotion.FEnableFlipX = FMotion.FEnableFlipY = true;
    FMotion.FStep = 3;
    FMotion.FAmplifier = 5;
    FMotion.FFreq = 3;
    FReturn = true;
    FAlphaSensitive = true;
    FCount = FDCount = FMaxCount = FSpeed = FSpeedCount = 1;
    FStartFrame = FEndFrame = 1;
    FCanMove = true;
    FTransform.FCenterPos = {0.5f, 0.5f};
    FTransform.FScaleX = FTransform.FScaleY = 1;
    FEnableBouncing = true;
}

// --- the record ---

void TDGObjSprite::KindProps(TPropTextIo& io)
{
    // Counts, frames and the step are kept as they stand, beyond the bounds
    // the script writers hold them to. Unreadable scales, centres and wave
    // settings stand for their natural values.
    io.Float({u"DX", pnDX}, FMotion.FDx);
    io.Float({u"DY", pnDY}, FMotion.FDy);
    io.Rect({u"Region", pnRegionLeft}, FMotion.FRegion);
    io.Bool({u"AlphaSens", pnAlphaSensitive}, FAlphaSensitive);
    io.Bool({u"Flip", pnFlip}, FMotion.FFlip);
    io.Bool({u"EnableFlipX", pnEnableFlipX}, FMotion.FEnableFlipX);
    io.Bool({u"EnableFlipY", pnEnableFlipY}, FMotion.FEnableFlipY);
    io.Bool({u"Return", pnReturn}, FReturn);
    io.Int16({u"MaxCount", pnMaxFrames}, FMaxCount, 0);
    io.Int16({u"Speed", pnSpeed}, FSpeed, 0);
    io.Int16({u"StartFrame", pnPlayFrom}, FStartFrame, 0);
    io.Int16({u"EndFrame", pnPlayTo}, FEndFrame, 0);
    io.Int16({u"LoopCount", pnLoopCount}, FLoopCount, 0);
    io.Bool({u"AutoDie", pnAutoDie}, FAutoDie);
    FTransform.Props(io);
    io.Bool({u"AutoMove", pnAutoMove}, FMotion.FAutoMove);
    io.Bool({u"AutoRotate", pnAutoRotate}, FMotion.FAutoRotate);
    io.Int({u"Step", pnStep}, FMotion.FStep, 1);
    io.Text({u"StandFrames", pnStandFrames}, FStandFrameStr);
    io.Bool({u"Turbulent", pnTurbulence}, FMotion.FTurbulent);
    io.Float({u"Freq", pnFrequency}, FMotion.FFreq, 2);
    io.Float({u"Amplify", pnAmplify}, FMotion.FAmplifier, 2);
    io.Bool({u"Bouncing", pnBouncing}, FEnableBouncing);
    io.Bool({u"MoveByFrame", pnMoveByFrame}, FMoveByFrame);
    io.Int({u"SourceFrame", pnSourceFrame}, FSourceFrame, -1);
}

void TDGObjSprite::SetPropFromText(QStringView key, QStringView value)
{
    if (!ReadPropLine(key, value, [this](TPropTextIo& io) { KindProps(io); })) {
        TDGObjBase::SetPropFromText(key, value);
        return;
    }
    // The wave settings and the stand frames go through their writers,
    // which keep them usable; unreadable numbers took their fields' own
    // fallbacks in the property description.
    if (!SettleWaveLine(key, value, FMotion.FFreq, FMotion.FAmplifier) && key == u"StandFrames")
        SetStandFrames(value.toString());
}

bool TDGObjSprite::ReadFromStream(TByteReader& in, int32_t version)
{
    const bool ok = TDGObjBase::ReadFromStream(in, version);
    UpdateFrameSize();
    SetCurrentFrame(FStartFrame);
    return ok;
}

void TDGObjSprite::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    if (auto* sprite = dynamic_cast<const TDGObjSprite*>(&source))
        FDCount = sprite->FDCount;
    // The speed counter, the stand-frame gate and the turn stay 0: the clone
    // steps its frame at its first tick and moves from then on, as stored
    // lessons expect of it.
    FCount = 1;
    FLoop = 0;
    FMotion.FAutoMoving = false;
    UpdateFrameSize();
    SetCurrentFrame(FStartFrame);
    macroUserName = QStringLiteral("OnFrameChange");
    if (FMotion.FAutoMove)
        MoveToRandomPoint();
}

// --- transform ---

void TDGObjSprite::UpdateLocalRect()
{
    FLocalRect = FTransform.Rect(*this);
}

void TDGObjSprite::UpdateChildCenters()
{
    if (Children().empty())
        return;
    UpdateFrameSize();
    TDGObjBase::UpdateChildCenters();
}

TPointF TDGObjSprite::AbsolutePoint(float x, float y) const
{
    return FTransform.Untransform(*this, x, y);
}

}  // namespace kv
