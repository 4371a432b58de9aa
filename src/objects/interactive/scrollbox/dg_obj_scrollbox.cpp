// The scroll box's record, cloning, its own scripts, settings and the bar it binds.
#include "objects/interactive/scrollbox/dg_obj_scrollbox.h"

#include "canvas/dib_canvas.h"
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"
#include "platform/rounding.h"
#include "scene/object/custom_script_slots.h"
#include "scene/object/macro_list.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"

#include <algorithm>

namespace kv {

// Keeps the scroll box's settings, its canvas and its link to a scroll bar found by name. The
// setters store a value and then start the layout or motion that follows from it. SyncScrollbar
// hands the scroll range and offset to the bar, and PlaceScrollbar lays the bar along the box's
// edge. Binding makes the box the bar's related object, so the user's moves on the bar come back
// as scroll calls.
TDGObjScrollbox::TDGObjScrollbox() : TDGObjGroup(BlankObject)
{
    TDGObjScrollbox::Create();
}

TDGObjScrollbox::TDGObjScrollbox(TBlankObject blank) : TDGObjGroup(blank) {}

TDGObjScrollbox::~TDGObjScrollbox() = default;

void TDGObjScrollbox::Create()
{
    TDGObjGroup::Create();
    FStyle = Kind;
    FWidth = 640;
    FHeight = 200;
    FIgnoreClick = false;
    FEnableUpdate = true;
    FItemIndex = -1;
    FOrient = 0;
    FSpacing = 8;
    FAutoCenter = true;
    FLeading = 0;
    FMoreSpace = 0;
    FScrollbarName.clear();
    FPanning = false;
    StopMotion();
    FOrg = FMaxScroll = 0;
    // Last, because the canvas takes its size from the width and height set above.
    ResizeCanvas();
}

void TDGObjScrollbox::ResizeCanvas()
{
    // The canvas is made once and kept; later calls only give it a new size.
    if (!FDibCanvas) {
        FDibCanvas = std::make_unique<TDibCanvas>(TCanvasQuality::HighQuality);
        FDibCanvas->SetScaleFactor(1);
    }
    FDibCanvas->SetCanvasSize(FWidth, FHeight);
}

// --- the property text: every setting once, for writing, reading and cloning ---

void TDGObjScrollbox::KindProps(TPropTextIo& io)
{
    // Stored as read; an unreadable orientation stands for a column.
    io.Byte({u"Orient", pnOrientation}, FOrient, 10);
    // Written by a script, it takes effect at the next layout.
    io.Int({u"Spacing", pnSpacing}, FSpacing, 8);
    io.Bool({u"AutoCenter", pnAutoCenter}, FAutoCenter);
    io.Int({u"Leading", pnLeading}, FLeading, 0);
    io.Int({u"MoreSpace", pnBottomSpace}, FMoreSpace, 0);
    io.Text({u"Scrollbar", pnScrollbar}, FScrollbarName);
}

bool TDGObjScrollbox::ReadFromStream(TByteReader& in, int32_t version)
{
    const bool ok = TDGObjGroup::ReadFromStream(in, version);
    FStyle = Kind;
    // Runs after the base has read its part, and even when that read failed.
    AfterResize();
    return ok;
}

void TDGObjScrollbox::CopyFrom(const TDGObjBase& source)
{
    TDGObjGroup::CopyFrom(source);
    FStyle = Kind;
    FEnableUpdate = true;
    FItemIndex = -1;
    FOrg = FMaxScroll = 0;
    FLeftDown = false;
    FPanning = false;
    StopMotion();
    // A bar has a single related object, so the clone starts unbound and does not act on the
    // source's bar. BindScrollbar can find one by name later.
    FScrollbar.Reset();
    ResizeCanvas();
}

// --- its own scripts ---

void TDGObjScrollbox::CustomScripts(TCustomScriptSlots& list)
{
    list.Add(u"OnObjCenter", u"OnObjCenter($ItemIndex, $Object)", macroOnCenter);
    list.Add(u"OnObjDeCenter", u"OnObjDeCenter($ItemIndex, $Object)", macroOnDecenter);
}

// --- settings ---

void TDGObjScrollbox::SetOrientation(uint8_t value)
{
    if (value == FOrient)
        return;
    FOrient = value;
    Layout();
}

void TDGObjScrollbox::SetLeading(int32_t value)
{
    // Limited before the comparison, so a negative value on a box already at 0 changes nothing and
    // starts no glide.
    value = std::max(value, 0);
    if (value == FLeading)
        return;
    FLeading = value;
    if (!FAutoCenter)
        GlideToLeadIn();
}

void TDGObjScrollbox::SetMoreSpace(int32_t value)
{
    value = std::max(value, 0);
    if (value == FMoreSpace)
        return;
    FMoreSpace = value;
    Layout();
}

void TDGObjScrollbox::SetEnableUpdate(bool value)
{
    if (value == FEnableUpdate)
        return;
    FEnableUpdate = value;
    if (value) {
        // Switching updates on lays the items out first, so that CentreOn works from the new
        // places. Switching them off only stores the flag.
        Layout();
        CentreOn(0);
    }
}

// --- the bound scroll bar ---

TDGObjScrollbar* TDGObjScrollbox::Scrollbar() const
{
    return FScrollbar.Get();
}

void TDGObjScrollbox::SetScrollbarName(const QString& value)
{
    // The same name is searched for again when no bar is bound, for instance if the bar did not
    // exist at the first attempt.
    if (value == FScrollbarName && FScrollbar)
        return;
    FScrollbarName = value;
    // BindScrollbar assigns nothing without a scene or while designing, so the old bar would
    // otherwise stay bound under the new name.
    FScrollbar.Reset();
    BindScrollbar();
}

void TDGObjScrollbox::BindScrollbar()
{
    if (FParent && !FParent->Designing())
        FScrollbar = BindScrollbarNamed(*this, FScrollbarName);
}

void TDGObjScrollbox::SyncScrollbar()
{
    TDGObjScrollbar* bar = FScrollbar.Get();
    if (!bar)
        return;
    const int32_t max = RoundHalfEven(FMaxScroll);
    // The maximum goes first because the bar holds its position to it. If the range grows from 100
    // to 400 with an offset of 250, the other order would cut the position to 100.
    bar->SetMax(max);
    // This setter does not scroll the related object, so the box's own movement does not come back
    // to it.
    bar->SetPosition(float(RoundHalfEven(FOrg)));
    // With nothing to scroll, the bar is hidden.
    bar->ChangeVisible(max > 0);
}

void TDGObjScrollbox::PlaceScrollbar()
{
    TDGObjScrollbar* bar = FScrollbar.Get();
    // A bar with a track picture of its own keeps its place and size.
    if (!bar || bar->DibObject())
        return;
    const bool vertical = !Horizontal();
    // Only the length along the box's edge is set below; the bar keeps its own thickness.
    bar->SetOrientation(vertical ? 1 : 0);
    if (vertical)
        bar->ChangeHeight(FHeight);
    else
        bar->ChangeWidth(FWidth);
    // Set directly: the bar's move handling would run its scripts and collisions.
    bar->Fx = vertical ? Fx + float(FWidth) : Fx;
    // The bar sits just outside the box. For a box at x 100 and 640 wide, a vertical bar starts at
    // x 740; for one at y 50 and 200 high, a horizontal bar starts at y 250.
    bar->Fy = vertical ? Fy : Fy + float(FHeight);
    // Writing the coordinates directly skips the usual handling, so the rectangle has to be
    // refreshed by hand.
    bar->UpdateLocalRect();
    if (FParent)
        FParent->SetNeedDrawNow();
}

}  // namespace kv
