// The scroll box's row: laying the items out, the origin, centring an item,
// and the two motions (the swipe and the glide).
#include "objects/interactive/scrollbox/dg_obj_scrollbox.h"

#include "scene/object/scene_services.h"
#include "script/macro/custom_script.h"
#include "script/variables/variable_list.h"

#include <algorithm>
#include <cmath>

namespace kv {
namespace {

// A glide covers its distance in this many ticks.
constexpr float GlideTicks = 8;
// A swipe's first step is the velocity over this; each tick takes SwipeSlowing off.
constexpr double SwipeDivisor = 100;
constexpr double SwipeSlowing = 0.2;

}  // namespace

float TDGObjScrollbox::BoxStart() const
{
    return Horizontal() ? Fx : Fy;
}

float TDGObjScrollbox::BoxLength() const
{
    return float(Horizontal() ? FWidth : FHeight);
}

float TDGObjScrollbox::ItemStart(const TDGObjBase& item, bool horizontal)
{
    return horizontal ? item.Fx : item.Fy;
}

float TDGObjScrollbox::ItemLength(const TDGObjBase& item, bool horizontal)
{
    return float(horizontal ? item.Width() : item.Height());
}

void TDGObjScrollbox::Layout()
{
    const TDGObjectList& items = Objects();
    const bool horizontal = Horizontal();
    const float lead = FAutoCenter ? 0 : float(FLeading);
    const float across = horizontal ? Fy : Fx;
    const float breadth = float(horizontal ? FHeight : FWidth);
    float offset = -FOrg, sum = 0;
    // By index: an item's move script may clone an item into the box.
    for (size_t i = 0; i < items.size(); ++i) {
        TDGObjBase* item = items[i].get();
        // Hidden items take no room and stay where they were.
        if (!item->Visible())
            continue;
        const float along = BoxStart() + offset + lead;
        const float side = across + (breadth - float(horizontal ? item->Height() : item->Width())) / 2;
        item->TDGObjBase::SetXPos(horizontal ? along : side);
        item->TDGObjBase::SetYPos(horizontal ? side : along);
        // Items are scrolled, never dragged out of the row.
        item->SetFloatWhenClick(false);
        const float step = ItemLength(*item, horizontal) + float(FSpacing);
        offset += step;
        sum += step;
    }
    sum += float(FMoreSpace);
    // Room for the last item to come to the middle.
    if (items.size() > 1 && FAutoCenter) {
        const TDGObjBase& last = *items.back();
        sum += float((horizontal ? FWidth : FHeight) / 2 - (horizontal ? last.Width() : last.Height()) / 2);
    }
    FMaxScroll = std::max(sum - BoxLength(), 0.0f);
    SyncScrollbar();
}

float TDGObjScrollbox::MinOrg() const
{
    if (!FAutoCenter)
        return -float(FLeading);
    const TDGObjectList& items = Objects();
    if (items.size() < 2)
        return 0;
    // So far back that the first item stands in the middle.
    return -(BoxLength() / 2 - ItemLength(*items.front(), Horizontal()) / 2);
}

void TDGObjScrollbox::SetOrg(float value)
{
    value = std::min(std::max(value, MinOrg()), FMaxScroll);
    if (value == FOrg)
        return;
    FOrg = value;
    Layout();
}

void TDGObjScrollbox::VScroll(float dy)
{
    SetOrg(FOrg + dy);
}

void TDGObjScrollbox::HScroll(float dx)
{
    SetOrg(FOrg + dx);
}

// --- the item in the middle ---

int TDGObjScrollbox::CenterItemIndex() const
{
    const TDGObjectList& items = Objects();
    const bool horizontal = Horizontal();
    const float middle = BoxStart() + BoxLength() / 2;
    for (size_t i = 0; i < items.size(); ++i) {
        // A hidden item is tested where it last stood.
        const float start = ItemStart(*items[i], horizontal);
        if (start < middle && middle <= start + ItemLength(*items[i], horizontal) + float(FSpacing))
            return int(i);
    }
    return int(items.size()) - 1;
}

void TDGObjScrollbox::CentreOn(int index)
{
    const TDGObjectList& items = Objects();
    if (!FAutoCenter || index < 0 || index >= int(items.size()))
        return;
    const TDGObjBase& item = *items[size_t(index)];
    const bool horizontal = Horizontal();
    // How far the item with its gap stands off the middle.
    const float off = ItemStart(item, horizontal) -
        (BoxStart() + BoxLength() / 2 - (ItemLength(item, horizontal) + float(FSpacing)) / 2);
    if (off != 0)
        StartGlide(FOrg + off, off / GlideTicks);
    else
        AnnounceCentre();
}

void TDGObjScrollbox::JumpTo(int index)
{
    const TDGObjectList& items = Objects();
    if (index < 0 || index >= int(items.size()))
        return;
    SetOrg(FOrg + (ItemStart(*items[size_t(index)], Horizontal()) - BoxStart()));
    StopMotion();
}

void TDGObjScrollbox::AnnounceCentre()
{
    const int index = CenterItemIndex();
    if (index == FItemIndex)
        return;
    const int count = int(Objects().size());
    if (FItemIndex >= 0 && FItemIndex < count)
        RunItemEvent(2, FItemIndex);
    FItemIndex = index;
    if (index >= 0 && index < count)
        RunItemEvent(1, index);
}

void TDGObjScrollbox::RunItemEvent(int macroIndex, int index)
{
    TDGObjBase* item = Objects()[size_t(index)].get();
    TVariableList vars;
    vars.AddVar(QStringLiteral("$ItemIndex"), vkNumber, index);
    vars.AddVar(QStringLiteral("$Object"), vkObject, item->ObjectNumber(), {}, item);
    RunCustomScript(*this, GetCustomMacroIndex(macroIndex), vars, GetCustomMacroName(macroIndex));
}

// --- motion ---

void TDGObjScrollbox::StopMotion()
{
    FSwiping = false;
    FRebouncing = false;
}

void TDGObjScrollbox::StartGlide(float target, float step)
{
    FSwiping = false;
    FRequirePos = target;
    FBounceDelta = step;
    FRebouncing = true;
}

void TDGObjScrollbox::GlideToLeadIn()
{
    StartGlide(-float(FLeading), float(FLeading) / GlideTicks);
}

void TDGObjScrollbox::StepGlide()
{
    SetOrg(FOrg + FBounceDelta);
    // The target is held to the range the origin can reach, so a glide
    // towards a place beyond it still ends; a glide without a step ends at once.
    const float target = std::min(std::max(FRequirePos, MinOrg()), FMaxScroll);
    const bool arrived = FBounceDelta > 0 ? FOrg >= target : FBounceDelta < 0 ? FOrg <= target : true;
    if (!arrived)
        return;
    FRebouncing = false;
    SetOrg(FRequirePos);
    AnnounceCentre();
}

void TDGObjScrollbox::StartSwipe(float velocity)
{
    FRebouncing = false;
    FSwipeDirection = velocity < 0 ? 1 : -1;
    FSwipeDistance = std::abs(double(velocity)) / SwipeDivisor;
    FSwiping = true;
}

void TDGObjScrollbox::StepSwipe()
{
    SetOrg(float(double(FOrg) + FSwipeDistance * FSwipeDirection));
    FSwipeDistance -= SwipeSlowing;
    if (FSwipeDistance <= 0)
        StopSwipe();
}

void TDGObjScrollbox::StopSwipe()
{
    FSwiping = false;
    CentreNearest();
}

}  // namespace kv
