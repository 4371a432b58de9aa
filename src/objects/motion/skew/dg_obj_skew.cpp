// The skew object's record, cloning and angle writers.
#include "objects/motion/skew/dg_obj_skew.h"

#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"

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

void TDGObjSkew::KindProps(TPropTextIo& io)
{
    // The angles are stored as read, beyond the bounds the script writers
    // hold them to. The orientation and the model's settings sit behind
    // writers; the centre is read through its writer, which places the
    // shear's fixed line.
    const auto whole = [](int32_t otherwise) {
        return [otherwise](TPropTextIo& form, TPropKey key, int32_t& copy) { form.Int(key, copy, otherwise); };
    };
    io.Double({u"DX", pnDX}, FDx);
    io.Double({u"DY", pnDY}, FDy);
    io.Rect({u"Region", pnRegionLeft}, FRegion);
    io.Bool({u"Return", pnReturn}, FReturn);
    io.Accessed(
        {u"Orient", pnOrientation}, [this] { return int32_t(FOrient); },
        [this](int32_t value) { FOrient = uint16_t(value); }, whole(0));
    io.Accessed(
        {u"Center", pnCenterPos}, [this] { return FCenter; }, [this](float value) { SetSkewCenter(value); },
        [](TPropTextIo& form, TPropKey key, float& copy) { form.Float(key, copy); });
    io.Int({u"Duration", pnDuration}, FDuration, 10);
    io.Accessed(
        {u"AutoReverse", pnAutoReverse}, [this] { return FAni.AutoReverse(); },
        [this](bool value) { FAni.SetAutoReverse(value); }, &TPropTextIo::Bool);
    io.Accessed(
        {u"AniType", pnAnimationType}, [this] { return FAni.AnimationTypeIndex(); },
        [this](int32_t value) { FAni.SetAnimationTypeIndex(value); }, whole(0));
    io.Accessed(
        {u"Interpolation", pnInterpolation}, [this] { return FAni.InterpolationIndex(); },
        [this](int32_t value) { FAni.SetInterpolationIndex(value); }, whole(0));
    io.Float({u"Min", pnMin}, FMin);
    io.Float({u"Max", pnMax}, FMax);
    io.Float({u"Current", pnSkew}, FCurrent);
    io.Bool({u"Turbulent", pnTurbulence}, FTurbulence);
}

void TDGObjSkew::SetPropFromText(QStringView key, QStringView value)
{
    // The duration is read through its writer, which may start the shear;
    // a clone copies it as it stands.
    if (key != u"Duration") {
        TDGObjBase::SetPropFromText(key, value);
        return;
    }
    int32_t duration = FDuration;
    ReadPropLine(key, value, [&duration](TPropTextIo& io) { io.Int(u"Duration", duration, 10); });
    SetDuration(duration);
}

void TDGObjSkew::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    if (auto* skew = dynamic_cast<const TDGObjSkew*>(&source)) {
        FAni.Assign(skew->FAni);
        FCenterPos = skew->FCenterPos;
    }
    UpdateLocalRect();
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
