// The scroll bar's record, cloning, its settings and the parts it looks up.
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"

#include "graphics/image/dib_object.h"
#include "objects/interactive/parts/bar_position.h"
#include "scene/geometry/object_geometry.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"

#include <algorithm>

namespace kv {

// Keeps the bar's settings and the things derived from them in step: the drawn track, the drawn
// box and the local rectangle. Reading, cloning, a new parent, the start of play and a changed
// part id all lead to LoadParts, which needs a parent and does nothing without one. It binds the
// related object by name, redraws the parts that have no picture and recomputes the rectangle. The
// setters store a value and refresh what depends on it. Arrow and box pictures are held as ids and
// looked up through the parent at each use.
TDGObjScrollbar::TDGObjScrollbar() : TDGObjBase(BlankObject)
{
    // The qualified name states what holds in a constructor anyway: a virtual call does not reach
    // a derived class's override.
    TDGObjScrollbar::Create();
}

// Create is not run here, so the fields keep the header's initial values. The part ids are then 0,
// which Part looks up as a real id, until Create or the property text sets them.
TDGObjScrollbar::TDGObjScrollbar(TBlankObject blank) : TDGObjBase(blank) {}

// Defined where TDibObject is complete, because the unique_ptr members need the full type to
// delete it.
TDGObjScrollbar::~TDGObjScrollbar() = default;

void TDGObjScrollbar::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FWidth = 12;
    FHeight = 150;
    FSmallStyle = true;
    FColor = 0x505050;
    FOrient = 1;
    FThumbColor = 0x202020;
    FThumbSize = 50;
    FAngle = 0;
    FCenterPos = {0.5f, 0.5f};
    FUpID = FDownID = FBoxID = -1;
    FMax = 100;
    FPosition = 0;
    FOffs = 0;
    FRelObjName.clear();
    FRelObj.Reset();
    FPressed = spNone;
    // Drawn last, since both calls read the size, colours, style and orientation set above. The
    // box length also needs FMax: a track of 150 with a maximum of 100 gives 50.
    DrawTrack();
    ComputeThumb();
}

// --- the property text: every setting once, for writing, reading, scripts and cloning ---

void TDGObjScrollbar::KindProps(TPropTextIo& io)
{
    // Stored as read: no limits, no drawing; LoadParts brings the rest up to date.
    io.Int({u"UpID", pnUpButtonID}, FUpID, -1);
    io.Int({u"DownID", pnDownButtonID}, FDownID, -1);
    io.Int({u"BoxID", pnBoxButtonID}, FBoxID, -1);
    io.Int({u"Max", pnMax}, FMax, 0);
    io.Text({u"RelObj", pnAffectObject}, FRelObjName);
    io.Byte({u"Orient", pnOrientation}, FOrient, 1);
    io.Color({u"Color", pnColor}, FColor);
    io.Color({u"BoxColor", pnBoxColor}, FThumbColor);
    io.Bool({u"Small", pnSmallStyle}, FSmallStyle);
    io.Float({u"Angle", pnAngle}, FAngle);
    io.Float({u"CenterX", pnCenterX}, FCenterPos.X, 0.5f);
    io.Float({u"CenterY", pnCenterY}, FCenterPos.Y, 0.5f);
}

bool TDGObjScrollbar::ReadFromStream(TByteReader& in, int32_t version)
{
    const bool ok = TDGObjBase::ReadFromStream(in, version);
    FStyle = Kind;
    // Runs even when the base read fails; the result is passed on unchanged.
    LoadParts();
    return ok;
}

void TDGObjScrollbar::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    FStyle = Kind;
    FPosition = 0;
    // LoadParts replaces the reference only when there is a name, so without this reset a clone
    // with no name could go on scrolling the source's object.
    FRelObj.Reset();
    FPressed = spNone;
    LoadParts();
}

// --- parts ---

TDibObject* TDGObjScrollbar::Part(int32_t id) const
{
    // Callers must expect nullptr, for a negative id as well as for a bar that has no scene yet.
    return id >= 0 && FParent ? FParent->GetDib(id) : nullptr;
}

void TDGObjScrollbar::LoadParts()
{
    // Neither pictures nor names can be looked up without a scene; ChangeParent calls again once
    // there is one.
    if (!FParent)
        return;
    // An empty name leaves the object a driving kind bound.
    if (!FRelObjName.isEmpty())
        FRelObj = FParent->GetObjectName(FRelObjName);
    DrawMissingParts();
    UpdateLocalRect();
}

void TDGObjScrollbar::DrawMissingParts()
{
    if (FDib)
        FDibBk.reset();
    else
        DrawTrack();
    // The drawn box is not released when a box picture exists. Draw checks for the picture again
    // and then leaves the drawn one out.
    if (!Part(FBoxID))
        ComputeThumb();
}

int32_t TDGObjScrollbar::TrackLength() const
{
    return Vertical() ? FHeight : FWidth;
}

int32_t TDGObjScrollbar::BoxLength() const
{
    if (const TDibObject* box = Part(FBoxID))
        return Vertical() ? box->FrameHeight() : box->FrameWidth();
    return FThumbSize;
}

// --- settings ---

void TDGObjScrollbar::SetPosition(float value)
{
    if (value == FPosition)
        return;
    // With a maximum of 100, a request for 150 stores 100.
    FPosition = KeptInRange(value, FMax);
    if (FParent)
        FParent->SetNeedDrawNow();
}

void TDGObjScrollbar::SetMax(int32_t value)
{
    if (value == FMax)
        return;
    FMax = value;
    // The drawn box's length depends on the maximum, while a box picture has a fixed size.
    if (!Part(FBoxID))
        ComputeThumb();
}

