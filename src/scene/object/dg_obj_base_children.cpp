// The parent object an object follows, and how the parent carries its
// children along when it moves, flips, turns or scales.
#include "scene/object/dg_obj_base.h"

#include "scene/geometry/object_geometry.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"

#include <algorithm>
#include <unordered_set>

namespace kv {
namespace {

TPointF Pivot(const TDGObjBase& o)
{
    const TPointF c = o.GetCenterPos();
    return {float(o.XPos() + double(o.Width()) * c.X), float(o.YPos() + double(o.Height()) * c.Y)};
}

}  // namespace

std::vector<TDGObjBase*> TDGObjBase::Children() const
{
    // A copy: a child's scripts may change whose child it is while its
    // parent walks the list.
    std::vector<TDGObjBase*> live;
    for (const TDGObjRef& child : FChildren) {
        if (TDGObjBase* obj = child.Get())
            live.push_back(obj);
    }
    return live;
}

void TDGObjBase::ChangeParentObjName(const QString& name)
{
    if (SameName(name, FName) || SameName(name, FParentName))
        return;
    // An empty name means no parent, also when some object has no name.
    if (FParent && !FParentName.isEmpty()) {
        if (TDGObjBase* old = FParent->GetObjectName(FParentName))
            old->RemoveChildObject(this);
    }
    FParentName = name;
    if (FParent && !name.isEmpty()) {
        if (TDGObjBase* parent = FParent->GetObjectName(name))
            parent->AddChildObject(this);
    }
}

void TDGObjBase::UpdateParent()
{
    if (!FParent || FParentName.isEmpty())
        return;
    TDGObjBase* parent = FParent->GetObjectName(FParentName);
    if (parent && std::find(parent->FChildren.begin(), parent->FChildren.end(), this) == parent->FChildren.end())
        parent->AddChildObject(this);
}

bool TDGObjBase::IsFollowedBy(const TDGObjBase* obj) const
{
    std::vector<const TDGObjBase*> open{this};
    std::unordered_set<const TDGObjBase*> seen;
    while (!open.empty()) {
        const TDGObjBase* o = open.back();
        open.pop_back();
        if (o == obj)
            return true;
        if (!seen.insert(o).second)
            continue;
        for (const TDGObjRef& child : o->FChildren) {
            if (const TDGObjBase* c = child.Get())
                open.push_back(c);
        }
    }
    return false;
}

bool TDGObjBase::AddChildObject(TDGObjBase* obj)
{
    if (!obj || obj->IsFollowedBy(this))
        return false;
    FChildren.push_back(obj);
    return true;
}

void TDGObjBase::RemoveChildObject(TDGObjBase* obj)
{
    std::erase_if(FChildren, [obj](const TDGObjRef& child) { return !child || child == obj; });
}

void TDGObjBase::ChangeFlipChildren()
{
    for (TDGObjBase* child : Children()) {
        child->ChangeFlipX(FFlipX);
        child->ChangeFlipY(FFlipY);
    }
}

void TDGObjBase::UpdateParentDistance()
{
    for (TDGObjBase* child : Children()) {
        if (child->FOwnTransform)
            UpdateParentDistanceForOwnTransform(child);
        else
            child->FParentDistance = {child->Fx - Fx, child->Fy - Fy};
    }
}

void TDGObjBase::UpdateParentDistanceForOwnTransform(TDGObjBase* child)
{
    // Undoing a scale of 0 has no answer; the child keeps the distance it had.
    const TPointF scale = GetScale();
    if (scale.X == 0 || scale.Y == 0)
        return;
    const TPointF p = Pivot(*this), q = Pivot(*child);
    const TPointF v = RotatePoint({float((double(q.X) - p.X) / scale.X), float((double(q.Y) - p.Y) / scale.Y)},
                                  -double(GetAngle()));
    child->FParentDistance = {float(double(p.X) + v.X - Fx), float(double(p.Y) + v.Y - Fy)};
}

void TDGObjBase::UpdateChildCenters()
{
    const TPointF pivot = Pivot(*this);
    for (TDGObjBase* child : Children()) {
        if (child->FOwnTransform) {
            UpdateParentDistanceForOwnTransform(child);
            continue;
        }
        // The centre is a fraction of the child's size; an axis without size
        // has none, and the child keeps its own centre there.
        if (child->FWidth != 0)
            child->SetValue(pnCenterX, (double(pivot.X) - child->Fx) / child->FWidth, {}, nullptr);
        if (child->FHeight != 0)
            child->SetValue(pnCenterY, (double(pivot.Y) - child->Fy) / child->FHeight, {}, nullptr);
    }
}

void TDGObjBase::TransformChildren()
{
    const TPointF scale = GetScale();
    for (TDGObjBase* child : Children()) {
        child->ChangeFlipX(FFlipX);
        child->ChangeFlipY(FFlipY);
        if (child->FOwnTransform) {
            const TPointF q = TransformObjPoint(child->FParentDistance.X, child->FParentDistance.Y, *this,
                                                GetCenterPos(), GetAngle(), scale.X, scale.Y);
            const TPointF cc = child->GetCenterPos();
            child->SetPosition(float(double(Fx) + q.X - double(cc.X) * child->FWidth),
                               float(double(Fy) + q.Y - double(cc.Y) * child->FHeight));
        } else {
            child->SetValue(pnAngle, GetAngle(), {}, nullptr);
            child->SetValue(pnScaleX, scale.X, {}, nullptr);
            child->SetValue(pnScaleY, scale.Y, {}, nullptr);
        }
    }
}

}  // namespace kv
