// The skew object's record, cloning and angle writers.
#include "objects/motion/skew/dg_obj_skew.h"

#include "scene/object/prop_text_io.h"

#include <algorithm>

namespace kv {
namespace {

// The steepest shear a script may set, either way; a tangent of 90 degrees has no value.
constexpr float MaxSkew = 89;

// Shared by the script writers and DrawnSkew, so both have the same limits: 120 becomes 89, -95
// becomes -89.
float HeldSkew(float value)
{
    return std::clamp(value, -MaxSkew, MaxSkew);
}

}  // namespace

TDGObjSkew::TDGObjSkew() : TDGObjSkew(BlankObject)
{
    TDGObjSkew::Create();
}

// Hooks the model's callbacks up here, the constructor every other way of making the object goes
// through. A blank object skips Create and keeps the header's initial values until a record or
// CopyFrom fills it.
TDGObjSkew::TDGObjSkew(TBlankObject blank) : TDGObjBase(blank)
{
    BindModel();
}

TDGObjSkew::~TDGObjSkew() = default;

std::unique_ptr<TDGObjBase> TDGObjSkew::CreateBlank()
{
    return std::make_unique<TDGObjSkew>(BlankObject);
}

void TDGObjSkew::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FAni.SetLoop(true);
    FAni.SetAutoReverse(true);
    FAni.SetDuration(30);
    FReturn = true;
    FMin = -10;
    FMax = 10;
    // Agrees with FCenter's initial 0 for the sideways orientation: the top row stays fixed and
    // the rows below it shift.
    FCenterPos = {0.5f, 0};
    FDuration = 30;
}

// --- the record ---

void TDGObjSkew::PropText(TPropTextIo& io)
{
    // The orientation and the model's settings are kept behind writers, so
    // each is shown to the description as a copy and put back. The angles
    // are stored as read, beyond the bounds the script writers hold them to.
    int32_t orient = FOrient;
    bool autoReverse = FAni.AutoReverse();
    int32_t type = FAni.AnimationTypeIndex(), interpolation = FAni.InterpolationIndex();
    io.Double(u"DX", FDx);
    io.Double(u"DY", FDy);
    io.Rect(u"Region", FRegion);
    io.Bool(u"Return", FReturn);
    io.Int(u"Orient", orient, 0);
    io.Float(u"Center", FCenter);
    io.Int(u"Duration", FDuration, 10);
    io.Bool(u"AutoReverse", autoReverse);
    io.Int(u"AniType", type, 0);
    io.Int(u"Interpolation", interpolation, 0);
    io.Float(u"Min", FMin);
    io.Float(u"Max", FMax);
    io.Float(u"Current", FCurrent);
    io.Bool(u"Turbulent", FTurbulence);
    // Only zero or not zero matters to Vertical(). The cast wraps, so a stored -1 becomes 65535
    // and still shears up and down.
    FOrient = uint16_t(orient);
    FAni.SetAutoReverse(autoReverse);
    FAni.SetAnimationTypeIndex(type);
    FAni.SetInterpolationIndex(interpolation);
}

QString TDGObjSkew::PropsToText()
{
    return TDGObjBase::PropsToText() + PropLines([this](TPropTextIo& io) { PropText(io); });
}

void TDGObjSkew::SetPropFromText(QStringView key, QStringView value)
{
    // The shear's centre and duration are read through their writers.
    float center = FCenter;
    int32_t duration = FDuration;
    TPropTextReader writerBacked(key, value);
    writerBacked.Float(u"Center", center);
    writerBacked.Int(u"Duration", duration, 10);
    // These two keys must not reach PropText, which would fill FCenter and FDuration directly:
    // FCenterPos would then miss the new centre, and a negative duration would be kept.
    // SetSkewCenter picks its axis by FOrient, so Orient has to be read before Center, the order
    // in which PropText writes them.
    if (writerBacked.Matched()) {
        if (key == u"Center")
            SetSkewCenter(center);
        else
            SetDuration(duration);
        return;
    }
    if (!ReadPropLine(key, value, [this](TPropTextIo& io) { PropText(io); }))
        TDGObjBase::SetPropFromText(key, value);
}

void TDGObjSkew::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    // A source of another kind passes on only what the base copies. FLegs is left out because
    // StartSkew sets it from FTurbulence.
    if (auto* skew = dynamic_cast<const TDGObjSkew*>(&source)) {
        FAni.Assign(skew->FAni);
        FDx = skew->FDx;
        FDy = skew->FDy;
        FRegion = skew->FRegion;
        FOrient = skew->FOrient;
        FReturn = skew->FReturn;
        FCenterPos = skew->FCenterPos;
        FCenter = skew->FCenter;
        FTurbulence = skew->FTurbulence;
        FMin = skew->FMin;
        FMax = skew->FMax;
        FDuration = skew->FDuration;
        FCurrent = skew->FCurrent;
    }
    UpdateLocalRect();
    // Does nothing unless the clone already has a parent in a playing scene and its duration is
    // not 0; otherwise BeforePlay starts the shear later.
    if (FActive)
        StartSkew();
}

// --- writers ---

void TDGObjSkew::SetCurrentSkew(float value)
{
    value = HeldSkew(value);
    if (value == FCurrent)
        return;
    FCurrent = value;
    UpdateLocalRect();
}

// Moves the current angle only when it lies above the new bound: at 8 degrees, a maximum of 5
// pulls it down to 5. A running model keeps the stop value it was given, so the new bound reaches
// it at the next StartSkew or NextLeg.
void TDGObjSkew::SetMaxSkew(float value)
{
    FMax = HeldSkew(value);
    if (FCurrent > FMax)
        SetCurrentSkew(FMax);
}

void TDGObjSkew::SetMinSkew(float value)
{
    FMin = HeldSkew(value);
    if (FMin > FCurrent)
        SetCurrentSkew(FMin);
}

// FCurrent may lie beyond the script bounds, since the property text and the model's OnProcess
// store it unheld. Drawing, hit test and local rectangle all take the angle from here, so they
// agree.
float TDGObjSkew::DrawnSkew() const
{
    return HeldSkew(FCurrent);
}

void TDGObjSkew::SetSkewCenter(float value)
{
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == FCenter)
        return;
    FCenter = value;
    // The centre lies along the axis across the shear, the other coordinate staying in the middle:
    // 0.25 gives (0.5, 0.25) sideways and (0.25, 0.5) upright.
    FCenterPos = Vertical() ? TPointF{value, 0.5f} : TPointF{0.5f, value};
    UpdateLocalRect();
}

void TDGObjSkew::SetCenterX(float value)
{
    FCenterPos.X = std::clamp(value, 0.0f, 1.0f);
    if (FOrient == 1)
        SetSkewCenter(FCenterPos.X);
    else
        FCenterPos.X = 0.5f;
    UpdateLocalRect();
}

void TDGObjSkew::SetCenterY(float value)
{
    FCenterPos.Y = std::clamp(value, 0.0f, 1.0f);
    if (Vertical())
        FCenterPos.Y = 0.5f;
    else
        SetSkewCenter(FCenterPos.Y);
    UpdateLocalRect();
}

// Without moving the region too, a scrolled object could find itself outside it, and Action would
// bounce it or send it to an edge.
void TDGObjSkew::ChangePosition(TPointF delta)
{
    TDGObjBase::ChangePosition(delta);
    if (!FLocked)
        FRegion = FRegion.Moved(delta.X, delta.Y);
}

}  // namespace kv
