// The float object's record, cloning and frame size.
#include "objects/motion/float/dg_obj_float.h"

#include "graphics/image/dex_frame_list.h"
#include "graphics/image/dib_object.h"
#include "scene/object/prop_text_io.h"

namespace kv {

// Sets up, stores, clones and sizes the floating picture. PropText is the one description of the
// settings: the text writer, the line reader and the cloner all walk it. Reading a record,
// cloning, choosing a frame and changing the picture each end by taking width and height from the
// source frame, or from the whole picture when none is chosen.
TDGObjFloat::TDGObjFloat() : TDGObjBase(BlankObject)
{
    TDGObjFloat::Create();
}

std::unique_ptr<TDGObjBase> TDGObjFloat::CreateBlank()
{
    // Create is not run here, so the fields keep their in-class values, such as a speed of 0,
    // until they are filled.
    return std::make_unique<TDGObjFloat>(BlankObject);
}

void TDGObjFloat::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FEnableFlipX = FEnableFlipY = true;
    FSpeed = FCount = 1;
    FTransform.FScaleX = FTransform.FScaleY = 1;
    FTransform.FCenterPos = {0.5f, 0.5f};
    FEnableBouncing = true;
    FAlphaSensitive = true;
    UpdateLocalRect();
}

// --- the record ---

void TDGObjFloat::PropText(TPropTextIo& io)
{
    // Stored as read, beyond the bounds the script writers hold them to.
    io.Bool(u"AlphaSens", FAlphaSensitive);
    io.Float(u"DX", FDx);
    io.Float(u"DY", FDy);
    io.Rect(u"Region", FRegion);
    io.Bool(u"Flip", FFlip);
    io.Bool(u"EnableFlipX", FEnableFlipX);
    io.Bool(u"EnableFlipY", FEnableFlipY);
    io.Int16(u"Speed", FSpeed, 1);
    io.Float(u"Angle", FTransform.FAngle);
    io.Float(u"ScaleX", FTransform.FScaleX, 1);
    io.Float(u"ScaleY", FTransform.FScaleY, 1);
    io.Bool(u"Proportional", FTransform.FProportional);
    io.Bool(u"TransChilds", FTransform.FTransformChildren);
    io.Float(u"CenterX", FTransform.FCenterPos.X, 0.5f);
    io.Float(u"CenterY", FTransform.FCenterPos.Y, 0.5f);
    io.Bool(u"Bouncing", FEnableBouncing);
    // The -1 here and the field's initial 0 both lie below 1, so either one selects the whole
    // picture.
    io.Int(u"SourceFrame", FSourceFrame, -1);
}

QString TDGObjFloat::PropsToText()
{
    return TDGObjBase::PropsToText() + PropLines([this](TPropTextIo& io) { PropText(io); });
}

void TDGObjFloat::SetPropFromText(QStringView key, QStringView value)
{
    if (!ReadPropLine(key, value, [this](TPropTextIo& io) { PropText(io); }))
        TDGObjBase::SetPropFromText(key, value);
}

bool TDGObjFloat::ReadFromStream(TByteReader& in, int32_t version)
{
    const bool ok = TDGObjBase::ReadFromStream(in, version);
    SizeFromSourceFrame();
    return ok;
}

void TDGObjFloat::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    if (auto* floating = dynamic_cast<const TDGObjFloat*>(&source)) {
        TPropTextCopier copier;
        // One copier walks PropText twice, over the source and, after Assign, over this object. A
        // setting left out of PropText would be missing from the clone too.
        const_cast<TDGObjFloat*>(floating)->PropText(copier);
        copier.Assign();
        PropText(copier);
        // A glide's collisions off are its own, not a setting.
        if (floating->FBouncing)
            FCollide = floating->FGlideCollision;
    }
    // The step countdown stays 0: the clone steps at its first tick.
    SizeFromSourceFrame();
    UpdateLocalRect();
}

// --- frames ---

void TDGObjFloat::SetSourceFrame(int32_t value)
{
    // With a picture of 8 frames, 8 is taken and 9 ignored; 0 goes back to the whole picture.
    // Without a picture there is no upper bound.
    if (value == FSourceFrame || value < 0 || (FDib && value > FDib->FrameCount()))
        return;
    FSourceFrame = value;
    SizeFromSourceFrame();
    UpdateLocalRect();
}

void TDGObjFloat::SizeFromSourceFrame()
{
    if (!FDib || FDib->FrameCount() < 1)
        return;
    // Frames count from 1 but the list from 0, so frame 3 reads entry 2. A number beyond the list,
    // which the property text may bring, falls back to the whole picture.
    if (FSourceFrame >= 1 && FSourceFrame <= FDib->FrameCount()) {
        const QSize size = FDib->GetFrameInfo(FSourceFrame - 1)->OriginSize;
        FWidth = size.width();
        FHeight = size.height();
    } else {
        FWidth = FDib->Width();
        FHeight = FDib->Height();
    }
}

void TDGObjFloat::ChangeDibObject(TDibObject* picture)
{
    // The base goes first so that the size is taken after the change of picture.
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
