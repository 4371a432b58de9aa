/*
 * Keeps the scene's objects in stacking order, where the end of a list is the top. An object with
 * FGroup stands in that group's list, so reordering first asks ListOf for the right one.
 * Insertions during play and prepared moves wait in queues until the Apply methods run, which
 * spares code walking a list from changes under it. The rest finds objects by name or by overlap
 * and rebuilds the links between parents and children.
 */
#include "scene/scene/dg_scene.h"

#include <QRectF>
#include <algorithm>
#include <cmath>
#include <functional>

namespace kv {

namespace {

TDGObjectList::iterator Find(TDGObjectList& list, const TDGObjBase* obj)
{
    return std::find_if(list.begin(), list.end(), [obj](const auto& o) { return o.get() == obj; });
}

// Moves the element at `from` so that it stands at `to` of the list as it
// is without it.
void MoveWithin(TDGObjectList& list, TDGObjectList::iterator from, qsizetype to)
{
    // Ownership is taken out first, as erasing the element would otherwise destroy the object.
    auto obj = std::move(*from);
    list.erase(from);
    // `to` counts in the shortened list: BringToFront on 4 objects passes 4, which becomes 3, the
    // new end.
    to = std::clamp<qsizetype>(to, 0, qsizetype(list.size()));
    list.insert(list.begin() + to, std::move(obj));
}

void ClearChildren(TDGObjectList& list)
{
    for (const auto& obj : list) {
        obj->ClearChildren();
        if (TDGObjectList* members = obj->ProvideObjectList())
            ClearChildren(*members);
    }
}

QRectF ToQRect(const TRectF& r)
{
    return QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom));
}

}  // namespace

TDGObjectList* TDGScene::ListOf(const TDGObjBase* obj)
{
    if (obj && obj->FGroup)
        return obj->FGroup->ProvideObjectList();
    return &FObjList;
}

void TDGScene::FreeObjects()
{
    // Objects go one by one from the top, so that none outlives a reference
    // that another one's destructor might still follow.
    while (!FObjList.empty())
        FObjList.pop_back();
}

void TDGScene::ClearObjectReferences()
{
    FMouseDownObj.Reset();
    FCaptureMouseObj.Reset();
    FFocused.Reset();
    FHotObject.Reset();
    FHotContainer.Reset();
}

void TDGScene::AddObject(std::unique_ptr<TDGObjBase> obj)
{
    if (!obj)
        return;
    obj->ChangeParent(this);
    // The empty anchor sends the queued object to the top of the scene's list when the queue is
    // applied.
    if (FPlaying)
        AddedObjects.push_back({std::move(obj), {}});
    else
        FObjList.push_back(std::move(obj));
}

void TDGScene::InsertObjectAbove(TDGObjBase* obj, std::unique_ptr<TDGObjBase> newObj)
{
    if (!newObj)
        return;
    newObj->ChangeParent(this);
    // Queued whether or not the scene plays, unlike in AddObject.
    AddedObjects.push_back({std::move(newObj), obj});
}

void TDGScene::PrepareMove(uint8_t pos, TDGObjBase* obj0, TDGObjBase* obj1)
{
    // `obj0` is the object that moves; `obj1` matters only for positions 2 and 3, which place it
    // next to another.
    MoveObjects.push_back({pos, obj0, obj1});
}

void TDGScene::ApplyQueuedInsertions()
{
    // The queue is emptied before the walk, so anything queued meanwhile waits for the next call
    // instead of changing the vector being walked.
    auto queue = std::move(AddedObjects);
    AddedObjects.clear();
    for (auto& item : queue) {
        TDGObjBase* after = item.posToAdd.Get();
        TDGObjectList* list = ListOf(after);
        auto at = after ? Find(*list, after) : list->end();
        // One step past the anchor is directly above it. Two objects queued above X as A, then B,
        // end up as X, B, A, since B is put right next to X again.
        if (at != list->end())
            ++at;
        // FGroup must match the list the object enters, because ListOf relies on it later.
        item.newObject->FGroup = after ? after->FGroup : nullptr;
        list->insert(at, std::move(item.newObject));
    }
}

void TDGScene::ApplyQueuedMoves()
{
    auto queue = std::move(MoveObjects);
    MoveObjects.clear();
    for (const auto& move : queue) {
        // The moved object or its origin may be empty by now; the four methods then do nothing.
        TDGObjBase* obj = move.omiObj.Get();
        switch (move.omiPos) {
        case 0: BringToFront(obj); break;
        case 1: SendToBack(obj); break;
        case 2: MoveAbove(obj, move.omiOrigin.Get()); break;
        case 3: MoveBelow(obj, move.omiOrigin.Get()); break;
        default: break;
        }
    }
}

