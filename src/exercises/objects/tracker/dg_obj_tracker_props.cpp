// The hot-region picture's properties as scripts read and write them by
// number.
#include "exercises/objects/tracker/dg_obj_tracker.h"

#include "exercises/models/tracker/tracker_model.h"
#include "platform/rounding.h"
#include "scene/handles/object_manager.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "scene/object/value_kind.h"
#include "scene/scene/dg_scene.h"

namespace kv {

// Maps a script's property number onto the tracker model or this object; numbers without a case
// here, such as pnCount, go to TDGObjExercise with their arguments unchanged.
void TDGObjTracker::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    TTrackerModel& m = Tracker();
    const bool on = value != 0;
    switch (number) {
    case pnPosition: {
        const int32_t at = RoundHalfEven(value);
        // One number sets the place along the tracker's direction and the other axis becomes 0: 40
        // gives (40, 0) when horizontal, (0, 40) otherwise.
        m.SetOrigin(m.Horizontal() ? QPointF(at, 0) : QPointF(0, at));
        break;
    }
    case pnData: {
        TDGScene* scene = OwnScene();
        // Without a scene, or when no data is found for the handle, the current buffer stays as it
        // was.
        if (const TDGData* data = scene ? scene->ObjectManager().GetData(RoundHalfEven(value)) : nullptr)
            SetDataBuffer(data->Bytes());
        break;
    }
    case pnSelData:
        m.SetSelText(text);
        if (FParent)
            FParent->SetNeedDrawNow();
        break;
    case pnEnableTracking: m.EnableTracking = on; break;
    case pnSoundPos: SetSoundPos(value); break;
    default: TDGObjExercise::SetValue(number, value, text, obj); break;
    }
}

// The result tells which output was filled: pnSelData fills text and returns vkText at once, the
// other cases here fill value and end at vkNumber, and the default passes on the kind the base
// class reports.
uint8_t TDGObjTracker::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    const TTrackerModel& m = Tracker();
    switch (number) {
    case pnPosition: value = m.Horizontal() ? m.LocalOrigin().x() : m.LocalOrigin().y(); break;
    case pnData: {
        // Every read is a handle of its own, which the script frees.
        TDGScene* scene = OwnScene();
        value = scene ? scene->ObjectManager().AddDataFromBuffer(GetDataBuffer()) : 0;
        break;
    }
    case pnCount: value = m.ItemCount(); break;
    case pnSelData: text = m.SelText(); return vkText;
    case pnEnableTracking: value = m.EnableTracking ? 1 : 0; break;
    default: return TDGObjExercise::GetValue(number, value, text, obj);
    }
    return vkNumber;
}

void TDGObjTracker::OfferKindProps(TDataStringList& list)
{
    TDGObjExercise::OfferKindProps(list);
    // pnShowHighlight, pnColor and pnFrameRegion have no case above, so the base class handles
    // them.
    for (int number : {pnPosition, pnShowHighlight, pnColor, pnData, pnSelData, pnSoundPos, pnEnableTracking,
                       pnFrameRegion, pnCount})
        AddPropertyName(list, number);
}

}  // namespace kv
