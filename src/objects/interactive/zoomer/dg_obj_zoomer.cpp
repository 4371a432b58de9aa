/*
 * Turns changes of one object into calls on its scene. A switch, a new factor and a move each pass
 * on what has changed, and send nothing without a parent. A factor or position set while inactive
 * is only held, and goes out when ChangeActive switches the object on.
 */
#include "objects/interactive/zoomer/dg_obj_zoomer.h"

#include "scene/geometry/rect_f.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"

namespace kv {

TDGObjZoomer::TDGObjZoomer() : TDGObjBase(BlankObject)
{
    TDGObjZoomer::Create();
}

TDGObjZoomer::TDGObjZoomer(TBlankObject blank) : TDGObjBase(blank) {}

void TDGObjZoomer::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FID = -1;
    FDib = nullptr;
    FActive = false;
    FZoom = 1;
}

void TDGObjZoomer::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    FStyle = Kind;
    // Cleared directly, not through ChangeActive, so copying sends the scene nothing.
    FActive = false;
}

bool TDGObjZoomer::ReadFromStream(TByteReader& in, int32_t version)
{
    const bool ok = TDGObjBase::ReadFromStream(in, version);
    FActive = false;
    return ok;
}

// --- the property text and scripts ---

void TDGObjZoomer::KindProps(TPropTextIo& io)
{
    // Stored as written; the scene raises a factor below 1 when it is applied.
    io.Float({u"Zoom", pnZoom}, FZoom, 1);
}

void TDGObjZoomer::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // A script's factor is raised to 1 and reaches the scene at once.
    if (number == pnZoom)
        SetZoom(float(value));
    else
        TDGObjBase::SetValue(number, value, text, obj);
}

// --- magnifying ---

void TDGObjZoomer::SetZoom(float value)
{
    // 0.5 becomes 1 and 2.5 stays; a NaN fails the comparison and becomes 1 too.
    FZoom = value >= 1 ? value : 1;
    if (FActive && FParent)
        FParent->SetZoom(FZoom);
}

void TDGObjZoomer::UpdateZoomCenter()
{
    if (!FParent || !FActive)
        return;
    // At Fx 500 with a scroll of 120 the centre is 380 while designing and 500 otherwise.
    if (FParent->Designing())
        FParent->SetZoomCenter({Fx - FParent->PositionX(), Fy - FParent->PositionY()});
    else
        FParent->SetZoomCenter({Fx, Fy});
}

void TDGObjZoomer::ChangeActive(bool value)
{
    // UpdateZoomCenter returns early unless FActive is set, so the base call has to come before
    // it.
    TDGObjBase::ChangeActive(value);
    if (!FParent)
        return;
    if (value) {
        UpdateZoomCenter();
        FParent->SetZoom(FZoom);
    } else {
        FParent->SetZoom(1);
    }
}

void TDGObjZoomer::PositionChanged(float oldX, float oldY, float newX, float newY)
{
    TDGObjBase::PositionChanged(oldX, oldY, newX, newY);
    UpdateZoomCenter();
}

}  // namespace kv
