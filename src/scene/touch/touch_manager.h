#pragma once

#include "scene/touch/touch_item.h"

#include <array>
#include <cstdint>

namespace kv {

// The platform's touch action of a whole event.
enum TTouchAction : int { taUp = 1, taDown = 2, taMove = 3 };

// Turns the platform's touch events, each the list of the fingers on the
// screen, into down, move and up events of five trackers, one a finger.
// Fingers are matched to trackers by their place in the list, not by an
// identity: when the number of fingers changes every tracker is lifted, and
// the fingers still down are pressed again where they are.
class TDGToucManager {
public:
    static constexpr int MaxTouches = 5;

    TDGToucManager();

    // The handlers of every tracker.
    void SetOnItemDown(const TTouchItemEvent& handler);
    void SetOnItemMove(const TTouchItemEvent& handler);
    void SetOnItemUp(const TTouchItemEvent& handler);

    // The positions of the event's touch points (QEventPoint::position, the
    // viewer's coordinates), in the platform's order; only the first five are
    // tracked. Actions other than up, down and move move no tracker.
    void TouchEvent(const QList<QPointF>& touches, int action);
    // Lifts every tracker without an event (multi-touch switched off).
    void DisableTouches();

    // In their fixed order; the first is the first finger's.
    TDGTouchItem& Touch(int index) { return FTouches[size_t(index)]; }
    int32_t TouchCount() const { return FTouchCount; }

private:
    void LiftAll();

    std::array<TDGTouchItem, MaxTouches> FTouches;
    int32_t FTouchCount = 0;
};

}  // namespace kv
