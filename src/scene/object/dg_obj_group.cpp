/*
 * Owns a list of member objects and makes them behave as one object of the scene. Members keep
 * scene coordinates of their own, so moving the group means shifting each of them by the same
 * distance. List order is depth: drawing runs from first to last, while mouse input and hit
 * searches run from last to first and stop at the first member that answers. Each member points
 * back to its group through FGroup, which must be set whenever a member changes lists, because the
 * editing tools find an object's holder by it. Groups can hold groups, and most requests simply
 * pass down the tree.
 */
#include "scene/object/dg_obj_group.h"

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/rounding.h"
#include "scene/object/macro_list.h"
#include "scene/object/scene_services.h"
#include "scene/path/path_object.h"

#include <algorithm>

namespace kv {
namespace {

constexpr uint8_t TimedSoundKind = 35;
constexpr uint8_t ScrollBoxKind = 57;
// Every member record holds at least its picture id and its kind code.
constexpr uint64_t MinMemberRecord = 3;
// Groups nest by reading each other's records; a stored chain deeper than
// any lesson builds would exhaust the stack.
constexpr int MaxNesting = 64;
// Counts the group reads now under way on this thread. The recursion runs through the scene's
// ReadAnObject, which takes no depth, so the count is kept outside the calls.
thread_local int ReadingDepth = 0;

// Kinds that show no picture of the scene's table, or keep their own.
bool IgnoresPictureIds(uint8_t kind)
{
    return kind == 0 || kind == 22 || kind == 24 || (kind >= 28 && kind <= 32) || kind == 34 || kind == 35 ||
        (kind >= 37 && kind <= 40) || (kind >= 42 && kind <= 56) || (kind >= 58 && kind <= 60) || kind == 62 ||
        kind == 255;
}

// Goes by class and not by kind code, so classes derived from the group count as well; null gives
// null.
TDGObjGroup* AsGroup(TDGObjBase* obj)
{
    return dynamic_cast<TDGObjGroup*>(obj);
}

}  // namespace

TDGObjGroup::TDGObjGroup() : TDGObjBase(BlankObject)
{
    TDGObjGroup::Create();
}

TDGObjGroup::~TDGObjGroup() = default;

// The base's defaults come first because the lines below replace some of them. A picture id of -1
// fits an object that shows its members and no picture of its own.
void TDGObjGroup::Create()
{
    TDGObjBase::Create();
    FID = -1;
    FStyle = Kind;
    FIgnoreClick = false;
    GroupExpanded = false;
}

// --- the record ---

void TDGObjGroup::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    // The base copy took the source's picture id and kind code, which need not be a group's.
    FID = -1;
    FStyle = Kind;
    GroupExpanded = false;
    // Copying replaces the members held so far. A source that is no group leaves this one empty.
    FObjs.clear();
    const auto* group = dynamic_cast<const TDGObjGroup*>(&source);
    if (!group || !FParent)
        return;
    for (const auto& member : group->FObjs) {
        std::unique_ptr<TDGObjBase> clone = FParent->CreateNewFrom(*member);
        // A member that cannot be cloned is left out, so the copy may hold fewer members than its
        // source.
        if (!clone)
            continue;
        clone->ChangeParent(FParent);
        clone->FGroup = this;
        clone->SetObjName(FParent->GetDuplicateName(member->ObjName()));
        FObjs.push_back(std::move(clone));
    }
}

