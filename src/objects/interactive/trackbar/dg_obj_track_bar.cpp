// The track bar's record, cloning, its settings and the parts it draws.
#include "objects/interactive/trackbar/dg_obj_track_bar.h"

#include "graphics/image/dib_object.h"
#include "objects/interactive/parts/bar_position.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"

#include <algorithm>

namespace kv {
namespace {

// Limits SetBorderSize only; a border size read through KindProps may be larger.
constexpr float MaxBorderSize = 10;

}  // namespace

TDGObjTrackBar::TDGObjTrackBar() : TDGObjBase(BlankObject)
{
    TDGObjTrackBar::Create();
}

TDGObjTrackBar::TDGObjTrackBar(TBlankObject blank) : TDGObjBase(blank) {}

TDGObjTrackBar::~TDGObjTrackBar()
{
    // The drawn track is the object picture while it exists.
    FDib = nullptr;
}

void TDGObjTrackBar::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FWidth = 100;
    FHeight = 20;
    FIgnoreClick = false;
    DropTrack();
    FFillDib.reset();
    FAutoBoxDib.reset();
    FOrient = 0;
    // A negative ID means no scene picture, so the bar draws its own box.
    FBoxDibID = -1;
    FMax = 100;
    FTracking = true;
    FPosition = 0;
    FBoxPos = {};
    FOldBoxPos = {};
    FPressed = tpNone;
    FWaySize = 10;
    FColor = 0xFFFFFF;
    FBorderColor = 0x808080;
    FBorderSize = 1;
    FFillPass = true;
    FPassColor = 0xFF0000;
}

// --- the property text: every setting once, for writing, reading, scripts and cloning ---

void TDGObjTrackBar::KindProps(TPropTextIo& io)
{
    // Stored as read, without the writers' limits; UpdateParts draws what is needed.
    io.Int16({u"BoxID", pnBoxButtonID}, FBoxDibID, -1);
    // Reading bypasses SetMax, so a negative maximum can arrive; BoxPosition answers it with the
    // origin.
    io.Int({u"Max", pnMax}, FMax, 0);
    io.Byte({u"Orient", pnOrientation}, FOrient, 0);
    io.Bool({u"Tracking", pnTracking}, FTracking);
    io.Int({u"Size", pnSize}, FWaySize, 10);
    io.Color({u"Color", pnColor}, FColor);
    io.Color({u"BorderColor", pnBorderColor}, FBorderColor);
    io.Float({u"BorderSize", pnBorderSize}, FBorderSize, 1);
    io.Bool({u"FillPass", pnFillPassed}, FFillPass);
    io.Color({u"PassColor", pnPassedColor}, FPassColor);
}

// The parts are made after the base record, since they depend on the settings it brings.
bool TDGObjTrackBar::ReadFromStream(TByteReader& in, int32_t version)
{
    const bool ok = TDGObjBase::ReadFromStream(in, version);
    FStyle = Kind;
    UpdateParts();
    return ok;
}

void TDGObjTrackBar::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    FStyle = Kind;
    // The base takes every stored setting, the way size, colours and border
    // too: a clone that kept them blank would draw an empty track.
    if (auto* bar = dynamic_cast<const TDGObjTrackBar*>(&source)) {
        // The position is not among KindProps and is copied by hand. FBoxPos comes along because
        // UpdateParts does nothing while the clone has no scene.
        FPosition = bar->FPosition;
        FBoxPos = bar->FBoxPos;
    }
    // A clone of a bar being dragged starts released; otherwise SetPosition would refuse every
    // value.
    FPressed = tpNone;
    UpdateParts();
}

// --- parts ---

TDibObject* TDGObjTrackBar::SceneBox() const
{
    // Null for a negative ID, without a scene, or when the scene returns no picture; callers then
    // fall back on the drawn box.
    return FBoxDibID >= 0 && FParent ? FParent->GetDib(FBoxDibID) : nullptr;
}

const TDibObject* TDGObjTrackBar::BoxDib() const
{
    if (const TDibObject* box = SceneBox())
        return box;
    return FAutoBoxDib.get();
}

// Without any box the size is 0 and BoxPosition still gives a point on the track.
int32_t TDGObjTrackBar::BoxWidth() const
{
    const TDibObject* box = BoxDib();
    return box ? box->FrameWidth() : 0;
}

int32_t TDGObjTrackBar::BoxHeight() const
{
    const TDibObject* box = BoxDib();
    return box ? box->FrameHeight() : 0;
}

// On a horizontal bar 100 wide with a box 10 wide, position 50 of 100 gives left 50 - 5 = 45, and
// position 0 gives -5. A vertical bar runs upwards: at height 100 with a box 10 high, position 0
// gives top 95 and the maximum gives -5.
TPointF TDGObjTrackBar::BoxPosition() const
{
    // Also keeps the division below from a zero maximum.
    if (FMax <= 0)
        return {};
    const double w = FWidth, h = FHeight, share = double(FPosition) / FMax;
    // Position 0 puts the box's centre on the start edge, the maximum on the far one.
    if (DrawnVertical())
        return {float(FWidth / 2 - BoxWidth() / 2), float(h - share * h - BoxHeight() / 2)};
    return {float(share * w - BoxWidth() / 2), float(FHeight / 2 - BoxHeight() / 2)};
}

