// Motion along the object's path, one point a tick.
#include "scene/object/dg_obj_base.h"

#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "scene/path/path_object.h"

namespace kv {

void TDGObjBase::PathFrom(TDGObjBase* obj, bool autoRotate)
{
    const TPathItemList* path = obj ? obj->MoverPath() : nullptr;
    if (!path)
        return;
    StopPathMoving();
    FPathObj->EnableRotating = autoRotate;
    const TPointF offset = ScrollOffset();
    FPathObj->CreateFromPathMover(path, {Fx - offset.X, Fy - offset.Y});
    FPathObj->SetIndex(0);
}

void TDGObjBase::StartPathMoving()
{
    if (FPathObj->MaxPoint() == 0)
        return;
    FPathObj->SetIndex(0);
    const TPointF first = FPathObj->CurrentPoint(), offset = ScrollOffset();
    SetPosition(first.X + offset.X, first.Y + offset.Y);
    FPathMoving = true;
}

void TDGObjBase::StopPathMoving()
{
    FPathMoving = false;
    FPathObj->Clear();
}

void TDGObjBase::StepPathMoving()
{
    const int count = FPathObj->MaxPoint();
    // A motion switched on by its property without a path has no point to
    // go to; taking the last one would put the object at (0, 0).
    if (count == 0) {
        FPathMoving = false;
        return;
    }
    const bool last = FPathObj->Index() >= count - 1;
    FPathObj->SetIndex(last ? count - 1 : FPathObj->Index() + 1);
    const TPointF point = FPathObj->CurrentPoint(), offset = ScrollOffset();
    Fx = point.X + offset.X;
    Fy = point.Y + offset.Y;
    if (FPathObj->EnableRotating)
        SetValue(pnAngle, FPathObj->CurrentAngle(), {}, nullptr);
    if (last) {
        FPathMoving = false;
        FPathObj->Clear();
    }
    if (NeedsKeys() && FParent && FParent->FocusedObj() == this)
        FParent->FocusedObjectMoved();
    if (last)
        DoMoveEvent(0, 0, true);
    UpdateLocalRect();
}

}  // namespace kv
