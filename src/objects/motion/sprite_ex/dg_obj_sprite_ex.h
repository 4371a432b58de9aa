#pragma once

#include "objects/motion/sprite_ex/frame_item.h"
#include "objects/motion/sprite_ex/sprite_pose.h"
#include "scene/movement/object_transform.h"
#include "scene/movement/self_motion.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/object_capabilities.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TDGDibContext;
class TPropTextIo;

// A sprite that plays a sequence of key frames, its items: each shows a
// frame of the picture for its interval of ticks and, when the sprite is
// Located, places, turns and scales the sprite as stored (RelativePos: moves
// it by the step between the items instead, mirrored with the sprite). A
// pass plays the items from PlayFrom to PlayTo (downwards when PlayTo is
// lower), back and forth with Return, LoopCount passes or endlessly, then
// stops with OnEnd and, with AutoDie, dies. Named poses choose a range with
// its passes, Return and mirroring, and are found without regard to case.
//
// When it is not located it moves as a sprite does: it drifts and bounces
// in its region, follows a MoveTo or PathTo path (without turning), or
// wanders. Its items travel with it when a script or the scene moves it.
// Scripts see each change of the item (the user event "OnFrameChange",
// with the old and new item; the old one is 0 at each start).
//
// Its settings, items and poses live in the property text only; the binary
// record holds nothing of its own. Every item read is written back.
class TDGObjSpriteEx : public TDGObjBase, public TObjPen, public TObjFrames, private TMotionBody {
public:
    static constexpr uint8_t Kind = 26;

    TDGObjSpriteEx();
    explicit TDGObjSpriteEx(TBlankObject blank) : TDGObjBase(blank) {}

    void Create() override;
    // The source's settings, items and poses; no pose chosen, no MoveTo
    // under way; an active clone starts playing.
    void CopyFrom(const TDGObjBase& source) override;
    // Then the frame size, and the source frame shown.
    bool ReadFromStream(TByteReader& in, int32_t version) override;
    QString PropsToText() override;
    void SetPropFromText(QStringView key, QStringView value) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    // --- play (dg_obj_sprite_ex_play.cpp) ---
    // Children, item steps and activation; then the PlayFrom item shown.
    void BeforePlay() override;
    // Moving (or, located, the region's test) and one tick of the item.
    void Action(TDGDibContext& context) override;
    // Switched on (or on already), the range plays from its start.
    void ChangeActive(bool value) override;
    // An active sprite plays its range again from its start.
    void Restart();
    // Chooses the first pose of that name, case ignored; an active sprite
    // then plays it. A name of no pose changes nothing.
    void SetPose(const QString& name);
    const QString& Pose() const { return FCurrentPose; }
    // The item shown, held to the items there are; a change tells OnFrameChange.
    void SetItemIndex(int32_t value);
    int32_t ItemIndex() const { return FCount; }
    int16_t Frame() const { return FFrame; }
    // Held to 1 .. MaxItems; playback does not start again.
    void SetPlayFrom(int32_t value);
    void SetPlayTo(int32_t value);
    void SetLoopCount(int16_t value);
    // Items appended at the sprite's place, or dropped from the end.
    void SetMaxItems(int16_t value);
    // Ignored when it is the frame already, negative, or beyond the
    // picture's frames; above 0 it is the frame shown.
    void SetSourceFrame(int32_t value);
    const std::vector<TFrameItem>& Items() const { return FFrames; }
    const std::vector<TDGSpritePose>& Poses() const { return FPoses; }

    // --- movement (dg_obj_sprite_ex_move.cpp) ---
    // (x, y) in view coordinates (scene coordinates when Locked).
    void MoveTo(float x, float y);
    void PathTo(float x, float y);
    bool GetMoving() const;
    // Each carries the items along.
    void SetXPos(float x) override;
    void SetYPos(float y) override;
    void SetPosition(float x, float y) override;
    void ChangePosition(TPointF delta) override;
    void CollideAction(TDGObjBase* other, TCollideEdges edges) override;

    // --- transform ---
    float Angle() const { return FTransform.FAngle; }
    TPointF GetCenterPos() const override { return FTransform.FCenterPos; }
    TPointF GetScale() const override { return {FTransform.FScaleX, FTransform.FScaleY}; }
    float GetAngle() const override { return FTransform.FAngle; }
    void UpdateLocalRect() override;
    void UpdateChildCenters() override;

    // --- picture and drawing (dg_obj_sprite_ex_draw.cpp) ---
    // A frame list gives MaxFrames; the range is lowered to it.
    void ChangeDibObject(TDibObject* picture) override;
    void Draw(TDGDibContext& context) override;
    // On a pixel of the shown frame that is not clear.
    bool PtInObject(float x, float y) override;
    bool IsSolidAt(float x, float y) override;
    TRectF SolidArea() const override;

    // --- what the scene's script services reach ---
    TObjPen* AsPen() override { return this; }
    TObjFrames* AsFrames() override { return this; }
    void PenMoveTo(float x, float y) override { MoveTo(x, y); }
    void PenPathTo(float x, float y) override { PathTo(x, y); }
    // start <= 0 is the current item, stop <= 0 item 1; then Restart.
    void PlayFrames(int32_t start, int32_t stop) override;

protected:
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    // --- items (dg_obj_sprite_ex_play.cpp) ---
    void StartPlayback();
    void EndPlayback();
    // One step through the pass: its ends, its passes, the item.
    void NextItem();
    void WrapTick();
    int32_t CurrentItemFromTick() const;
    // The item's frame, interval and, located, its place, angle and scale.
    void ApplyItem(const TFrameItem& item, bool place);
    // Each item's step from the one before.
    void ComputeItemDeltas();
    void ShiftFramePos(float dx, float dy);
    void UpdateFrameSize();
    void TakeFrameCount();
    // The picture, fetched from the scene's table when missing, with its
    // frame list's count; false without one.
    bool TakePicture();

    // --- movement (dg_obj_sprite_ex_move.cpp) ---
    void MoveToRandomPoint();
    // A drift reversed, or a relative walk turned back at the region's edge.
    void BounceDrift(TCollideEdges edges);
    // A position writer's change carried to the items, then a new wander target.
    void CarryItems(float oldX, float oldY);
    TDGObjBase& Moved() override { return *this; }
    TDGPathObject& MotionPath() override { return *FPathObj; }
    void StopPathMover() override { FPathMoving = false; }
    void SetHasCollided(bool value) override { FHasCollided = value; }
    TCollideEdges DriftCollision(float dx, float dy, TDGObjBase*& other) override;
    TPointF ScrollOrigin() const override { return ScrollOffset(); }
    void Wander() override { MoveToRandomPoint(); }
    float MotionAngle() const override { return FTransform.FAngle; }

    std::vector<TDGSpritePose> FPoses;
    TSelfMotion FMotion;
    bool FReturn = false;
    TObjTransform FTransform;
    bool FLocated = false;
    int32_t FSourceFrame = 0;
    int16_t FMaxCount = 0;
    int16_t FMaxItems = 0;
    int32_t FCount = 0;
    int32_t FDuration = 0;
    int32_t FTickCount = 0;
    bool FInverse = false;
    float FrameX = 0;
    float FrameY = 0;
    int16_t FFrame = 0;
    int16_t FSpeed = 0;
    int16_t FSpeedCount = 0;
    int32_t FStartFrame = 0;
    int32_t FEndFrame = 0;
    int16_t FLoopCount = 0;
    int16_t FLoop = 0;
    bool FAutoDie = false;
    bool FRelativePos = false;
    QString FCurrentPose;
    std::vector<TFrameItem> FFrames;
};

}  // namespace kv
