#pragma once

#include "scene/movement/object_transform.h"
#include "scene/movement/self_motion.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/object_capabilities.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace kv {

class TDGDibContext;
class TPropTextIo;

// A frame-animated picture: one frame of a sprite sheet at a time (the
// picture's frame list, or a strip of MaxFrames equal cells side by side),
// stepping through a play range every Speed ticks, forwards, backwards or
// back and forth (Return), LoopCount passes or endlessly, then stopping with
// OnEnd and, with AutoDie, dying. Frame numbers count from 1; on the stand
// frames it holds still. At the same time it moves by itself: it drifts and
// bounces in its region, follows a MoveTo or PathTo path (turning to face
// it first with AutoRotate), or wanders. It rotates and scales about its
// centre (a strip is drawn plain), can mirror itself to face its way, and
// with TransChilds carries its children through its transforms.
//
// Scripts see each change of the frame (the user event "OnFrameChange",
// with the old and new frame): a step past an end of the range shows as
// two changes, out and back in.
//
// Its settings live in the property text only; the binary record holds
// nothing of its own.
class TDGObjSprite : public TDGObjBase, public TObjPen, public TObjFrames, private TMotionBody {
public:
    static constexpr uint8_t Kind = 12;

    TDGObjSprite();
    explicit TDGObjSprite(TBlankObject blank) : TDGObjBase(blank) {}

    void Create() override;
    // The source's settings; the run starts again from its first frame, not
    // moving until its first frame change (a clone's counters start at 0).
    void CopyFrom(const TDGObjBase& source) override;
    // Then the frame size, and the current frame at PlayFrom.
    bool ReadFromStream(TByteReader& in, int32_t version) override;
    void SetPropFromText(QStringView key, QStringView value) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    // --- play ---
    // Counters, frame and children set up; an active sprite then starts its range.
    void BeforePlay() override;
    // Turning, moving and the frame step of one tick.
    void Action(TDGDibContext& context) override;
    // Switched on, the range plays from its start in its direction, from
    // the first pass.
    void ChangeActive(bool value) override;
    // The range played again from its start at the next tick; the pass and
    // Active stay as they are.
    void Reset();

    int16_t CurrentFrame() const { return FCount; }
    // Held to 1 .. MaxFrames, without event.
    void SetCurrentFrame(int16_t value);
    // A frame list decides the count; otherwise at least 1.
    void SetMaxFrames(int16_t value);
    int16_t PlayFrom() const { return FStartFrame; }
    int16_t PlayTo() const { return FEndFrame; }
    // Held to 1 .. MaxFrames; playback does not start again.
    void SetPlayFrom(int16_t value);
    void SetPlayTo(int16_t value);
    void SetSpeed(int16_t value);
    // "3,5," and so on: only numbers from 1 to MaxFrames are kept.
    void SetStandFrames(const QString& value);
    const QString& StandFrames() const { return FStandFrameStr; }
    void SetSourceFrame(int32_t value);

    // --- movement ---
    // (x, y) in view coordinates (scene coordinates when Locked).
    void MoveTo(float x, float y);
    void PathTo(float x, float y);
    bool GetMoving() const;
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
    // A scene point in the unrotated, unscaled sprite.
    TPointF AbsolutePoint(float x, float y) const;

    // --- picture and drawing ---
    // A frame list gives MaxFrames; the range is lowered to it.
    void ChangeDibObject(TDibObject* picture) override;
    void Draw(TDGDibContext& context) override;
    // On the shown frame; with AlphaSensitive a pixel that is not clear.
    bool PtInObject(float x, float y) override;
    bool IsSolidAt(float x, float y) override;
    // The turned and scaled picture may reach beyond the plain one.
    TRectF SolidArea() const override { return FDib ? DrawnArea() : TRectF{}; }

    // --- what the scene's script services reach ---
    TObjPen* AsPen() override { return this; }
    TObjFrames* AsFrames() override { return this; }
    void PenMoveTo(float x, float y) override { MoveTo(x, y); }
    void PenPathTo(float x, float y) override { PathTo(x, y); }
    // start <= 0 is the current frame, stop <= 0 frame 1; then Reset.
    void PlayFrames(int32_t start, int32_t stop) override;
    // The same counted from SourceFrame when it is above 0.
    void PlayFramesEx(int32_t start, int32_t stop) override;

protected:
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    // --- frames (dg_obj_sprite_play.cpp) ---
    // Numbers from 1 count from frame `first`; start <= 0 is the current
    // frame, stop <= 0 frame `first`.
    void PlayRange(int32_t start, int32_t stop, int32_t first);
    // Stores a frame, unbounded, and tells OnFrameChange.
    void ResetCurrentFrame(int16_t value);
    // The end rules after a frame step.
    void ChangeFrame();
    void EndPlayback();
    // A reversed range swapped and played downwards from its higher frame,
    // otherwise upwards from PlayFrom.
    void StartRange();
    bool IsStandFrame(int16_t frame) const;
    // The size of one frame: of the source frame, the frame list or a strip cell.
    void UpdateFrameSize();
    // The frame list's count, when the picture has one.
    void TakeFrameCount();

    // --- movement (dg_obj_sprite_move.cpp) ---
    // A wander target, faced when the sprite mirrors instead of turning.
    void MoveToRandomPoint();
    TDGObjBase& Moved() override { return *this; }
    TDGPathObject& MotionPath() override { return *FPathObj; }
    void StopPathMover() override { FPathMoving = false; }
    void SetHasCollided(bool value) override { FHasCollided = value; }
    TCollideEdges DriftCollision(float dx, float dy, TDGObjBase*& other) override;
    TPointF ScrollOrigin() const override { return ScrollOffset(); }
    void Wander() override { MoveToRandomPoint(); }
    float MotionAngle() const override { return FTransform.FAngle; }

    TSelfMotion FMotion;
    bool FReturn = false;
    bool FAlphaSensitive = false;
    int32_t FSourceFrame = 0;
    int16_t FCount = 0;
    int16_t FDCount = 0;
    int16_t FMaxCount = 0;
    int16_t FSpeed = 0;
    int16_t FSpeedCount = 0;
    int16_t FStartFrame = 0;
    int16_t FEndFrame = 0;
    int16_t FLoopCount = 0;
    int16_t FLoop = 0;
    bool FMoveByFrame = false;
    QString FStandFrameStr;
    bool FCanMove = false;
    bool FAutoDie = false;
    TObjTransform FTransform;
    bool FEnableBouncing = false;
};

}  // namespace kv
