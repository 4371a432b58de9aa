// The button's record, cloning, its state machine and frame animation.
#include "objects/interactive/button/dg_obj_button.h"

#include "graphics/image/dib_object.h"
#include "platform/rounding.h"
#include "scene/geometry/object_geometry.h"
#include "scene/object/custom_script_slots.h"
#include "scene/object/macro_list.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace kv {
namespace {

// The style "OnFrameChange" runs with: the old frame in the event's first
// value, the new one in its second.
constexpr uint8_t msFrameChange = 17;
// ChangeScale clamps to these limits, so the scale setters can give neither a zero nor a negative
// factor.
constexpr float MinScale = 0.05f;
constexpr float MaxScale = 5.0f;

}  // namespace

TDGObjButton::TDGObjButton() : TDGObjBase(BlankObject)
{
    TDGObjButton::Create();
}

TDGObjButton::TDGObjButton(TBlankObject blank) : TDGObjBase(blank) {}

TDGObjButton::~TDGObjButton() = default;

void TDGObjButton::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    // A button takes clicks.
    FIgnoreClick = false;
    FMouseIn = false;
    macroUserName = QStringLiteral("OnFrameChange");
    FAlphaSensitive = true;
    FFrames = 2;
    // Every state plays frame 1 alone until bounds are set, although there are two frames.
    FNStart = FNEnd = FHStart = FHEnd = FPStart = FPEnd = 1;
    FStart = FEnd = 1;
    FSpeed = 1;
    FCurrentFrame = 1;
    FCount = 1;
    FScaleX = FScaleY = 1;
    FCenterPos = {0.5f, 0.5f};
}

// --- the record ---

void TDGObjButton::KindProps(TPropTextIo& io)
{
    // Read as they stand: a bound beyond the frames, a speed of 0 or a
    // negative group are kept, unlike what the writers let through.
    io.Bool({u"AlphaSens", pnAlphaSensitive}, FAlphaSensitive);
    io.Float({u"Angle", pnAngle}, FAngle);
    // An unreadable scale stands for 1 and an unreadable centre for the middle.
    io.Float({u"ScaleX", pnScaleX}, FScaleX, 1);
    io.Float({u"ScaleY", pnScaleY}, FScaleY, 1);
    io.Bool({u"Proportional", pnProportional}, FProportional);
    io.Bool({u"TransChilds", pnTransChilds}, FTransformChildren);
    io.Float({u"CenterX", pnCenterX}, FCenterPos.X, 0.5f);
    io.Float({u"CenterY", pnCenterY}, FCenterPos.Y, 0.5f);
    io.Bool({u"UpDown", pnUpDownStyle}, FUpDownButton);
    // Goes straight into the field, not through SetDowned, so reading a pressed button does not
    // call ReleaseGroup here.
    io.Bool({u"Down", pnDowned}, FDownState);
    io.Int16({u"Group", pnGroupID}, FGroupID, 0);
    io.Int16({u"Frames", pnMaxFrames}, FFrames, 1);
    io.Int16({u"NStart", pnNormalStart}, FNStart, 1);
    io.Int16({u"NEnd", pnNormalEnd}, FNEnd, 1);
    io.Int16({u"HStart", pnHotStart}, FHStart, 1);
    io.Int16({u"HEnd", pnHotEnd}, FHEnd, 1);
    io.Int16({u"PStart", pnPressedStart}, FPStart, 1);
    io.Int16({u"PEnd", pnPressedEnd}, FPEnd, 1);
    io.Int16({u"Speed", pnSpeed}, FSpeed, 1);
    io.Bool({u"Recycled", pnRecycled}, FRecycled);
}

void TDGObjButton::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    FCount = FSpeed;
    FCurrentFrame = FStart = FNStart;
    FEnd = FNEnd;
    // bsNone is neither of the resting states, so SetNormal below gets past the early return of
    // ChangeState.
    FCurrentState = bsNone;
    macroUserName = QStringLiteral("OnFrameChange");
    // Resting in the normal range, the clone's range is playing already and
    // does not start again: it shows the range's first frame until its state changes.
    SetNormal();
}

