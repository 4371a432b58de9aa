/*
 * Tracks one finger as up or down and reports changes through optional handlers. The state is
 * updated before a handler runs, so the handler sees the new one.
 */
#include "scene/touch/touch_item.h"

#include "platform/rounding.h"

namespace kv {
namespace {

bool SamePixel(QPointF a, QPointF b)
{
    return RoundHalfEven(a.x()) == RoundHalfEven(b.x()) && RoundHalfEven(a.y()) == RoundHalfEven(b.y());
}

}  // namespace

void TDGTouchItem::TouchDown(QPointF pt)
{
    if (FTouched)
        return;
    FTouched = true;
    FLocation = pt;
    if (OnItemDown)
        OnItemDown(this);
}

void TDGTouchItem::TouchMove(QPointF pt)
{
    if (!FTouched) {
        // Reported as a press only; OnItemMove is not called for this point.
        TouchDown(pt);
        return;
    }
    FLocation = pt;
    if (OnItemMove)
        OnItemMove(this);
}

void TDGTouchItem::TouchUp(QPointF /*pt*/)
{
    if (!FTouched)
        return;
    FTouched = false;
    if (OnItemUp)
        OnItemUp(this);
    // Comes after the handler, which can still read what the finger acted on.
    Control.Reset();
}

bool TDGTouchItem::HasTouch(const QList<QPointF>& touches) const
{
    for (const QPointF& p : touches) {
        if (SamePixel(p, FLocation))
            return true;
    }
    return false;
}

void TDGTouchItem::Release()
{
    FTouched = false;
    Control.Reset();
}

}  // namespace kv
