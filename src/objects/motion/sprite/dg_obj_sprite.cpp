// The sprite's record, cloning and transform.
#include "objects/motion/sprite/dg_obj_sprite.h"

#include "graphics/text/number_text.h"
#include "scene/geometry/object_geometry.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/scene_services.h"
#include "scene/path/path_limits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv {
namespace {

constexpr float MinScale = 0.01f;
constexpr float MaxScale = 5.0f;

}  // namespace

TDGObjSprite::TDGObjSprite() : TDGObjBase(BlankObject)
{
    TDGObjSprite::Create();
}

std::unique_ptr<TDGObjBase> TDGObjSprite::CreateBlank()
{
    return std::make_unique<TDGObjSprite>(BlankObject);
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
    FCenterPos = {0.5f, 0.5f};
    FScaleX = FScaleY = 1;
    FEnableBouncing = true;
}

// --- the record ---

void TDGObjSprite::PropText(TPropTextIo& io)
{
    // Counts, frames and the step are kept as they stand, beyond the bounds
    // the script writers hold them to.
    io.Float(u"DX", FMotion.FDx);
    io.Float(u"DY", FMotion.FDy);
    io.Rect(u"Region", FMotion.FRegion);
    io.Bool(u"AlphaSens", FAlphaSensitive);
    io.Bool(u"Flip", FMotion.FFlip);
    io.Bool(u"EnableFlipX", FMotion.FEnableFlipX);
    io.Bool(u"EnableFlipY", FMotion.FEnableFlipY);
    io.Bool(u"Return", FReturn);
    io.Int16(u"MaxCount", FMaxCount, 0);
    io.Int16(u"Speed", FSpeed, 0);
    io.Int16(u"StartFrame", FStartFrame, 0);
    io.Int16(u"EndFrame", FEndFrame, 0);
    io.Int16(u"LoopCount", FLoopCount, 0);
    io.Bool(u"AutoDie", FAutoDie);
    io.Float(u"Angle", FAngle);
    io.Float(u"ScaleX", FScaleX);
    io.Float(u"ScaleY", FScaleY);
    io.Bool(u"Proportional", FProportional);
    io.Bool(u"TransChilds", FTransformChildren);
    io.Float(u"CenterX", FCenterPos.X);
    io.Float(u"CenterY", FCenterPos.Y);
    io.Bool(u"AutoMove", FMotion.FAutoMove);
    io.Bool(u"AutoRotate", FMotion.FAutoRotate);
    io.Int(u"Step", FMotion.FStep, 1);
    io.Text(u"StandFrames", FStandFrameStr);
    io.Bool(u"Turbulent", FMotion.FTurbulent);
    io.Float(u"Freq", FMotion.FFreq);
    io.Float(u"Amplify", FMotion.FAmplifier);
    io.Bool(u"Bouncing", FEnableBouncing);
    io.Bool(u"MoveByFrame", FMoveByFrame);
    io.Int(u"SourceFrame", FSourceFrame, -1);
}

QString TDGObjSprite::PropsToText()
{
    return TDGObjBase::PropsToText() + PropLines([this](TPropTextIo& io) { PropText(io); });
}

void TDGObjSprite::SetPropFromText(QStringView key, QStringView value)
{
    if (!ReadPropLine(key, value, [this](TPropTextIo& io) { PropText(io); })) {
        TDGObjBase::SetPropFromText(key, value);
        return;
    }
    // The shared codec reads an unreadable number as 0; these stand for
    // their natural values then. The wave settings and the stand frames go
    // through their writers, which keep them usable.
    const bool unreadable = std::isnan(StrValueToFloatDef(value, std::numeric_limits<double>::quiet_NaN()));
    const struct {
        const char16_t* Key;
        float* Field;
        float Otherwise;
    } otherwise[] = {
        {u"ScaleX", &FScaleX, 1}, {u"ScaleY", &FScaleY, 1}, {u"CenterX", &FCenterPos.X, 0.5f},
        {u"CenterY", &FCenterPos.Y, 0.5f},
    };
    for (const auto& o : otherwise) {
        if (unreadable && key == QStringView(o.Key))
            *o.Field = o.Otherwise;
    }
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
    if (auto* sprite = dynamic_cast<const TDGObjSprite*>(&source)) {
        TPropTextCopier copier;
        const_cast<TDGObjSprite*>(sprite)->PropText(copier);
        copier.Assign();
        PropText(copier);
        FDCount = sprite->FDCount;
    }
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

void TDGObjSprite::Transformed()
{
    if (FTransformChildren)
        TransformChildren();
    UpdateLocalRect();
    DoTransformEvent();
}

void TDGObjSprite::SetAngle(float value)
{
    if (value == FAngle)
        return;
    FAngle = value;
    Transformed();
}

void TDGObjSprite::ChangeScale(float& factor, float& other, float value)
{
    value = std::clamp(value, MinScale, MaxScale);
    if (value == factor)
        return;
    factor = value;
    if (FProportional)
        other = value;
    Transformed();
}

void TDGObjSprite::SetScaleX(float value)
{
    ChangeScale(FScaleX, FScaleY, value);
}

void TDGObjSprite::SetScaleY(float value)
{
    ChangeScale(FScaleY, FScaleX, value);
}

void TDGObjSprite::SetCenterX(float value)
{
    FCenterPos.X = value;
    if (FTransformChildren)
        UpdateChildCenters();
    UpdateLocalRect();
}

void TDGObjSprite::SetCenterY(float value)
{
    FCenterPos.Y = value;
    if (FTransformChildren)
        UpdateChildCenters();
    UpdateLocalRect();
}

void TDGObjSprite::UpdateLocalRect()
{
    FLocalRect = GetTransformedObjRect(*this, FCenterPos, FAngle, FScaleX, FScaleY);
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
    return UntransformObjPoint(x, y, *this, FCenterPos, FAngle, FScaleX, FScaleY);
}

}  // namespace kv