// --- its own script ---

void TDGObjButton::CustomScripts(TCustomScriptSlots& list)
{
    list.Add(u"OnStateChanged", u"OnStateChanged($State)", macroOnStateChanged);
}

void TDGObjButton::DoStateChangedEvent(uint8_t state)
{
    // Scripts cannot yet run with a variable list of their own: the state
    // rides in the event's first value, where "$State" is to be made from.
    if (!macroOnStateChanged || !FParent)
        return;
    // Written just before the script runs, since SetCurrentFrame uses the same value for the old
    // frame.
    FParent->EventValues().Value1 = state;
    macroOnStateChanged->Execute(this, 0);
}

// --- passes ---

void TDGObjButton::BeforePlay()
{
    TDGObjBase::BeforePlay();
    FCount = FSpeed;
    FCurrentFrame = 0;
    SetNormal();
    FSensitive = true;
    if (FTransformChildren)
        UpdateChildCenters();
}

void TDGObjButton::Action(TDGDibContext& /*context*/)
{
    StepButton();
}

bool TDGObjButton::StepButton()
{
    if (!FEnabled)
        return false;
    if (!FDib && FParent)
        FDib = FParent->Reload(FID);
    if (!FActive)
        return false;
    // The flag costs one whole pass: neither the path nor the frame counter moves, and it is
    // cleared for the next.
    if (FParentSetPos) {
        FParentSetPos = false;
        return false;
    }
    const float oldX = Fx, oldY = Fy;
    if (FPathMoving)
        StepPathMoving();
    // A speed of 0 read from a record leaves the counter below zero: the frame never steps.
    if (--FCount == 0) {
        StepFrame();
        // Refilled after the step, so a speed changed by the frame script counts at once.
        FCount = FSpeed;
    }
    // Drops a flag that the path step or a script may have raised during this pass, which would
    // otherwise skip the next one.
    FParentSetPos = false;
    PositionChanged(oldX, oldY, Fx, Fy);
    if (FTransformChildren)
        ChangeFlipChildren();
    return true;
}

// --- state ---

uint8_t TDGObjButton::RestingState() const
{
    return FUpDownButton && FDownState ? bsPressed : bsNormal;
}

void TDGObjButton::SetNormal()
{
    ChangeState(RestingState());
    FMouseIn = false;
}

void TDGObjButton::SetStates(int16_t ns, int16_t ne, int16_t hs, int16_t he, int16_t ps, int16_t pe)
{
    // Taken as given, without the limits of ChangeBound, so the caller must pass frames that
    // exist.
    FNStart = ns;
    FNEnd = ne;
    FHStart = hs;
    FHEnd = he;
    FPStart = ps;
    FPEnd = pe;
    SetNormal();
}

void TDGObjButton::ChangeState(uint8_t state)
{
    if (state == FCurrentState)
        return;
    // Stored before the scripts below can run, so a script that asks for the same state again ends
    // at the test above.
    FCurrentState = state;
    switch (state) {
    case bsNormal: StartRange(FNStart, FNEnd); break;
    case bsHot: StartRange(FHStart, FHEnd); break;
    default: StartRange(FPStart, FPEnd); break;
    }
    DoStateChangedEvent(state);
}

void TDGObjButton::StartRange(int16_t start, int16_t end)
{
    // The same range goes on where it is.
    if (start == FStart && end == FEnd)
        return;
    FStart = start;
    FEnd = end;
    // A range may run downwards: 4 to 1 gives 3 ticks. A single frame gives 1, which keeps
    // RangeFrame from dividing by zero.
    FDuration = std::max(std::abs(int32_t(end) - start), 1);
    FTickCount = 0;
    FInverse = false;
    // Frames count from 1, so 0 makes SetCurrentFrame see a change even if the range begins on the
    // frame already shown; the frame script then gets 0 as the old frame.
    FCurrentFrame = 0;
    SetCurrentFrame(RangeFrame());
}

