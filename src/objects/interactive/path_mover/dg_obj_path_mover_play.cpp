// The path mover in a playing scene: the objects it takes up, and each of
// their steps along the path or on its rails.
#include "objects/interactive/path_mover/dg_obj_path_mover.h"

#include "platform/rounding.h"
#include "scene/object/macro_list.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"

#include <algorithm>

namespace kv {
namespace {

// The style "OnMoveObject" runs with: the object moved as the event's
// object, its next point in the second value.
constexpr uint8_t msMoveObject = 22;

// How far the point of an object of that size that the alignment names
// lies from its left (top) edge.
float AlignOffset(uint8_t align, int32_t size)
{
    switch (align) {
    case 1: return float(size / 2);
    case 2: return float(size);
    default: return 0;
    }
}

}  // namespace

// --- the objects it moves ---

void TDGObjPathMover::ReleaseObjects()
{
    for (const TPathObjectInfo& info : FObjs) {
        if (TDGObjBase* obj = info.Obj.Get())
            obj->OnDeleted = nullptr;
    }
    FObjs.clear();
}

void TDGObjPathMover::PrepareObjects()
{
    ReleaseObjects();
    if (!FParent)
        return;
    // The notice reaches the mover through its own handle: a mover freed
    // while an object still held the notice would find nobody.
    const TDGObjRef self(this);
    for (const TPathObjectSource& source : FObjNames) {
        TDGObjBase* obj = FParent->GetObjectName(source.ObjName);
        if (!obj || obj->OnDeleted)
            continue;
        obj->OnDeleted = [self](TDGObjBase* sender) {
            if (TDGObjBase* mover = self.Get())
                static_cast<TDGObjPathMover*>(mover)->ObjectDeleted(sender);
        };
        FObjs.push_back({obj, RoundHalfEven(obj->XPos()), RoundHalfEven(obj->YPos()), 1, 1, source.Styles});
    }
}

void TDGObjPathMover::ObjectDeleted(TDGObjBase* obj)
{
    for (TPathObjectInfo& info : FObjs) {
        if (info.Obj == obj)
            info.Obj.Reset();
    }
    // A later start of play, or a save, finds no sources.
    FObjNames.clear();
}

// --- play ---

void TDGObjPathMover::BeforePlay()
{
    TDGObjBase::BeforePlay();
    PrepareObjects();
    if (FSpeed <= 0)
        FSpeed = 1;
    FSpeedCount = FSpeed;
    FSortX.Build(FPath, TPathRail::rX);
    FSortY.Build(FPath, TPathRail::rY);
}

void TDGObjPathMover::ChangeActive(bool value)
{
    TDGObjBase::ChangeActive(value);
    if (!FActive)
        return;
    for (TPathObjectInfo& info : FObjs)
        info.Current = 1;
}

void TDGObjPathMover::Action(TDGDibContext& /*context*/)
{
    if (!FEnabled || !FActive)
        return;
    if (--FSpeedCount > 0)
        return;
    FOrg = ScrollOffset();
    // By index: the objects' scripts run in each step.
    for (size_t i = 0; i < FObjs.size(); ++i) {
        const TDGObjBase* obj = FObjs[i].Obj.Get();
        if (obj && obj->Active() && obj->Visible())
            MoveObject(i);
    }
    FSpeedCount = FSpeed;
}

void TDGObjPathMover::MoveObject(size_t index)
{
    // A copy: the object's own scripts run while it moves.
    const TPathObjectInfo info = FObjs[index];
    TDGObjBase& obj = *info.Obj.Get();
    switch (info.Styles.PathStyle) {
    case 0: StepAlong(obj, index); break;
    case 1:
    case 2: RideRail(obj, info); break;
    default: break;
    }
    TMacroList* macro = Macro(msUser);
    if (!macro || !FParent)
        return;
    TSceneEventValues& e = FParent->EventValues();
    e.Object = info.Obj;
    e.Value2 = FObjs[index].Current;
    macro->Execute(this, msMoveObject);
}

void TDGObjPathMover::StepAlong(TDGObjBase& obj, size_t index)
{
    TPathObjectInfo& info = FObjs[index];
    const int32_t count = FPath.Count();
    if (count == 0)
        return;
    // A point beyond the path (it was cleared or rebuilt shorter, or
    // ItemIndex named one) counts as an end reached.
    if (info.Current < 0 || info.Current >= count) {
        if (!FReturn) {
            info.Current = std::min(1, count - 1);
        } else if (info.Current < 0) {
            info.Current = 0;
            info.Delta = 1;
        } else {
            info.Current = count - 1;
            info.Delta = -1;
        }
    }
    const TPathItem point = *FPath.GetItem(info.Current), first = *FPath.GetItem(0);
    const TPathStyles styles = info.Styles;
    float x = FOrg.X + point.X, y = FOrg.Y + point.Y;
    if (styles.PosStyle == 1) {
        x += float(info.OrgX) - first.X;
        y += float(info.OrgY) - first.Y;
    } else {
        x -= AlignOffset(styles.HAlign, obj.Width());
        y -= AlignOffset(styles.VAlign, obj.Height());
    }
    // Through the writers, so that the object's move events and collision
    // tests run.
    obj.SetXPos(x);
    obj.SetYPos(y);
    if (FEnableRotate)
        obj.SetValue(pnAngle, point.Angle, {}, nullptr);
    TPathObjectInfo& after = FObjs[index];
    after.Current += after.Delta;
    if (after.Current >= 0 && after.Current < FPath.Count())
        return;
    if (FReturn) {
        // Back the other way, from the end point once more.
        after.Delta = -after.Delta;
        after.Current += after.Delta;
    } else {
        // The run starts again at the second point.
        after.Current = 1;
    }
}

void TDGObjPathMover::RideRail(TDGObjBase& obj, const TPathObjectInfo& info)
{
    const bool byX = info.Styles.PathStyle == 1;
    const int32_t k = byX ? FSortX.Find(RoundHalfEven(obj.XPos())) : FSortY.Find(RoundHalfEven(obj.YPos()));
    // Only a point strictly inside the path moves the object.
    if (k <= 0 || k >= FPath.Count() - 1)
        return;
    const TPathItem point = *FPath.GetItem(k), first = *FPath.GetItem(0);
    // A rail lies in scene coordinates: no scroll offset.
    const bool absolute = info.Styles.PosStyle == 0;
    if (byX)
        obj.SetYPos(absolute ? point.Y - AlignOffset(info.Styles.VAlign, obj.Height())
                             : float(info.OrgY) + point.Y - first.Y);
    else
        obj.SetXPos(absolute ? point.X - AlignOffset(info.Styles.HAlign, obj.Width())
                             : float(info.OrgX) + point.X - first.X);
    if (FEnableRotate)
        obj.SetValue(pnAngle, point.Angle, {}, nullptr);
}

}  // namespace kv