bool TDGObjGroup::ReadFromStream(TByteReader& in, int32_t version)
{
    // The result can be dropped: a failure stays in the reader, and the in.Ok() tests below see
    // it.
    TDGObjBase::ReadFromStream(in, version);
    FID = -1;
    FObjs.clear();
    const uint16_t count = in.U16();
    // Checked before any member is made: a count of 1000 needs at least 3000 bytes still to come,
    // so a damaged count fails at once.
    if (in.Ok() && !in.CanTake(count * MinMemberRecord))
        in.Fail(QStringLiteral("group '%1': %2 members do not fit in the data").arg(FName).arg(count));
    // An empty group is accepted even at the limit, since it reads nothing deeper.
    if (in.Ok() && count > 0 && ReadingDepth >= MaxNesting)
        in.Fail(QStringLiteral("group '%1': groups nested more than %2 deep").arg(FName).arg(MaxNesting));
    ++ReadingDepth;
    for (int i = 0; i < count && in.Ok(); ++i) {
        std::unique_ptr<TDGObjBase> member = FParent->ReadAnObject(in, version);
        if (!member) {
            // No member without a reader error would leave the stream at an unknown place, so it
            // is turned into an error here. Members read before it stay in the list.
            if (in.Ok())
                in.Fail(QStringLiteral("group '%1': member %2 could not be made").arg(FName).arg(i + 1));
            break;
        }
        member->FGroup = this;
        FObjs.push_back(std::move(member));
    }
    // Failures leave the loop by break or by its condition, never by return, so each increment
    // gets its decrement.
    --ReadingDepth;
    // This also overwrites the code of a derived kind, which has to be set after this call,
    // because BeforePlay tells derived kinds apart by it.
    FStyle = Kind;
    return in.Ok();
}

bool TDGObjGroup::Write(TByteWriter& out)
{
    const bool head = TDGObjBase::Write(out);
    // The count is stored in 16 bits; members past it would not read back.
    const size_t count = std::min<size_t>(FObjs.size(), UINT16_MAX);
    out.U16(uint16_t(count));
    // With 70000 members, 65535 are written and the result is false, so the caller learns that the
    // record is not complete. The stored count still agrees with what follows it.
    bool whole = head && count == FObjs.size();
    for (size_t i = 0; i < count; ++i)
        whole = FObjs[i]->Write(out) && whole;
    return whole && out.Ok();
}

// --- passes and start of play ---

void TDGObjGroup::Action(TDGDibContext& context)
{
    if (!FEnabled || !FActive)
        return;
    // StepPathMoving writes Fx and Fy directly, so the move is found by comparing and then passed
    // on to the members. This happens before their own action pass, which therefore starts from
    // the new places.
    const float oldX = Fx, oldY = Fy;
    if (FPathMoving)
        StepPathMoving();
    if (Fx != oldX || Fy != oldY)
        PositionChanged(oldX, oldY, Fx, Fy);
    ActionPass(FObjs, context, true);
}

void TDGObjGroup::Draw(TDGDibContext& context)
{
    if (!FEnabled || !FParent || FParent->Designing())
        return;
    // The last member is drawn last and lies on top, which is why FirstFromTop searches backwards.
    for (size_t i = 0; i < FObjs.size(); ++i)
        FObjs[i]->DrawStep(context, this);
}

void TDGObjGroup::BeforePlay()
{
    TDGObjBase::BeforePlay();
    for (size_t i = 0; i < FObjs.size(); ++i) {
        FObjs[i]->SetObjIndex(int32_t(i + 1));
        FObjs[i]->BeforePlay();
    }
    // Derived kinds (the scroll box) keep the place they were given.
    if (FStyle != Kind)
        return;
    // Measured after the members' own BeforePlay, so changes they make there count. Members
    // covering (10, 20)-(30, 40) and (50, 10)-(70, 25) give place (10, 10) and size 60 x 30. The
    // fields are set directly: PositionChanged would move the members as well.
    const TRectF bounds = GetBoundingRect();
    Fx = bounds.Left;
    Fy = bounds.Top;
    FWidth = RoundHalfEven(bounds.Width());
    FHeight = RoundHalfEven(bounds.Height());
}

void TDGObjGroup::Pause()
{
    for (const auto& member : FObjs)
        member->Pause();
}

void TDGObjGroup::Resume()
{
    for (const auto& member : FObjs)
        member->Resume();
}

// --- moves ---