int32_t TDGObjButton::RangeFrame() const
{
    // Ticks map linearly onto frames: from 4 to 1 with 3 ticks, tick 1 gives 4 - 3 * 1/3 = 3. The
    // rounding absorbs the float error.
    const float t = FDuration == 0 ? 0.0f : float(FTickCount) / float(FDuration);
    return RoundHalfEven(float(FStart) + float(FEnd - FStart) * t);
}

void TDGObjButton::StepFrame()
{
    // For frames 1 to 3, FDuration is 2. Recycled, they show as 1, 2, 3, 1, 2, 3; otherwise the
    // range swings back as 1, 2, 3, 3, 2, 1, 1, 2, with each end held for two steps.
    FTickCount += FInverse ? -1 : 1;
    if (FInverse ? FTickCount < 0 : FTickCount > FDuration) {
        if (FRecycled) {
            FTickCount = 0;
            FInverse = false;
        } else if (FInverse) {
            FTickCount = 0;
            FInverse = false;
        } else {
            FTickCount = FDuration;
            FInverse = true;
        }
    }
    SetCurrentFrame(RangeFrame());
}

void TDGObjButton::SetCurrentFrame(int32_t value)
{
    if (value == FCurrentFrame)
        return;
    const int32_t old = FCurrentFrame;
    // Stored before the script runs, so the script finds the new frame in place; the old one
    // reaches it in Value1.
    FCurrentFrame = value;
    if (TMacroList* macro = Macro(msUser); macro && FParent) {
        TSceneEventValues& e = FParent->EventValues();
        e.Value1 = old;
        e.Value2 = value;
        macro->Execute(this, msFrameChange);
    }
    if (FParent)
        FParent->SetNeedDrawNow();
    UpdateLocalRect();
}

void TDGObjButton::CorrectFrame()
{
    FCurrentFrame = std::min<int32_t>(std::max(FCurrentFrame, 1), FFrames);
}

// --- settings ---

void TDGObjButton::SetFrames(int16_t value)
{
    int32_t count = std::max<int32_t>(value, 1);
    if (FDib && FDib->FrameCount() > 0)
        count = FDib->FrameCount();
    const int16_t frames = int16_t(std::min<int32_t>(count, std::numeric_limits<int16_t>::max()));
    if (frames == FFrames)
        return;
    FFrames = frames;
    // Bounds only shrink: cutting 6 frames to 4 turns a bound of 6 into 4 and leaves a bound of 2
    // alone.
    for (int16_t* bound : {&FNStart, &FNEnd, &FHStart, &FHEnd, &FPStart, &FPEnd})
        *bound = std::min(*bound, FFrames);
}

void TDGObjButton::ChangeBound(int16_t& bound, int16_t value, bool restart)
{
    // Limited before the comparison, so asking for 9 of 4 frames changes nothing when the bound is
    // already 4.
    value = std::min(std::max<int16_t>(value, 1), FFrames);
    if (value == bound)
        return;
    bound = value;
    // From no state, the resting range starts again at once.
    if (restart)
        FCurrentState = bsNone;
    SetNormal();
}

void TDGObjButton::SetNormalStart(int16_t value)
{
    ChangeBound(FNStart, value, true);
}

void TDGObjButton::SetNormalEnd(int16_t value)
{
    ChangeBound(FNEnd, value, true);
}

void TDGObjButton::SetPressedStart(int16_t value)
{
    ChangeBound(FPStart, value, true);
}

void TDGObjButton::SetPressedEnd(int16_t value)
{
    ChangeBound(FPEnd, value, true);
}

void TDGObjButton::SetHotStart(int16_t value)
{
    // A button never rests in the hot range, so nothing needs restarting; a hot button whose bound
    // changes falls back to its resting state.
    ChangeBound(FHStart, value, false);
}

void TDGObjButton::SetHotEnd(int16_t value)
{
    ChangeBound(FHEnd, value, false);
}

