// The float object's record, cloning and frame size.
#include "objects/motion/float/dg_obj_float.h"

#include "graphics/image/dex_frame_list.h"
#include "graphics/image/dib_object.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"

namespace kv {

// The call names its class because a virtual call from a constructor would not reach a derived
// class's Create anyway.
TDGObjFloat::TDGObjFloat() : TDGObjBase(BlankObject)
{
    TDGObjFloat::Create();
}

void TDGObjFloat::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FEnableFlipX = FEnableFlipY = true;
    // Action counts down before it tests, so a count of 1 lets the first tick take a step.
    FSpeed = FCount = 1;
    // A scale of 0 counts as hidden, so this must be set before the rectangle is worked out below.
    FTransform.FScaleX = FTransform.FScaleY = 1;
    FTransform.FCenterPos = {0.5f, 0.5f};
    FEnableBouncing = true;
    FAlphaSensitive = true;
    UpdateLocalRect();
}

// --- the record ---

void TDGObjFloat::KindProps(TPropTextIo& io)
{
    // Stored as read, beyond the bounds the script writers hold them to.
    io.Bool({u"AlphaSens", pnAlphaSensitive}, FAlphaSensitive);
    io.Float({u"DX", pnDX}, FDx);
    io.Float({u"DY", pnDY}, FDy);
    io.Rect({u"Region", pnRegionLeft}, FRegion);
    io.Bool({u"Flip", pnFlip}, FFlip);
    io.Bool({u"EnableFlipX", pnEnableFlipX}, FEnableFlipX);
    io.Bool({u"EnableFlipY", pnEnableFlipY}, FEnableFlipY);
    io.Int16({u"Speed", pnSpeed}, FSpeed, 1);
    FTransform.Props(io);
    io.Bool({u"Bouncing", pnBouncing}, FEnableBouncing);
    io.Int({u"SourceFrame", pnSourceFrame}, FSourceFrame, -1);
}

bool TDGObjFloat::ReadFromStream(TByteReader& in, int32_t version)
{
    const bool ok = TDGObjBase::ReadFromStream(in, version);
    // The record holds no frame size of its own to rely on; it is taken from the picture, if there
    // is one by now, even when reading failed.
    SizeFromSourceFrame();
    return ok;
}

void TDGObjFloat::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    // A glide's collisions off are its own, not a setting.
    if (auto* floating = dynamic_cast<const TDGObjFloat*>(&source); floating && floating->FBouncing)
        FCollide = floating->FGlideCollision;
    // The step countdown stays 0: the clone steps at its first tick.
    SizeFromSourceFrame();
    UpdateLocalRect();
}

// --- frames ---

void TDGObjFloat::SetSourceFrame(int32_t value)
{
    // 0 is accepted and brings back the whole picture. Without a picture there is no upper bound
    // to test against.
    if (value == FSourceFrame || value < 0 || (FDib && value > FDib->FrameCount()))
        return;
    FSourceFrame = value;
    SizeFromSourceFrame();
    UpdateLocalRect();
}

// Source frames count from 1 and the list from 0, so frame 3 reads entry 2. A number outside the
// list gives the whole picture's size; without a picture the size stays.
void TDGObjFloat::SizeFromSourceFrame()
{
    if (!FDib || FDib->FrameCount() < 1)
        return;
    if (FSourceFrame >= 1 && FSourceFrame <= FDib->FrameCount()) {
        const QSize size = FDib->GetFrameInfo(FSourceFrame - 1)->OriginSize;
        FWidth = size.width();
        FHeight = size.height();
    } else {
        FWidth = FDib->Width();
        FHeight = FDib->Height();
    }
}

// The source frame number is kept, so with a picture of fewer frames the size falls back to the
// whole picture.
void TDGObjFloat::ChangeDibObject(TDibObject* picture)
{
    TDGObjBase::ChangeDibObject(picture);
    SizeFromSourceFrame();
}

void TDGObjFloat::ChangePosition(TPointF delta)
{
    TDGObjBase::ChangePosition(delta);
    if (!FLocked)
        FRegion = FRegion.Moved(delta.X, delta.Y);
}

}  // namespace kv