void TDGObjGroup::PositionChanged(float oldX, float oldY, float newX, float newY)
{
    const float dx = newX - oldX, dy = newY - oldY;
    // Children are moved first and marked. A member that is also a child would otherwise be
    // shifted again by the loop below.
    for (TDGObjBase* child : Children()) {
        child->SetXPos(child->Fx + dx);
        child->SetYPos(child->Fy + dy);
        child->FParentSetPos = true;
    }
    for (size_t i = 0; i < FObjs.size(); ++i) {
        TDGObjBase& member = *FObjs[i];
        if (member.FParentSetPos)
            continue;
        member.SetPosition(member.Fx + dx, member.Fy + dy);
        // The drag region is in scene coordinates like the member's place, so it travels along; an
        // empty one is left alone.
        if (!member.DragRegion().IsEmpty())
            member.SetDragRegion(member.DragRegion().Moved(dx, dy));
    }
    if (!FParent)
        return;
    TSceneEventValues& events = FParent->EventValues();
    // Set before the script runs so that it can read the distance moved, and set even when no
    // script follows.
    events.Value1 = dx;
    events.Value2 = dy;
    if ((dx != 0 || dy != 0) && Macro(msMove))
        Macro(msMove)->Execute(this, msMove);
}

void TDGObjGroup::ChangePosition(TPointF delta)
{
    for (const auto& member : FObjs)
        member->ChangePosition(delta);
}

void TDGObjGroup::OffsetObjects(float dx, float dy)
{
    // Only the difference between the two positions matters, so zero serves as the old place.
    // Members and children move and the move script runs, but the group's own Fx and Fy stay.
    if (dx != 0 || dy != 0)
        PositionChanged(0, 0, dx, dy);
}

// --- input ---

template <typename Call> bool TDGObjGroup::FirstFromTop(bool needActive, Call call)
{
    // The test comes before the decrement, so the unsigned index never wraps: three members give
    // 2, 1, 0, and an empty list ends at once. call comes last in the condition because it has
    // effects of its own and must not reach a member that is ruled out.
    for (size_t i = FObjs.size(); i-- > 0;) {
        TDGObjBase* member = FObjs[i].get();
        if (member->Visible() && (!needActive || member->Active()) && call(member))
            return true;
    }
    return false;
}

bool TDGObjGroup::MouseMove(float x, float y)
{
    return FirstFromTop(true, [this, x, y](TDGObjBase* member) {
        if (!member->MouseMove(x, y))
            return false;
        // A nested group has already named its own member as the hot object during its MouseMove;
        // naming the group here would replace that choice.
        if (FParent && !AsGroup(member) && (member->Sensitive() || member->FloatWhenClick()))
            FParent->SetHotObject(member);
        return true;
    });
}

bool TDGObjGroup::MouseDown(float x, float y)
{
    return FirstFromTop(true, [x, y](TDGObjBase* member) { return member->MouseDown(x, y); });
}

bool TDGObjGroup::MouseUp(float x, float y, TMouseGestureInfo& gesture)
{
    // Active is not required, so a member switched off between press and release still gets the
    // release.
    return FirstFromTop(false, [x, y, &gesture](TDGObjBase* member) { return member->MouseUp(x, y, gesture); });
}

bool TDGObjGroup::MouseWheel(int32_t delta, float x, float y)
{
    return FirstFromTop(false, [delta, x, y](TDGObjBase* member) { return member->MouseWheel(delta, x, y); });
}

bool TDGObjGroup::DoubleClick(float x, float y)
{
    return FirstFromTop(false, [x, y](TDGObjBase* member) { return member->DoubleClick(x, y); });
}

void TDGObjGroup::SetMouseIn(bool value)
{
    TDGObjBase::SetMouseIn(value);
    for (const auto& member : FObjs)
        member->SetMouseIn(value);
}

bool TDGObjGroup::PtInObject(float x, float y)
{
    // Only the members count, not the rectangle around them: a point in a gap between two members
    // misses the group.
    return std::any_of(FObjs.begin(), FObjs.end(),
                       [x, y](const auto& member) { return member->Visible() && member->PtInObject(x, y); });
}

