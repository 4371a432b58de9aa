// The hot-region picture in play: showing and hiding, the pointer over its
// regions, the wheel, scrolling.
#include "exercises/objects/tracker/dg_obj_tracker.h"

#include "exercises/models/tracker/tracker_model.h"
#include "graphics/text/number_text.h"
#include "platform/rounding.h"
#include "scene/object/macro_list.h"
#include "scene/object/mouse_gesture_info.h"
#include "scene/object/scene_services.h"
#include "script/interpreter/event_variables.h"

namespace kv {

namespace {
constexpr int32_t WheelStep = 12;
}  // namespace

void TDGObjTracker::ChangeVisible(bool value)
{
    if (value == FEnabled)
        return;
    TDGObjExercise::ChangeVisible(value);
    if (!FParent || FParent->Designing())
        return;
    if (!value) {
        ReleaseImages();
        return;
    }
    AfterResize();
    TTrackerModel& m = Tracker();
    if (!m.Dib() && !FContent.isEmpty())
        m.ReloadImagesFrom(FContent);
    RefreshContent();
}

// --- the pointer ---

TTrackerItem* TDGObjTracker::RegionAt(float x, float y) const
{
    const TTrackerModel& m = Tracker();
    if (!m.EnableTracking || m.ItemCount() == 0)
        return nullptr;
    const QPointF p = AbsolutePoint(x, y) + QPointF(m.LocalOrigin());
    return m.FindItemAt(float(p.x()), float(p.y()));
}

bool TDGObjTracker::MouseDown(float x, float y)
{
    const bool handled = TDGObjExercise::MouseDown(x, y);
    TTrackerModel& m = Tracker();
    if (FIgnoreClick || !m.Dib() || !PtInObject(x, y))
        return handled;
    TTrackerItem* region = RegionAt(x, y);
    m.SetMouseDownItem(region);
    m.SetSelItem(region);
    if (FParent)
        FParent->SetCaptureMouseObj(this);
    return true;
}

bool TDGObjTracker::MouseMove(float x, float y)
{
    TDGObjExercise::MouseMove(x, y);
    TTrackerModel& m = Tracker();
    if (Swiping() || FLeftDown || !m.EnableTracking)
        return false;
    if (!PtInObject(x, y)) {
        m.SetSelItem(nullptr);
        return false;
    }
    if (!m.Dib() || m.ItemCount() == 0)
        return false;
    TTrackerItem* region = RegionAt(x, y);
    m.SetSelItem(region);
    return region != nullptr;
}

bool TDGObjTracker::MouseUp(float x, float y, TMouseGestureInfo& gesture)
{
    TTrackerModel& m = Tracker();
    const bool pictured = m.Dib() != nullptr;
    if (!pictured || !PtInObject(x, y)) {
        // Without a picture, content that comes later is tracked from the
        // next move on. Either way the pointer the press held is let go: a
        // finger's release is not followed by the scene's own.
        if (pictured)
            m.SetSelItem(nullptr);
        FLeftDown = false;
        if (FParent && FParent->CaptureMouseObj() == this)
            FParent->SetCaptureMouseObj(nullptr);
        return false;
    }
    TTrackerItem* pressed = m.MouseDownItem();
    m.SetMouseDownItem(nullptr);
    if (!m.EnableTracking || m.ItemCount() == 0 || !pressed) {
        m.SetSelItem(nullptr);
        TDGObjExercise::MouseUp(x, y, gesture);
        return false;
    }
    // The region stays highlighted after it ran.
    const bool ran = RegionAt(x, y) == pressed && Activate(*pressed);
    TDGObjExercise::MouseUp(x, y, gesture);
    return ran;
}

bool TDGObjTracker::Activate(TTrackerItem& region)
{
    // Copied: the script may load other content, which frees the region.
    const QString name = region.Text();
    const QRect rect = region.Region;
    bool ran = false;
    if (TMacroList* script = Macro(msUser); script && FParent) {
        TSceneEventValues& e = FParent->EventValues();
        e.String = name;
        e.Value1 = StrValueToInt(name);
        e.Value2 = 0;
        // $DataText is the region's name, $DataID its number.
        script->Execute(this, msData);
        ran = true;
    }
    if (OnHottrack)
        OnHottrack(*this, rect, name);
    return ran;
}

bool TDGObjTracker::MouseWheel(int32_t delta, float x, float y)
{
    if (!PtInObject(x, y))
        return false;
    Tracker().ChangeOrigin(delta <= 0 ? WheelStep : -WheelStep);
    return true;
}

void TDGObjTracker::VScroll(float dy)
{
    Tracker().ChangeOrigin(RoundHalfEven(dy));
}

void TDGObjTracker::HScroll(float dx)
{
    Tracker().ChangeOrigin(RoundHalfEven(dx));
}

}  // namespace kv