void TDGScene::BringToFront(TDGObjBase* obj)
{
    if (FDesigning || !obj)
        return;
    TDGObjectList* list = ListOf(obj);
    if (const auto at = Find(*list, obj); at != list->end())
        MoveWithin(*list, at, qsizetype(list->size()));
}

void TDGScene::SendToBack(TDGObjBase* obj)
{
    if (FDesigning || !obj)
        return;
    TDGObjectList* list = ListOf(obj);
    if (const auto at = Find(*list, obj); at != list->end())
        MoveWithin(*list, at, 0);
}

void TDGScene::MoveAbove(TDGObjBase* obj, TDGObjBase* origin)
{
    MoveNextTo(obj, origin, true);
}

void TDGScene::MoveBelow(TDGObjBase* obj, TDGObjBase* origin)
{
    MoveNextTo(obj, origin, false);
}

void TDGScene::MoveNextTo(TDGObjBase* obj, TDGObjBase* origin, bool above)
{
    // Objects of different lists have no common order, so such a move is ignored.
    if (FDesigning || !obj || !origin || obj == origin || ListOf(obj) != ListOf(origin))
        return;
    TDGObjectList* list = ListOf(obj);
    const auto at = Find(*list, obj);
    if (at == list->end())
        return;
    // Moving A above C in A, B, C first leaves B, C; C is then found at index 1 and A goes in at
    // 2. C's old index would point past the end.
    auto held = std::move(*at);
    list->erase(at);
    // Without obj, origin's place is found again.
    list->insert(Find(*list, origin) + (above ? 1 : 0), std::move(held));
}

void TDGScene::DeleteThis(TDGObjBase* obj)
{
    if (!obj)
        return;
    if (FFocused == obj)
        FFocused.Reset();
    // The object is only marked and queued here, not freed, so scripts that are still running on
    // it can finish.
    if (obj->MarkForDeletion())
        FDeleteds.push_back(obj);
}

TDGObjBase* TDGScene::GetObjectName(QStringView name) const
{
    // Objects marked for deletion are gone for scripts already: they
    // answer no name.
    return FNameIndex.Find(FObjList, name);
}

QString TDGScene::GetDuplicateName(QStringView name) const
{
    // The name is cut at its first underscore: "Door_07" tries "Door_01", "Door_02" and so on, and
    // "big_door_3" gives "big_01". Two digits are the least, so "_100" follows "_99".
    const qsizetype cut = name.indexOf(u'_');
    const QString base = (cut < 0 ? name : name.left(cut)).toString();
    for (int n = 1;; ++n) {
        const QString candidate = base + u'_' + QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
        if (!GetObjectName(candidate))
            return candidate;
    }
}

TDGObjBase* TDGScene::SearchObjBelow(TDGObjBase* obj)
{
    if (!obj)
        return nullptr;
    TDGObjectList& list = *ListOf(obj);
    const auto at = Find(list, obj);
    if (at == list.end() || at == list.begin())
        return nullptr;
    const TRectF own = obj->ObjRect();
    const QRectF ownRect = ToQRect(own);
    const TRectF rounded{std::round(own.Left), std::round(own.Top), std::round(own.Right), std::round(own.Bottom)};
    TDGObjBase* winner = nullptr;
    double best = 0;
    // Walks from just below the object to the bottom. Of equal overlaps the higher object wins,
    // since a later one must be strictly larger, and an overlap that rounds to 0 does not count.
    for (auto it = at; it != list.begin();) {
        --it;
        if (!(*it)->IntersectWith(obj, rounded))
            continue;
        const QRectF overlap = ToQRect((*it)->ObjRect()).intersected(ownRect);
        const double area = std::round(overlap.width() * overlap.height());
        if (area > best) {
            best = area;
            winner = it->get();
        }
    }
    return winner;
}

void TDGScene::ResetParents()
{
    // Links are cleared in all lists before any is made, as a parent may stand in another list
    // than its child.
    ClearChildren(FObjList);
    // Each list: parents learn their children, then every object takes the
    // offsets again once all lists are complete.
    std::function<void(TDGObjectList&)> link = [&](TDGObjectList& list) {
        for (const auto& obj : list) {
            if (!obj->ParentObjName().isEmpty())
                if (TDGObjBase* parent = GetObjectName(obj->ParentObjName()))
                    parent->AddChildObject(obj.get());
            if (TDGObjectList* members = obj->ProvideObjectList())
                link(*members);
            obj->UpdateParentDistance();
        }
        for (const auto& obj : list)
            obj->UpdateParentDistance();
    };
    link(FObjList);
}

}  // namespace kv