// Each member answers in its own coordinates, counted from where it stands
// in the scene, not from the group's corner.
bool TDGObjGroup::IsSolidAt(float x, float y)
{
    return std::any_of(FObjs.begin(), FObjs.end(), [this, x, y](const auto& member) {
        // With the group at 100 and a member at 130, x = 40 is 140 in the scene and 10 for the
        // member.
        return member->Visible() &&
            member->IsSolidAt(float(double(x) + Fx - member->XPos()), float(double(y) + Fy - member->YPos()));
    });
}

TRectF TDGObjGroup::SolidArea() const
{
    TRectF area;
    for (const auto& member : FObjs) {
        // The opposite conversion to IsSolidAt: a member at 130 in a group at 100 has its area 0
        // .. 20 moved to 30 .. 50. Hidden members give an empty area and are skipped, since
        // joining an empty one would stretch the result to its corner.
        const TRectF r =
            member->Visible() ? member->SolidArea().Moved(member->XPos() - Fx, member->YPos() - Fy) : TRectF{};
        if (r.IsEmpty())
            continue;
        area = area.IsEmpty() ? r
                              : TRectF{std::min(area.Left, r.Left), std::min(area.Top, r.Top),
                                       std::max(area.Right, r.Right), std::max(area.Bottom, r.Bottom)};
    }
    return area;
}

TDGObjBase* TDGObjGroup::IntersectWith(TDGObjBase* obj, const TRectF& rect)
{
    if (!FEnabled)
        return nullptr;
    for (size_t i = FObjs.size(); i-- > 0;) {
        // The answer is what a member reports, so a search through here does not give the group
        // itself.
        if (TDGObjBase* found = FObjs[i]->IntersectWith(obj, rect))
            return found;
    }
    return nullptr;
}

// --- what the scene asks of every object ---

void TDGObjGroup::GetObjNamesToList(QStringView name, TDataStringList& list)
{
    TDGObjBase::GetObjNamesToList(name, list);
    for (const auto& member : FObjs)
        member->GetObjNamesToList(name, list);
}

void TDGObjGroup::ChangeVisible(bool value)
{
    TDGObjBase::ChangeVisible(value);
    // Showing needs nothing more. Hiding also cleans the members and takes the focus from a direct
    // member that holds it.
    if (value)
        return;
    Clean();
    if (!FParent)
        return;
    for (const auto& member : FObjs) {
        if (FParent->FocusedObj() == member.get())
            FParent->SetFocus(nullptr);
    }
}

void TDGObjGroup::Clean()
{
    for (const auto& member : FObjs) {
        member->Clean();
        if (member->Style() == TimedSoundKind)
            member->ChangeActive(false);
    }
}

bool TDGObjGroup::UseDib(const TDibObject* picture) const
{
    return std::any_of(FObjs.begin(), FObjs.end(),
                       [picture](const auto& member) { return member->UseDib(picture); });
}

bool TDGObjGroup::UsedDibID(int16_t id, const TDGObjBase* other) const
{
    // A hidden group uses no picture, whatever its members show. other is handed down so that the
    // member being asked about can leave itself out.
    return FEnabled && std::any_of(FObjs.begin(), FObjs.end(), [id, other](const auto& member) {
               return member->UsedDibID(id, other);
           });
}

void TDGObjGroup::ValidateID(TDibObject* picture, int16_t id)
{
    for (const auto& member : FObjs) {
        if (!IgnoresPictureIds(member->Style()))
            member->ValidateID(picture, id);
    }
}

void TDGObjGroup::ValidateDibID(TDibObject* picture, int16_t id)
{
    for (const auto& member : FObjs) {
        const uint8_t kind = member->Style();
        // Narrower than ValidateID, because the base's version resizes the object to the picture.
        // Nested groups are let through to pass the change on to their own members.
        if (IsDrawingObject(kind) || kind == Kind || kind == ScrollBoxKind)
            member->ValidateDibID(picture, id);
    }
}

void TDGObjGroup::SetNullImage()
{
    for (const auto& member : FObjs)
        member->SetNullImage();
}

void TDGObjGroup::ClearMacros()
{
    TDGObjBase::ClearMacros();
    for (const auto& member : FObjs)
        member->ClearMacros();
}

