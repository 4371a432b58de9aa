#pragma once

#include "scene/object/object_ref.h"

#include <QList>
#include <QPointF>
#include <functional>

namespace kv {

class TDGTouchItem;

using TTouchItemEvent = std::function<void(TDGTouchItem* sender)>;

// One finger that the viewer tracks: whether it is down, where it was last
// seen (viewer coordinates) and what it acts on.
class TDGTouchItem {
public:
    TDGTouchItem() = default;
    explicit TDGTouchItem(bool firstFinger) : FFirstFinger(firstFinger) {}

    // Nothing when already down.
    void TouchDown(QPointF pt);
    // A finger that is not down is pressed here.
    void TouchMove(QPointF pt);
    // Nothing when not down; the location stays the last one seen.
    void TouchUp(QPointF pt);
    // Some point lies on the location, both taken to whole pixels.
    bool HasTouch(const QList<QPointF>& touches) const;
    // Up, with nothing it acts on, and no event.
    void Release();

    bool FirstFinger() const { return FFirstFinger; }
    bool Touched() const { return FTouched; }
    QPointF Location() const { return FLocation; }
    // Kept by the user of the events; cleared when the finger lifts.
    TDGObjRef Control;

    TTouchItemEvent OnItemDown;
    TTouchItemEvent OnItemMove;
    TTouchItemEvent OnItemUp;

private:
    bool FFirstFinger = false;
    bool FTouched = false;
    QPointF FLocation;
};

}  // namespace kv