// Brings track, box and box position in line with the settings. A drawn track already in use is
// kept as it is, so a setter that changes its look must call RedrawTrack itself. Without a scene
// nothing changes, FBoxPos included.
void TDGObjTrackBar::UpdateParts()
{
    if (!FParent)
        return;
    if (!FDib)
        DrawTrack();
    else if (!DrawnTrackInUse())
        FTrackDib.reset();
    // The drawn box is always made anew, and dropped for good when the scene supplies one.
    FAutoBoxDib.reset();
    if (!SceneBox())
        DrawAutoBox();
    // Last, because centring needs the size of the box just chosen.
    FBoxPos = BoxPosition();
}

// FDib only points at the drawn track, so it is cleared before the reset frees that picture.
void TDGObjTrackBar::DropTrack()
{
    if (DrawnTrackInUse())
        FDib = nullptr;
    FTrackDib.reset();
}

// Does nothing while another picture serves as the track.
void TDGObjTrackBar::RedrawTrack()
{
    if (DrawnTrackInUse())
        DrawTrack();
}

void TDGObjTrackBar::RedrawDrawnParts()
{
    RedrawTrack();
    if (FAutoBoxDib && !SceneBox())
        DrawAutoBox();
}

// --- settings ---

void TDGObjTrackBar::SetPosition(float value)
{
    // While a part of the bar is pressed, values set from elsewhere are dropped.
    if (FPressed != tpNone)
        return;
    // Limited before the comparison, so that a value beyond the end counts as no change when the
    // box already stands there.
    value = KeptInRange(value, FMax);
    if (value == FPosition)
        return;
    FPosition = value;
    FBoxPos = BoxPosition();
}

void TDGObjTrackBar::SetMax(int32_t value)
{
    value = std::max(value, 0);
    if (value == FMax)
        return;
    FMax = value;
    FBoxPos = BoxPosition();
}

void TDGObjTrackBar::SetBoxID(int16_t value)
{
    if (value == FBoxDibID)
        return;
    FBoxDibID = value;
    UpdateParts();
}

void TDGObjTrackBar::SetOrientation(uint8_t value)
{
    if (value == FOrient)
        return;
    FOrient = value;
    // UpdateParts would keep the old drawing of the track, so it is redrawn first; the box and its
    // position follow.
    RedrawTrack();
    UpdateParts();
}

void TDGObjTrackBar::SetWaySize(int32_t value)
{
    if (value == FWaySize)
        return;
    // Not limited here; the box position does not depend on it.
    FWaySize = value;
    RedrawTrack();
}

void TDGObjTrackBar::SetColor(TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    // Unlike the border and passed colours, this one redraws the bar's own box as well as the
    // track.
    RedrawDrawnParts();
}

void TDGObjTrackBar::SetBorderColor(TColor value)
{
    if (value == FBorderColor)
        return;
    FBorderColor = value;
    RedrawTrack();
}

void TDGObjTrackBar::SetBorderSize(float value)
{
    // 12 becomes 10 and -1 becomes 0 before the comparison.
    value = std::clamp(value, 0.0f, MaxBorderSize);
    if (value == FBorderSize)
        return;
    FBorderSize = value;
    RedrawTrack();
}

void TDGObjTrackBar::SetFillPass(bool value)
{
    if (value == FFillPass)
        return;
    FFillPass = value;
    RedrawTrack();
}

void TDGObjTrackBar::SetPassColor(TColor value)
{
    if (value == FPassColor)
        return;
    FPassColor = value;
    RedrawTrack();
}

// --- the kind's hooks ---

void TDGObjTrackBar::AfterResize()
{
    TDGObjBase::AfterResize();
    RedrawDrawnParts();
    // The box follows the new size too, or it would stand where the old one put it.
    FBoxPos = BoxPosition();
}

// The base goes first so that UpdateParts looks up the box in the new scene.
void TDGObjTrackBar::ChangeParent(TDGSceneServices* scene)
{
    TDGObjBase::ChangeParent(scene);
    UpdateParts();
}

void TDGObjTrackBar::ChangeDibObject(TDibObject* picture)
{
    if (picture == FDib)
        return;
    // Null while the drawn track is in use gets past the test above: that track is dropped here
    // and a fresh one drawn below.
    DropTrack();
    FDib = picture;
    // A given picture sets the bar's size; without one the track is drawn at the present size.
    if (picture)
        SetSize(picture->FrameWidth(), picture->FrameHeight());
    else
        DrawTrack();
    if (FParent)
        FParent->SetNeedDrawNow();
    FBoxPos = BoxPosition();
}

void TDGObjTrackBar::BeforePlay()
{
    TDGObjBase::BeforePlay();
    UpdateParts();
}

// The box picture may have come or gone with this call, so the choice between scene box and drawn
// box is made again.
void TDGObjTrackBar::ValidateID(TDibObject* picture, int16_t id)
{
    TDGObjBase::ValidateID(picture, id);
    UpdateParts();
}

void TDGObjTrackBar::ValidateDibID(TDibObject* picture, int16_t id)
{
    TDGObjBase::ValidateDibID(picture, id);
    UpdateParts();
}

// Covers the bar's own drawings too, as FDib and BoxDib may point to them.
bool TDGObjTrackBar::UseDib(const TDibObject* picture) const
{
    return picture && (picture == FDib || picture == BoxDib());
}

bool TDGObjTrackBar::UsedDibID(int16_t id, const TDGObjBase* other) const
{
    // The box ID counts only while the bar is enabled and is not the object left out by other; id
    // >= 0 keeps a query for -1 from matching a bar without a scene box.
    return TDGObjBase::UsedDibID(id, other) || (this != other && FEnabled && id >= 0 && id == FBoxDibID);
}

}  // namespace kv