void TDGObjGroup::UpdateParent()
{
    TDGObjBase::UpdateParent();
    for (const auto& member : FObjs)
        member->UpdateParent();
}

void TDGObjGroup::UpdateParentDistance()
{
    TDGObjBase::UpdateParentDistance();
    for (const auto& member : FObjs)
        member->UpdateParentDistance();
}

void TDGObjGroup::BeforeFree()
{
    // Members go first: the base's part ends by calling OnDeleted, and by then they have dropped
    // their references and left their parents.
    for (const auto& member : FObjs)
        member->BeforeFree();
    TDGObjBase::BeforeFree();
}

void TDGObjGroup::SoundRemoved(int index)
{
    for (const auto& member : FObjs)
        member->SoundRemoved(index);
}

// --- its own ---

TRectF TDGObjGroup::GetBoundingRect() const
{
    bool started = false;
    TRectF bounds;
    // Members that neither draw nor are groups have no part in the bounds, but hidden ones do:
    // visibility is not asked.
    for (const auto& member : FObjs) {
        TRectF r;
        if (const TDGObjGroup* nested = AsGroup(member.get()))
            r = nested->GetBoundingRect();
        else if (IsDrawingObject(member->Style()))
            r = member->ObjRect();
        else
            continue;
        if (!started) {
            bounds = r;
            started = true;
        } else if (r.Right >= r.Left && r.Bottom >= r.Top) {
            bounds = {std::min(bounds.Left, r.Left), std::min(bounds.Top, r.Top), std::max(bounds.Right, r.Right),
                      std::max(bounds.Bottom, r.Bottom)};
        }
    }
    // Without any width or height the answer is an all-zero rectangle, so the place of a flat
    // group is lost along with its size.
    return bounds.Width() > 0 && bounds.Height() > 0 ? bounds : TRectF{};
}

void TDGObjGroup::DrawGroup(TDGDibContext& context, float ox, float oy)
{
    const TRectF bounds = GetBoundingRect();
    // Subtracting sx puts the left edge of the bounds at ox. With bounds from 100 and ox 10, sx is
    // 90, and a member at 130 is stamped at 40. A nested group's corner is converted the same way,
    // which keeps the spacing at any depth.
    const float sx = bounds.Left - ox, sy = bounds.Top - oy;
    for (size_t i = 0; i < FObjs.size(); ++i) {
        TDGObjBase& member = *FObjs[i];
        if (TDGObjGroup* nested = AsGroup(&member)) {
            const TRectF own = nested->GetBoundingRect();
            nested->DrawGroup(context, own.Left - sx, own.Top - sy);
            continue;
        }
        member.StampOn(context, member.Fx - sx, member.Fy - sy);
    }
}

// Puts newObj, which must not be null, right after obj, or at the end when obj is null. Null
// returned means it was taken in; if obj is not a member, newObj itself comes back and the caller
// still owns it.
std::unique_ptr<TDGObjBase> TDGObjGroup::InsertObjectAt(TDGObjBase* obj, std::unique_ptr<TDGObjBase> newObj)
{
    size_t pos = FObjs.size();
    if (obj) {
        const auto it = std::find_if(FObjs.begin(), FObjs.end(), [obj](const auto& m) { return m.get() == obj; });
        if (it == FObjs.end())
            return newObj;
        pos = size_t(it - FObjs.begin());
    }
    newObj->FGroup = this;
    if (pos + 1 < FObjs.size())
        FObjs.insert(FObjs.begin() + std::ptrdiff_t(pos + 1), std::move(newObj));
    else
        FObjs.push_back(std::move(newObj));
    // Members behind the new one have moved up a place, so their indexes, counted from 1, would be
    // out of date.
    RenumberObjects();
    return nullptr;
}

void TDGObjGroup::RenumberObjects()
{
    for (size_t i = 0; i < FObjs.size(); ++i)
        FObjs[i]->SetObjIndex(int32_t(i + 1));
}

