#pragma once

#include "scene/object/dg_obj_base.h"

#include <cstdint>
#include <memory>

namespace kv {

class TCustomScriptSlots;
class TDGDibContext;
class TMacroList;
class TPropTextIo;

// A push button drawn from a strip of frames (or the picture's frame list).
// Three ranges of frames, normal, hot (the pointer over it) and pressed,
// play as an animation by the button's state, stepping once every Speed
// ticks; a range loops when Recycled, else runs back and forth. A toggle
// (UpDownButton) stays down after a click; toggles that share a GroupID
// above 0 form a radio group anywhere in the scene, inside groups and
// scroll boxes too. The button may be rotated and scaled about its centre
// and pass that on to its children.
//
// Scripts see each change of the shown frame (the user event
// "OnFrameChange", with the old and new frame) and each change of state
// (its own event "OnStateChanged"). Frame numbers count from 1.
//
// Its settings live in the property text only; the binary record holds
// nothing of its own.
class TDGObjButton : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 25;
    // The moving button derives from this one and shares its state machine.
    static constexpr uint8_t MovingKind = 27;

    enum TButtonState : uint8_t { bsNone = 0, bsNormal = 1, bsHot = 2, bsPressed = 3 };

    TDGObjButton();
    explicit TDGObjButton(TBlankObject blank);
    ~TDGObjButton() override;

    void Create() override;
    // The source's settings; then the normal range from its first frame, the
    // state taken again from none.
    void CopyFrom(const TDGObjBase& source) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    // --- passes ---
    // At the start of play: the scripts bound, the resting state taken, and
    // the button marked sensitive so the scene treats it as hot under the pointer.
    void BeforePlay() override;
    // Per tick: a step along the motion path when it moves on one, one
    // animation step every Speed ticks, and the move hook after a move.
    void Action(TDGDibContext& context) override;
    // The current frame, scaled and rotated from a frame list, plain from a strip.
    void Draw(TDGDibContext& context) override;
    bool StampLook(TLookStamp& stamp) override;

    // --- state ---
    uint8_t GetState() const { return FCurrentState; }
    // Up-down and down: pressed; else normal.
    uint8_t RestingState() const;
    // Takes the resting state and clears the mouse-in flag without its event.
    void SetNormal();
    void SetStates(int16_t ns, int16_t ne, int16_t hs, int16_t he, int16_t ps, int16_t pe);
    bool MousePressed() const { return FMousePressed; }

    // --- settings; each writer as scripts reach it ---
    int32_t CurrentFrame() const { return FCurrentFrame; }
    // Not checked against the frames: drawing and hit tests correct it.
    void SetCurrentFrame(int32_t value);
    int16_t Frames() const { return FFrames; }
    // A frame list decides the count; ranges beyond it are lowered to it.
    void SetFrames(int16_t value);
    int16_t NormalStart() const { return FNStart; }
    int16_t NormalEnd() const { return FNEnd; }
    int16_t HotStart() const { return FHStart; }
    int16_t HotEnd() const { return FHEnd; }
    int16_t PressedStart() const { return FPStart; }
    int16_t PressedEnd() const { return FPEnd; }
    // Held to 1 .. Frames; a change starts the resting range again at once.
    void SetNormalStart(int16_t value);
    void SetNormalEnd(int16_t value);
    void SetPressedStart(int16_t value);
    void SetPressedEnd(int16_t value);
    void SetHotStart(int16_t value);
    void SetHotEnd(int16_t value);
    int16_t Speed() const { return FSpeed; }
    void SetSpeed(int16_t value);
    int32_t Interval() const { return FCount; }
    bool Recycled() const { return FRecycled; }
    void SetRecycled(bool value) { FRecycled = value; }
    bool UpDownButton() const { return FUpDownButton; }
    // The state is not taken again.
    void SetUpDownButton(bool value) { FUpDownButton = value; }
    bool Downed() const { return FDownState; }
    // Going down in a group sets the other members up.
    void SetDowned(bool value);
    int16_t GroupID() const { return FGroupID; }
    void SetGroupID(int16_t value);
    bool AlphaSensitive() const { return FAlphaSensitive; }
    void SetAlphaSensitive(bool value) { FAlphaSensitive = value; }
    bool Proportional() const { return FProportional; }
    void SetProportional(bool value) { FProportional = value; }
    bool TransformsChildren() const { return FTransformChildren; }
    void SetTransformsChildren(bool value) { FTransformChildren = value; }
    void SetCenterX(float value);
    void SetCenterY(float value);
    void SetAngle(float value);
    // Held to 0.05 .. 5; Proportional sets both.
    void SetScaleX(float value);
    void SetScaleY(float value);