void TDGObjButton::SetSpeed(int16_t value)
{
    // The number of passes for each frame, so a higher value plays slower; it takes effect when
    // StepButton next refills the counter.
    FSpeed = std::max<int16_t>(value, 1);
}

void TDGObjButton::SetGroupID(int16_t value)
{
    // 0 stands for no group: SetDowned calls ReleaseGroup only for groups above 0.
    FGroupID = std::max<int16_t>(value, 0);
}

void TDGObjButton::SetDowned(bool value)
{
    if (value == FDownState)
        return;
    FDownState = value;
    if (value && FGroupID > 0)
        ReleaseGroup();
    SetNormal();
}

void TDGObjButton::SetCenterX(float value)
{
    FCenterPos.X = value;
    if (FTransformChildren)
        UpdateChildCenters();
    UpdateLocalRect();
}

void TDGObjButton::SetCenterY(float value)
{
    FCenterPos.Y = value;
    if (FTransformChildren)
        UpdateChildCenters();
    UpdateLocalRect();
}

void TDGObjButton::SetAngle(float value)
{
    if (value == FAngle)
        return;
    FAngle = value;
    Transformed();
}

void TDGObjButton::SetScaleX(float value)
{
    ChangeScale(FScaleX, FScaleY, value);
}

void TDGObjButton::SetScaleY(float value)
{
    ChangeScale(FScaleY, FScaleX, value);
}

void TDGObjButton::ChangeScale(float& factor, float& other, float value)
{
    value = std::clamp(value, MinScale, MaxScale);
    if (value == factor)
        return;
    factor = value;
    // The other factor takes the same value, not the same ratio: at 1 by 2, setting X to 3 gives 3
    // by 3.
    if (FProportional)
        other = value;
    Transformed();
}

void TDGObjButton::Transformed()
{
    // The event comes last, after the children and the button's own rectangle, so its script finds
    // both updated.
    if (FTransformChildren)
        TransformChildren();
    UpdateLocalRect();
    DoTransformEvent();
}

void TDGObjButton::UpdateLocalRect()
{
    FLocalRect = GetTransformedObjRect(*this, FCenterPos, FAngle, FScaleX, FScaleY);
}

TPointF TDGObjButton::AbsolutePoint(float x, float y) const
{
    // Must take the same centre, angle and scales as UpdateLocalRect, or points and rectangle
    // would no longer agree.
    return UntransformObjPoint(x, y, *this, FCenterPos, FAngle, FScaleX, FScaleY);
}

// --- the kind's hooks ---

void TDGObjButton::ChangeDibObject(TDibObject* picture)
{
    TDGObjBase::ChangeDibObject(picture);
    // If the base call leaves another picture in FDib, the frames and the size stay as they are.
    if (!picture || FDib != picture)
        return;
    if (picture->FrameCount() > 0) {
        SetFrames(int16_t(std::min(picture->FrameCount(), int(std::numeric_limits<int16_t>::max()))));
        SetSize(picture->FrameWidth(), picture->FrameHeight());
    } else {
        // The frames lie side by side: 400 pixels with 4 frames gives 100 each. The lower limit of
        // 1 covers a frame count of 0 read from a record.
        SetSize(picture->Width() / std::max<int16_t>(FFrames, 1), picture->Height());
    }
}

void TDGObjButton::ChangeActive(bool value)
{
    TDGObjBase::ChangeActive(value);
    if (!FActive) {
        FMousePressed = false;
        SetNormal();
    }
}

void TDGObjButton::ChangeVisible(bool value)
{
    TDGObjBase::ChangeVisible(value);
    // A disabled button drops its mouse flags without SetNormal, so no state script runs from
    // here.
    if (FEnabled) {
        SetNormal();
    } else {
        FMousePressed = false;
        FMouseIn = false;
    }
}

void TDGObjButton::Clean()
{
    TDGObjBase::Clean();
    // Cleared directly, again without a change of state.
    FMousePressed = false;
    FMouseIn = false;
}

}  // namespace kv