void TDGObjScrollbar::SetOrientation(uint8_t value)
{
    if (value == FOrient)
        return;
    // Width and height are not swapped; only the axis along which the box travels changes.
    FOrient = std::min<uint8_t>(value, 1);
    DrawMissingParts();
}

void TDGObjScrollbar::SetSmallStyle(bool value)
{
    if (value == FSmallStyle)
        return;
    FSmallStyle = value;
    DrawMissingParts();
}

void TDGObjScrollbar::SetColor(TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    if (!FDib)
        DrawTrack();
}

void TDGObjScrollbar::SetBoxColor(TColor value)
{
    if (value == FThumbColor)
        return;
    FThumbColor = value;
    // A colour does not alter the box's length, so ComputeThumb is not needed.
    if (!Part(FBoxID))
        DrawThumb();
}

void TDGObjScrollbar::SetAngle(float value)
{
    if (value == FAngle)
        return;
    FAngle = value;
    UpdateLocalRect();
}

void TDGObjScrollbar::SetCenterX(float value)
{
    FCenterPos.X = value;
    UpdateLocalRect();
}

void TDGObjScrollbar::SetCenterY(float value)
{
    FCenterPos.Y = value;
    UpdateLocalRect();
}

void TDGObjScrollbar::SetUpButtonID(int32_t value)
{
    if (value == FUpID)
        return;
    FUpID = value;
    LoadParts();
}

void TDGObjScrollbar::SetDownButtonID(int32_t value)
{
    if (value == FDownID)
        return;
    FDownID = value;
    LoadParts();
}

void TDGObjScrollbar::SetBoxButtonID(int32_t value)
{
    if (value == FBoxID)
        return;
    FBoxID = value;
    LoadParts();
}

// --- the kind's hooks ---

void TDGObjScrollbar::ChangeWidth(int32_t value)
{
    // A picture of its own decides the size.
    value = FDib ? FDib->Width() : std::max(value, 0);
    if (value == FWidth)
        return;
    FWidth = value;
    AfterResize();
}

void TDGObjScrollbar::ChangeHeight(int32_t value)
{
    // With a track picture 150 high, a request for 300 still ends at 150. Without one, negative
    // values become 0.
    value = FDib ? FDib->Height() : std::max(value, 0);
    if (value == FHeight)
        return;
    FHeight = value;
    // The new height must be stored first, because the track and box are redrawn from it.
    AfterResize();
}

void TDGObjScrollbar::AfterResize()
{
    TDGObjBase::AfterResize();
    DrawMissingParts();
    UpdateLocalRect();
}

void TDGObjScrollbar::UpdateLocalRect()
{
    FLocalRect = GetRotatedObjRect(*this, FCenterPos, FAngle);
}

void TDGObjScrollbar::ChangeParent(TDGSceneServices* scene)
{
    // Set before LoadParts, which looks everything up through it.
    FParent = scene;
    LoadParts();
}

void TDGObjScrollbar::ChangeDibObject(TDibObject* picture)
{
    TDGObjBase::ChangeDibObject(picture);
    if (FDib) {
        FWidth = FDib->Width();
        FHeight = FDib->Height();
        FDibBk.reset();
    } else {
        DrawTrack();
    }
    UpdateLocalRect();
}

void TDGObjScrollbar::DropPicture()
{
    Clean();
    FDib = nullptr;
    // Draw reloads the picture for as long as the id is 0 or more, so clearing the pointer alone
    // would bring it back.
    FID = -1;
    DrawTrack();
}

void TDGObjScrollbar::Imported()
{
    // The other scene's pictures are not this one's.
    SetBoxButtonID(-1);
    // The setters return at once for an id that is already -1, so only ids really in use cause a
    // reload of the parts.
    SetUpButtonID(-1);
    SetDownButtonID(-1);
    DropPicture();
    SetSmallStyle(false);
}

void TDGObjScrollbar::BeforePlay()
{
    TDGObjBase::BeforePlay();
    LoadParts();
}

void TDGObjScrollbar::ValidateID(TDibObject* picture, int16_t id)
{
    TDGObjBase::ValidateID(picture, id);
    LoadParts();
}

void TDGObjScrollbar::ValidateDibID(TDibObject* picture, int16_t id)
{
    TDGObjBase::ValidateDibID(picture, id);
    LoadParts();
}

bool TDGObjScrollbar::UseDib(const TDibObject* picture) const
{
    // A missing track or part is also nullptr, so a null argument would otherwise count as used.
    if (!picture)
        return false;
    return picture == FDib || picture == Part(FUpID) || picture == Part(FDownID) || picture == Part(FBoxID);
}

bool TDGObjScrollbar::UsedDibID(int16_t id, const TDGObjBase* other) const
{
    if (TDGObjBase::UsedDibID(id, other))
        return true;
    // Unset parts hold -1, so the test on id keeps a negative id from matching them. The bar does
    // not count itself when it is the object being asked about.
    return this != other && FEnabled && id >= 0 && (id == FUpID || id == FDownID || id == FBoxID);
}

TDGObjScrollbar* BindScrollbarNamed(TDGObjBase& owner, QStringView name)
{
    if (!owner.Parent() || name.isEmpty())
        return nullptr;
    // A name that belongs to another kind of object gives nullptr through the cast.
    auto* bar = dynamic_cast<TDGObjScrollbar*>(owner.Parent()->GetObjectName(name));
    // This replaces the bar's former related object but not its RelObj name. If that name is not
    // empty, the bar's next LoadParts binds by it again and this owner is lost.
    if (bar)
        bar->SetRelObj(&owner);
    return bar;
}

}  // namespace kv