    TPointF GetCenterPos() const override { return FCenterPos; }
    TPointF GetScale() const override { return {FScaleX, FScaleY}; }
    float GetAngle() const override { return FAngle; }
    void UpdateLocalRect() override;
    // A scene point in the unrotated, unscaled button.
    TPointF AbsolutePoint(float x, float y) const;

    // --- the kind's hooks ---
    void ChangeDibObject(TDibObject* picture) override;
    void ChangeActive(bool value) override;
    void ChangeVisible(bool value) override;
    void Clean() override;

    // --- hit tests and input ---
    // Inside the untransformed button; with AlphaSensitive on a solid pixel
    // of the current frame.
    bool PtInObject(float x, float y) override;
    bool IsSolidAt(float x, float y) override;
    // Nothing without a picture; the transformed picture is left to IsSolidAt.
    TRectF SolidArea() const override { return FDib ? Unbounded : TRectF{}; }
    bool MouseMove(float x, float y) override;
    bool MouseDown(float x, float y) override;
    // A click is a press and a release both over the button; a down member
    // of a radio group takes no click.
    bool MouseUp(float x, float y, TMouseGestureInfo& gesture) override;

protected:
    void CustomScripts(TCustomScriptSlots& list) override;
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;

    // The button's tick; false when it is hidden, inactive or has just been
    // moved by its parent, and nothing more happens in this tick.
    bool StepButton();

    // The moving button turns by writing it directly, without OnTransform.
    float FAngle = 0;
    // The moving button's text carries it a second time.
    bool FUpDownButton = false;

private:
    void ChangeState(uint8_t state);
    void StartRange(int16_t start, int16_t end);
    int32_t RangeFrame() const;
    void StepFrame();
    // Frames held to 1 .. Frames, stored.
    void CorrectFrame();
    // A range bound held to 1 .. Frames; a change takes the resting state,
    // from no state when restart.
    void ChangeBound(int16_t& bound, int16_t value, bool restart);
    void ChangeScale(float& factor, float& other, float value);
    // Rotation and scale reach the children, the rectangle, OnTransform.
    void Transformed();
    void DoStateChangedEvent(uint8_t state);
    // Every button of the scene, inside plain groups too, takes its resting state.
    void ResetAllButtons();
    // Every other toggle of the group, anywhere in the scene, goes up.
    void ReleaseGroup();

    std::unique_ptr<TMacroList> macroOnStateChanged;
    uint8_t FCurrentState = 0;
    bool FAlphaSensitive = false;
    bool FDownState = false;
    int16_t FGroupID = 0;
    int16_t FFrames = 0;
    int16_t FNStart = 0;
    int16_t FNEnd = 0;
    int16_t FHStart = 0;
    int16_t FHEnd = 0;
    int16_t FPStart = 0;
    int16_t FPEnd = 0;
    int16_t FStart = 0;
    int16_t FEnd = 0;
    int16_t FSpeed = 0;
    int32_t FCurrentFrame = 0;
    bool FRecycled = false;
    bool FMousePressed = false;
    int32_t FCount = 0;
    float FScaleX = 0;
    float FScaleY = 0;
    bool FProportional = false;
    TPointF FCenterPos;
    bool FTransformChildren = false;
    int32_t FDuration = 0;
    int32_t FTickCount = 0;
    bool FInverse = false;
};

}  // namespace kv
