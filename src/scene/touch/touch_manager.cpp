/*
 * Spreads each touch event over the finger trackers by list position. A changed finger count first
 * lifts the pressed trackers, then the action is applied to the fingers listed. An up action ends
 * with every tracker lifted and the count at 0.
 */
#include "scene/touch/touch_manager.h"

#include <algorithm>

namespace kv {

TDGToucManager::TDGToucManager() : FTouches{TDGTouchItem(true), {}, {}, {}, {}} {}

void TDGToucManager::SetOnItemDown(const TTouchItemEvent& handler)
{
    for (TDGTouchItem& t : FTouches)
        t.OnItemDown = handler;
}

void TDGToucManager::SetOnItemMove(const TTouchItemEvent& handler)
{
    for (TDGTouchItem& t : FTouches)
        t.OnItemMove = handler;
}

void TDGToucManager::SetOnItemUp(const TTouchItemEvent& handler)
{
    for (TDGTouchItem& t : FTouches)
        t.OnItemUp = handler;
}

void TDGToucManager::LiftAll()
{
    // A tracker that is not down ignores this, so its handler gets no second up event.
    for (TDGTouchItem& t : FTouches)
        t.TouchUp(t.Location());
}

void TDGToucManager::TouchEvent(const QList<QPointF>& touches, int action)
{
    // A change in the number of fingers ends every finger's touch.
    if (touches.size() != FTouchCount)
        LiftAll();
    FTouchCount = int32_t(std::min<qsizetype>(touches.size(), MaxTouches));
    // When a second finger joins during taMove, the lift above comes first, then TouchMove presses
    // both again.
    for (int i = 0; i < FTouchCount; ++i) {
        TDGTouchItem& t = FTouches[size_t(i)];
        const QPointF p = touches[i];
        switch (action) {
        case taUp: t.TouchUp(p); break;
        case taDown: t.TouchDown(p); break;
        case taMove: t.TouchMove(p); break;
        default: break;
        }
    }
    if (action == taUp) {
        LiftAll();
        FTouchCount = 0;
    }
}

void TDGToucManager::DisableTouches()
{
    for (TDGTouchItem& t : FTouches)
        t.Release();
    FTouchCount = 0;
}

}  // namespace kv
