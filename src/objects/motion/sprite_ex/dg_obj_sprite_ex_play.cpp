// The extended sprite's tick: moving, and playing its items pass by pass;
// its poses and the scene's frame service.
#include "objects/motion/sprite_ex/dg_obj_sprite_ex.h"

#include "graphics/image/dib_object.h"
#include "objects/motion/sheet/sprite_sheet.h"
#include "platform/rounding.h"
#include "scene/movement/region_edges.h"
#include "scene/object/scene_services.h"

#include <algorithm>
#include <cmath>

namespace kv {

// --- the passes ---

void TDGObjSpriteEx::BeforePlay()
{
    // Children come first, then the item steps, then the playback, and last the PlayFrom item.
    // ComputeItemDeltas has to run before ChangeActive, because StartPlayback applies an item and
    // a relative sprite moves by that item's step.
    TDGObjBase::BeforePlay();
    if (FTransform.FTransformChildren) {
        UpdateChildCenters();
        TransformChildren();
    }
    ComputeItemDeltas();
    ChangeActive(FActive);
    // The PlayFrom item shown without an event; a placed sprite stays where
    // it stands.
    const int32_t last = std::min<int32_t>(FMaxItems, int32_t(FFrames.size()));
    if (FFrames.empty())
        return;
    // Held to the items that exist: with 8 items a PlayFrom of 0 gives 1 and one of 12 gives 8.
    // When FMaxItems is 0 the result is 0 and no item is applied.
    FCount = std::min(std::max(FStartFrame, 1), last);
    if (FCount >= 1)
        ApplyItem(FFrames[size_t(FCount - 1)], false);
    UpdateLocalRect();
}

void TDGObjSpriteEx::Action(TDGDibContext& /*context*/)
{
    if (!FEnabled || !FActive || !TakePicture())
        return;
    // Kept before any step, so that PositionChanged is given the whole move of the tick, including
    // the one NextItem makes through ApplyItem.
    const float oldX = Fx, oldY = Fy;
    if (!FLocated) {
        if (FPathMoving)
            StepPathMoving();
        else if (FMotion.FAutoMoving)
            FMotion.AutoMoveStep(*this);
        else
            FMotion.DriftStep(*this);
    } else if (const TCollideEdges edges = EdgesPassed(FMotion.FRegion, Fx, Fy)) {
        CollideAction(nullptr, edges);
    }
    // SetItemIndex loads this counter from the item's interval, so an interval of 3 lasts three
    // ticks: 3 to 2, 2 to 1, and at 0 the next item comes.
    if (--FSpeedCount < 1)
        NextItem();
    if (!FParentSetPos)
        PositionChanged(oldX, oldY, Fx, Fy);
    if (FTransform.FTransformChildren)
        ChangeFlipChildren();
    FParentSetPos = false;
}

void TDGObjSpriteEx::ChangeActive(bool value)
{
    TDGObjBase::ChangeActive(value);
    if (FActive)
        StartPlayback();
}

void TDGObjSpriteEx::Restart()
{
    if (FActive)
        StartPlayback();
}

// --- items ---

void TDGObjSpriteEx::StartPlayback()
{
    // The number of steps, one less than the items played: 2 to 5 gives 3. The subtraction is done
    // in double so that bounds far apart cannot overflow.
    FDuration = SaturateCast<int32_t>(std::abs(double(FEndFrame) - FStartFrame));
    FTickCount = 0;
    FInverse = false;
    FLoop = 1;
    // No item has the number 0, so SetItemIndex sees a change and applies the first item even if
    // it was already showing.
    FCount = 0;
    SetItemIndex(CurrentItemFromTick());
    if (!FLocated && FMotion.FAutoMove)
        MoveToRandomPoint();
}

void TDGObjSpriteEx::EndPlayback()
{
    ChangeActive(false);
    DoEndEvent();
    // Back and forth ends on PlayFrom, one way on PlayTo.
    FTickCount = FInverse ? 0 : FDuration;
    SetItemIndex(CurrentItemFromTick());
    if (FAutoDie)
        Die();
}

void TDGObjSpriteEx::NextItem()
{
    FTickCount += FInverse ? -1 : 1;
    const bool pastRange = FInverse ? FTickCount < 0 : FTickCount > FDuration;
    // Back and forth, a pass ends on its way back; one way, past PlayTo.
    const bool passEnded = FReturn ? FInverse && FTickCount < 0 : FTickCount > FDuration;
    // With FLoopCount 2 and items 1 to 3 one way, the tick runs 0, 1, 2; at 3 FLoop becomes 2 and
    // the tick wraps, and at the next 3 FLoop becomes 3 and playback ends. A count of 0 plays on
    // without end and leaves FLoop alone.
    if (passEnded && FLoopCount > 0 && ++FLoop > FLoopCount) {
        EndPlayback();
        return;
    }
    if (passEnded || pastRange)
        WrapTick();
    SetItemIndex(CurrentItemFromTick());
}

void TDGObjSpriteEx::WrapTick()
{
    if (!FReturn) {
        FTickCount = 0;
        FInverse = false;
    } else if (FTickCount < 0) {
        FTickCount = 0;
        FInverse = false;
    } else if (FTickCount > FDuration) {
        // The turn stays on the PlayTo item, so SetItemIndex finds no change and does not reload
        // FSpeedCount. The next tick therefore steps back at once, and that item shows one tick
        // longer than its interval.
        FTickCount = FDuration;
        FInverse = true;
    }
}

int32_t TDGObjSpriteEx::CurrentItemFromTick() const
{
    if (FDuration <= 0)
        return FStartFrame;
    // In single precision, as the steps have always been counted.
    const float range = float(FEndFrame) - float(FStartFrame);
    // A straight line from PlayFrom to PlayTo, so a range may also run downwards: from 5 to 2 the
    // duration is 3, and tick 1 gives 5 - 3 * 1 / 3 = 4.
    return RoundHalfEven(float(FStartFrame) + range * float(FTickCount) / float(FDuration));
}

void TDGObjSpriteEx::SetItemIndex(int32_t value)
{
    // With an empty list this comes to 0, and then no item is applied below.
    value = std::min(std::max(value, 1), int32_t(FFrames.size()));
    if (value == FCount)
        return;
    const int32_t old = FCount;
    FCount = value;
    RunFrameChange(*this, old, value);
    if (value >= 1)
        ApplyItem(FFrames[size_t(value - 1)], true);
    UpdateLocalRect();
    FSpeedCount = FSpeed;
}

void TDGObjSpriteEx::ApplyItem(const TFrameItem& item, bool place)
{
    FrameX = item.fiX;
    FrameY = item.fiY;
    FFrame = item.fiFrame;
    FSpeed = item.fiInterval;
    if (!FLocated)
        return;
    FTransform.FAngle = item.fiAngle;
    FTransform.FScaleX = item.fiScaleX;
    FTransform.FScaleY = item.fiScaleY;
    if (FTransform.FTransformChildren)
        TransformChildren();
    // Absolute items name the place itself; relative ones add their step to wherever the sprite
    // is. At x 300, an item 10 to the right of the one before it brings the sprite to 310.
    if (!FRelativePos) {
        if (place) {
            Fx = FrameX;
            Fy = FrameY;
        }
    } else if (FInverse) {
        Fx -= item.FDx;
        Fy -= item.FDy;
    } else {
        // A mirrored sprite walks its steps mirrored.
        Fx += FFlipX > 0 ? item.FDx : -item.FDx;
        Fy += FFlipY > 0 ? item.FDy : -item.FDy;
    }
}

void TDGObjSpriteEx::ComputeItemDeltas()
{
    for (size_t i = 1; i < FFrames.size(); ++i) {
        FFrames[i].FDx = FFrames[i].fiX - FFrames[i - 1].fiX;
        FFrames[i].FDy = FFrames[i].fiY - FFrames[i - 1].fiY;
    }
}

void TDGObjSpriteEx::ShiftFramePos(float dx, float dy)
{
    // All items shift alike, so the steps between them, FDx and FDy, need not be worked out again.
    if (dx == 0 && dy == 0)
        return;
    for (TFrameItem& item : FFrames) {
        item.fiX += dx;
        item.fiY += dy;
    }
}

// --- poses ---

void TDGObjSpriteEx::SetPose(const QString& name)
{
    const auto pose = std::find_if(FPoses.begin(), FPoses.end(),
                                   [&name](const TDGSpritePose& p) { return SameName(p.FName, name); });
    if (pose == FPoses.end())
        return;
    // Stored as the pose says, without the writers' bounds.
    FStartFrame = pose->FStart;
    FEndFrame = pose->FEnd;
    FLoopCount = int16_t(pose->FLoopCount);
    FReturn = pose->FReturn;
    ChangeFlipX(pose->FFlipX ? -1 : 1);
    ChangeFlipY(pose->FFlipY ? -1 : 1);
    FCurrentPose = pose->FName;
    if (FActive)
        StartPlayback();
}

// --- settings of the range ---

void TDGObjSpriteEx::SetPlayFrom(int32_t value)
{
    if (value == FStartFrame)
        return;
    // Only the bound changes here. FDuration is worked out by StartPlayback, so a caller that
    // wants the new range played from its start calls Restart afterwards, as PlayFrames does.
    FStartFrame = std::min<int32_t>(std::max(value, 1), FMaxItems);
    FFrame = SaturateCast<int16_t>(FStartFrame);
    FCurrentPose.clear();
}

void TDGObjSpriteEx::SetPlayTo(int32_t value)
{
    if (value == FEndFrame)
        return;
    FEndFrame = std::min<int32_t>(std::max(value, 1), FMaxItems);
    FCurrentPose.clear();
}

void TDGObjSpriteEx::SetLoopCount(int16_t value)
{
    if (value == FLoopCount)
        return;
    FLoopCount = std::max<int16_t>(value, 0);
    FCurrentPose.clear();
}

void TDGObjSpriteEx::SetMaxItems(int16_t value)
{
    if (value == FMaxItems)
        return;
    FMaxItems = value;
    const size_t wanted = size_t(std::max<int16_t>(value, 0));
    if (FFrames.size() > wanted)
        FFrames.resize(wanted);
    TFrameItem added;
    added.fiFrame = FSourceFrame > 0 ? SaturateCast<int16_t>(FSourceFrame) : int16_t(1);
    added.fiInterval = 1;
    added.fiX = Fx;
    added.fiY = Fy;
    FFrames.resize(wanted, added);
}

// --- frames ---

void TDGObjSpriteEx::TakeFrameCount()
{
    FMaxCount = SheetFrameCount(*this, FMaxCount);
}

void TDGObjSpriteEx::UpdateFrameSize()
{
    FitSheetFrame(*this, FMaxCount, FSourceFrame);
}

// --- the scene's frame service ---

void TDGObjSpriteEx::PlayFrames(int32_t start, int32_t stop)
{
    // A start of 0 or less plays from the item now showing. Both bounds are set before Restart,
    // which acts only on an active sprite.
    SetPlayFrom(start <= 0 ? FCount : start);
    SetPlayTo(stop <= 0 ? 1 : stop);
    Restart();
}

}  // namespace kv
