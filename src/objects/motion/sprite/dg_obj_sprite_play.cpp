// The sprite's tick: turning, moving, and playing its range of frames.
#include "objects/motion/sprite/dg_obj_sprite.h"

#include "graphics/image/dib_object.h"
#include "objects/motion/sheet/sprite_sheet.h"
#include "scene/object/scene_services.h"

#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <limits>

namespace kv {
namespace {

int16_t ToFrame(int64_t value)
{
    return int16_t(
        std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

}  // namespace

// --- the passes ---

void TDGObjSprite::BeforePlay()
{
    TDGObjBase::BeforePlay();
    FSpeedCount = FSpeed;
    FCount = FStartFrame;
    FLoop = 1;
    if (FTransform.FTransformChildren) {
        UpdateChildCenters();
        TransformChildren();
    }
    if (FMotion.FAutoMove)
        MoveToRandomPoint();
    ChangeActive(FActive);
}

void TDGObjSprite::Action(TDGDibContext& /*context*/)
{
    if (!FEnabled)
        return;
    if (!FDib && FParent) {
        FDib = FParent->Reload(FID);
        TakeFrameCount();
    }
    if (!FDib || !FActive)
        return;
    --FSpeedCount;
    // A turning sprite does not move; nor does one on a stand frame, nor
    // with MoveByFrame between two frame steps.
    if (!FMotion.Turn(FTransform.FAngle) && FCanMove && (!FMoveByFrame || FSpeedCount == 0)) {
        const float oldX = Fx, oldY = Fy;
        FMotion.Step(*this);
        // A parent that has just moved the sprite holds back a change of its
        // height only, never of its x.
        if (Fx != oldX || (Fy != oldY && !FParentSetPos))
            PositionChanged(oldX, oldY, Fx, Fy);
    }
    if (FTransform.FTransformChildren)
        ChangeFlipChildren();
    if (FSpeedCount > 0)
        return;
    ResetCurrentFrame(int16_t(FCount + FDCount));
    FSpeedCount = FSpeed;
    ChangeFrame();
    FParentSetPos = false;
}

void TDGObjSprite::ChangeActive(bool value)
{
    TDGObjBase::ChangeActive(value);
    if (!FActive)
        return;
    StartRange();
    FLoop = 1;
    FSpeedCount = FSpeed;
    if (FMotion.FAutoMove)
        MoveToRandomPoint();
}

void TDGObjSprite::Reset()
{
    // Raised to 1 first, then lowered to the frames: a stored count of 0 wins.
    for (int16_t* bound : {&FStartFrame, &FEndFrame})
        *bound = std::min(std::max<int16_t>(*bound, 1), FMaxCount);
    StartRange();
    FSpeedCount = 0;
    if (FParent)
        FParent->SetNeedDrawNow();
}

// --- frames ---

void TDGObjSprite::StartRange()
{
    if (FEndFrame < FStartFrame) {
        std::swap(FStartFrame, FEndFrame);
        ResetCurrentFrame(FEndFrame);
        FDCount = int16_t(-std::abs(FDCount));
    } else {
        ResetCurrentFrame(FStartFrame);
        FDCount = int16_t(std::abs(FDCount));
    }
}

void TDGObjSprite::ResetCurrentFrame(int16_t value)
{
    if (value == FCount)
        return;
    const int16_t old = FCount;
    FCount = value;
    RunFrameChange(*this, old, value);
    if (FParent)
        FParent->SetNeedDrawNow();
    FCanMove = !IsStandFrame(FCount);
}

void TDGObjSprite::ChangeFrame()
{
    FStartFrame = std::max<int16_t>(FStartFrame, 1);
    // A frame step has gone one beyond the range; it is brought back here,
    // which OnFrameChange sees as a second change.
    if (FReturn) {
        if (FCount > FEndFrame) {
            ResetCurrentFrame(FEndFrame);
            FDCount = int16_t(-FDCount);
        }
        if (FCount < FStartFrame) {
            // One pass is one way out and back: it ends on PlayFrom.
            ResetCurrentFrame(FStartFrame);
            FDCount = int16_t(-FDCount);
            if (FLoopCount > 0 && ++FLoop > FLoopCount)
                EndPlayback();
        }
        return;
    }
    const bool past = FDCount > 0 ? FCount > FEndFrame : FCount < FStartFrame;
    if (!past)
        return;
    ResetCurrentFrame(FDCount > 0 ? FStartFrame : FEndFrame);
    if (FLoopCount > 0 && ++FLoop > FLoopCount) {
        // The last pass stays on its last frame.
        ResetCurrentFrame(FDCount > 0 ? FEndFrame : FStartFrame);
        EndPlayback();
    }
}

void TDGObjSprite::EndPlayback()
{
    ChangeActive(false);
    DoEndEvent();
    if (FAutoDie)
        Die();
}

bool TDGObjSprite::IsStandFrame(int16_t frame) const
{
    for (const QStringView part : QStringView(FStandFrameStr).tokenize(u',', Qt::SkipEmptyParts)) {
        if (part.toInt() == frame)
            return true;
    }
    return false;
}

// --- frame settings ---

void TDGObjSprite::SetCurrentFrame(int16_t value)
{
    FCount = std::min(std::max<int16_t>(value, 1), FMaxCount);
}

void TDGObjSprite::SetMaxFrames(int16_t value)
{
    FMaxCount = std::max<int16_t>(value, 1);
    TakeFrameCount();
}

void TDGObjSprite::TakeFrameCount()
{
    FMaxCount = SheetFrameCount(*this, FMaxCount);
}

void TDGObjSprite::SetPlayFrom(int16_t value)
{
    if (value != FStartFrame)
        FStartFrame = std::min(std::max<int16_t>(value, 1), FMaxCount);
}

void TDGObjSprite::SetPlayTo(int16_t value)
{
    if (value != FEndFrame)
        FEndFrame = std::min(std::max<int16_t>(value, 1), FMaxCount);
}

void TDGObjSprite::SetSpeed(int16_t value)
{
    FSpeed = value > 0 ? value : int16_t(1);
}

void TDGObjSprite::SetStandFrames(const QString& value)
{
    FStandFrameStr.clear();
    for (const QString& part : value.split(u',')) {
        const int frame = part.trimmed().toInt();
        if (frame >= 1 && frame <= FMaxCount)
            FStandFrameStr += QString::number(frame) + u',';
    }
}

void TDGObjSprite::SetSourceFrame(int32_t value)
{
    // A strip has no frames of its own to take the size of.
    if (value == FSourceFrame || value < 0 || (FDib && value > FDib->FrameCount()))
        return;
    FSourceFrame = value;
    if (value > 0 && FParent && FParent->Designing()) {
        FStartFrame = ToFrame(value);
        FEndFrame = std::max(FEndFrame, FStartFrame);
    }
    UpdateFrameSize();
    UpdateLocalRect();
    if (value > 0)
        SetCurrentFrame(ToFrame(value));
}

void TDGObjSprite::UpdateFrameSize()
{
    FitSheetFrame(*this, FMaxCount, FSourceFrame);
}

// --- the scene's frame services ---

void TDGObjSprite::PlayFrames(int32_t start, int32_t stop)
{
    PlayRange(start, stop, 1);
}

void TDGObjSprite::PlayFramesEx(int32_t start, int32_t stop)
{
    PlayRange(start, stop, FSourceFrame > 0 ? FSourceFrame : 1);
}

void TDGObjSprite::PlayRange(int32_t start, int32_t stop, int32_t first)
{
    SetPlayFrom(start <= 0 ? FCount : ToFrame(int64_t(first) + start - 1));
    SetPlayTo(ToFrame(stop <= 0 ? first : int64_t(first) + stop - 1));
    Reset();
}

}  // namespace kv
