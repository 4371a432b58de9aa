// The extended sprite's record with its items and poses, cloning and transform.
#include "objects/motion/sprite_ex/dg_obj_sprite_ex.h"

#include "platform/rounding.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"

#include <algorithm>

namespace kv {

// Holds the sprite's settings, items and poses as property text and rebuilds the running state
// from them. KindProps ties each single-valued setting to its key, while items and poses are
// repeated lines that PropsToText adds and SetPropFromText appends one by one. ReadFromStream and
// CopyFrom let the base do its part first, then derive the shown frame and the frame size.
TDGObjSpriteEx::TDGObjSpriteEx() : TDGObjBase(BlankObject)
{
    TDGObjSpriteEx::Create();
}

void TDGObjSpriteEx::Create()
{
    // The base goes first, so the values set below stand over whatever it sets.
    TDGObjBase::Create();
    FStyle = Kind;
    macroUserName = QStringLiteral("OnFrameChange");
    FMotion.FRegion = {0, 0, 320, 200};
    FMotion.FStep = 3;
    FMotion.FAmplifier = 5;
    FMotion.FFreq = 3;
    FReturn = true;
    FTransform.FCenterPos = {0.5f, 0.5f};
    FTransform.FScaleX = FTransform.FScaleY = 1;
    FLocated = true;
    FMaxCount = 1;
    FFrame = FSpeed = 1;
    FStartFrame = FEndFrame = 1;
}

// --- the record ---

void TDGObjSpriteEx::KindProps(TPropTextIo& io)
{
    // Counts, the range and the step are kept as they stand, beyond the
    // bounds the script writers hold them to.
    io.Float({u"Angle", pnAngle}, FTransform.FAngle);
    io.Float({u"CenterX", pnCenterX}, FTransform.FCenterPos.X, 0.5f);
    io.Float({u"CenterY", pnCenterY}, FTransform.FCenterPos.Y, 0.5f);
    io.Float({u"ScaleX", pnScaleX}, FTransform.FScaleX, 1);
    io.Float({u"ScaleY", pnScaleY}, FTransform.FScaleY, 1);
    io.Bool({u"Proportional", pnProportional}, FTransform.FProportional);
    io.Bool({u"TransChilds", pnTransChilds}, FTransform.FTransformChildren);
    io.Float({u"DX", pnDX}, FMotion.FDx);
    io.Float({u"DY", pnDY}, FMotion.FDy);
    io.Rect({u"Region", pnRegionLeft}, FMotion.FRegion);
    io.Bool({u"Flip", pnFlip}, FMotion.FFlip);
    io.Bool({u"Return", pnReturn}, FReturn);
    io.Int16({u"MaxCount", pnMaxFrames}, FMaxCount, 0);
    io.Int16({u"MaxItems", pnCount}, FMaxItems, 0);
    io.Bool({u"Located", pnLocated}, FLocated);
    io.Int({u"StartFrame", pnPlayFrom}, FStartFrame, 0);
    io.Int({u"EndFrame", pnPlayTo}, FEndFrame, 0);
    io.Int16({u"LoopCount", pnLoopCount}, FLoopCount, 0);
    io.Bool({u"AutoDie", pnAutoDie}, FAutoDie);
    io.Bool({u"Relative", pnRelativePos}, FRelativePos);
    io.Bool({u"AutoMove", pnAutoMove}, FMotion.FAutoMove);
    io.Int({u"Step", pnStep}, FMotion.FStep, 1);
    io.Bool({u"Turbulent", pnTurbulence}, FMotion.FTurbulent);
    io.Float({u"Freq", pnFrequency}, FMotion.FFreq, 2);
    io.Float({u"Amplify", pnAmplify}, FMotion.FAmplifier, 2);
    io.Int({u"SourceFrame", pnSourceFrame}, FSourceFrame, 0);
}

QString TDGObjSpriteEx::PropsToText()
{
    TPropTextWriter writer;
    // Every item, also beyond MaxItems: the author made them.
    for (const TFrameItem& item : FFrames)
        writer.Line(u"Item", item.ToString());
    // The order is kept, since SetPose takes the first pose of a name.
    for (const TDGSpritePose& pose : FPoses)
        writer.Line(u"Pose", pose.ToString());
    return TDGObjBase::PropsToText() + writer.Result();
}

void TDGObjSpriteEx::SetPropFromText(QStringView key, QStringView value)
{
    if (key == u"Item") {
        // An item without a frame shows nothing and is not kept.
        const TFrameItem item = TFrameItem::CreateFromString(value);
        // The text "3,2" has fewer than four values, so it reads as frame 0 and is dropped, and
        // the next item takes its number. Kept items are appended, never replaced.
        if (item.fiFrame > 0)
            FFrames.push_back(item);
    } else if (key == u"Pose") {
        // An empty value would otherwise add a pose without a name.
        if (!value.isEmpty())
            FPoses.push_back(TDGSpritePose::CreateFromString(value));
    } else if (ReadPropLine(key, value, [this](TPropTextIo& io) { KindProps(io); })) {
        // The wave settings go through their writers, which keep them usable.
        FMotion.FFreq = std::max(FMotion.FFreq, 2.0f);
        // Both floors are applied after each line KindProps accepts, whichever key it held: a
        // stored 0.5 becomes 2, a 5 stays.
        FMotion.FAmplifier = std::max(FMotion.FAmplifier, 2.0f);
    } else {
        TDGObjBase::SetPropFromText(key, value);
    }
}

bool TDGObjSpriteEx::ReadFromStream(TByteReader& in, int32_t version)
{
    // The result is held back, so the steps below run even when the base reports failure. A source
    // frame of 0 leaves FFrame alone; one of 40000 is held to 32767, the most its 16 bits take.
    const bool ok = TDGObjBase::ReadFromStream(in, version);
    UpdateFrameSize();
    if (FSourceFrame > 0)
        FFrame = SaturateCast<int16_t>(FSourceFrame);
    return ok;
}

void TDGObjSpriteEx::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    // A source of another kind has no items or poses to give, but the reset below still runs.
    // Assigning replaces whatever lists stand here, so nothing is doubled.
    if (auto* sprite = dynamic_cast<const TDGObjSpriteEx*>(&source)) {
        FFrames = sprite->FFrames;
        FPoses = sprite->FPoses;
    }
    // The clone stands upright on its first frame until it plays.
    FTransform.FAngle = 0;
    FCount = 0;
    FFrame = FSpeed = 1;
    FMotion.FAutoMoving = false;
    macroUserName = QStringLiteral("OnFrameChange");
    UpdateFrameSize();
    // Playback starts last, so that it finds the copied items and the reset state in place.
    if (FActive)
        StartPlayback();
}

// --- transform ---

void TDGObjSpriteEx::UpdateLocalRect()
{
    FLocalRect = FTransform.Rect(*this);
}

void TDGObjSpriteEx::UpdateChildCenters()
{
    if (Children().empty())
        return;
    // The size is refreshed before the base works on the children; without children both steps are
    // skipped.
    UpdateFrameSize();
    TDGObjBase::UpdateChildCenters();
}

}  // namespace kv