void TDGObjGroup::ClearObjects()
{
    FObjs.clear();
}

void TDGObjGroup::ScaleObject(float s)
{
    // Scaling is about the scene's origin, not the group's corner: at s = 2 a member at 100 with
    // width 50 goes to 200 with width 100. The place and size of the groups themselves, nested
    // ones included, are left alone.
    for (const auto& member : FObjs) {
        if (TDGObjGroup* nested = AsGroup(member.get())) {
            nested->ScaleObject(s);
            continue;
        }
        member->Fx *= s;
        member->Fy *= s;
        member->ChangeWidth(RoundHalfEven(double(member->Width()) * s));
        member->ChangeHeight(RoundHalfEven(double(member->Height()) * s));
    }
}

// --- editing tools ---

TDGObjectList* TDGObjGroup::HolderOf(const TDGObjBase& obj) const
{
    // Relies on FGroup being right: an object without a group is looked for in the scene's own
    // list.
    if (obj.FGroup)
        return obj.FGroup->ProvideObjectList();
    return FParent ? &FParent->ObjectList() : nullptr;
}

std::unique_ptr<TDGObjBase> TDGObjGroup::TakeOut(TDGObjectList& list, const TDGObjBase* obj)
{
    const auto it = std::find_if(list.begin(), list.end(), [obj](const auto& m) { return m.get() == obj; });
    if (it == list.end())
        return nullptr;
    // Moved out before the erase, which would otherwise destroy the object. Its FGroup still names
    // the old holder until AddObject sets it.
    std::unique_ptr<TDGObjBase> taken = std::move(*it);
    list.erase(it);
    return taken;
}

void TDGObjGroup::AddObject(std::unique_ptr<TDGObjBase> obj)
{
    obj->FGroup = this;
    FObjs.push_back(std::move(obj));
}

void TDGObjGroup::AddToGroup(TDGObjBase* obj)
{
    if (!FParent || !obj)
        return;
    // A group inside the one it would join would hold itself.
    for (const TDGObjBase* g = this; g; g = g->FGroup) {
        // Starting from this group, the walk also refuses adding the group to itself.
        if (g == obj)
            return;
    }
    // An object that is already a member is taken out and appended again, which brings it to the
    // front.
    TDGObjectList* holder = HolderOf(*obj);
    std::unique_ptr<TDGObjBase> taken = holder ? TakeOut(*holder, obj) : nullptr;
    if (taken)
        AddObject(std::move(taken));
}

void TDGObjGroup::UnGroup()
{
    TDGObjectList* holder = HolderOf(*this);
    if (!holder)
        return;
    const auto self =
        std::find_if(holder->begin(), holder->end(), [this](const auto& m) { return m.get() == this; });
    if (self == holder->end())
        return;
    // The members take over the group's own holder; for a group standing directly in the scene
    // that is null, just what HolderOf expects of a top-level object.
    for (const auto& member : FObjs)
        member->FGroup = FGroup;
    // In their order, where the group stood: the group ends up in front of them.
    holder->insert(self, std::make_move_iterator(FObjs.begin()), std::make_move_iterator(FObjs.end()));
    // The insert moved the members out and left null pointers, which the other methods would
    // dereference. The emptied group itself stays in the holder's list.
    FObjs.clear();
}

void TDGObjGroup::RenameObjects(const QString& oldName, const QString& newName)
{
    for (const auto& member : FObjs) {
        if (TDGObjGroup* nested = AsGroup(member.get())) {
            // Only the names inside a nested group change; its own name is kept.
            nested->RenameObjects(oldName, newName);
            continue;
        }
        QString name = member->ObjName();
        // An empty old name would be found at 0 in every name and put newName in front, so it
        // counts as not found. Only the first match is replaced, whatever its case: "Ball_ball"
        // with "ball" to "cat" becomes "cat_ball".
        const qsizetype at = oldName.isEmpty() ? -1 : name.indexOf(oldName, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        name.replace(at, oldName.size(), newName);
        member->SetObjName(name);
    }
}

}  // namespace kv
