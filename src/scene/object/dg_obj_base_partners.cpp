// The motion path index, the collide object and the drag-and-drop partner:
// what the base's property writers reach beyond the object itself.
#include "scene/object/dg_obj_base.h"

#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "scene/path/path_object.h"

#include <algorithm>

namespace kv {

void TDGObjBase::ChangePathMoving(bool value)
{
    if (value != FPathMoving) {
        FPathMoving = value;
        if (!value)
            FPathObj->Clear();
        return;
    }
    const int count = FPathObj->MaxPoint();
    if (count == 0) {
        FPathMoving = false;
        return;
    }
    FPathObj->SetIndex(std::clamp(FPathObj->Index(), 0, count - 1));
}

void TDGObjBase::SetPathIndex(int32_t index)
{
    // An empty path has no point to jump to.
    const int count = FPathObj->MaxPoint();
    if (count == 0)
        return;
    index = std::clamp(index, 0, count - 1);
    if (index == FPathObj->Index())
        return;
    FPathObj->SetIndex(index);
    const float oldX = Fx, oldY = Fy;
    const TPointF point = FPathObj->CurrentPoint(), offset = ScrollOffset();
    Fx = point.X + offset.X;
    Fy = point.Y + offset.Y;
    if (FPathObj->EnableRotating)
        SetValue(pnAngle, FPathObj->CurrentAngle(), {}, nullptr);
    PositionChanged(oldX, oldY, Fx, Fy);
}

void TDGObjBase::ChangeCollideObjName(const QString& name)
{
    if (SameName(name, FWillCollideObjName))
        return;
    FWillCollideObjName = name;
    ResolveCollideObj();
}

void TDGObjBase::ResolveCollideObj()
{
    // No name, no collide object: the one named before is not kept.
    if (FWillCollideObjName.isEmpty()) {
        FWillCollideObj.Reset();
        return;
    }
    if (FParent && !FParent->Designing())
        FWillCollideObj = FParent->GetObjectName(FWillCollideObjName);
}

namespace {

TDGObjBase* Named(TDGSceneServices* scene, const QString& name)
{
    return scene && !name.isEmpty() ? scene->GetObjectName(name) : nullptr;
}

}  // namespace

void TDGObjBase::ChangeDragDropName(const QString& name)
{
    if (TDGObjBase* partner = Named(FParent, FDragDropName))
        partner->FDragDropName.clear();
    FDragDropName = name;
}

void TDGObjBase::ReturnToOrgPos()
{
    const TPointF offset = ScrollOffset();
    SetPosition(FOrgPos.X + offset.X, FOrgPos.Y + offset.Y);
}

void TDGObjBase::ReturnDroppedObject()
{
    if (TDGObjBase* held = Named(FParent, FDragDropName)) {
        held->ReturnToOrgPos();
        held->FDragDropName.clear();
    }
    FDragDropName.clear();
}

void TDGObjBase::AcceptDrop(const QString& name)
{
    if (name.isEmpty()) {
        ReturnDroppedObject();
        return;
    }
    TDGObjBase* dropped = Named(FParent, name);
    if (!dropped)
        return;
    // Only the container's id can match everything.
    if (FFloatID != 0 && FFloatID != dropped->FFloatID) {
        dropped->ChangeDragDropName(QString());
        dropped->ReturnToOrgPos();
        return;
    }
    ReturnDroppedObject();
    FDragDropName = name;
    dropped->ChangeDragDropName(FName);
    // Sizes may come unchecked from a record: their difference is taken wide.
    dropped->SetPosition(Fx + float(int64_t(FWidth) - dropped->FWidth) / 2,
                         Fy + float(int64_t(FHeight) - dropped->FHeight) / 2);
}

}  // namespace kv
