#pragma once

#include "platform/clock.h"

#include <QPointF>
#include <QSizeF>
#include <QTimer>
#include <cstdint>
#include <functional>

namespace kv {

// Turns the press, move and release of the mouse or of one finger into a tap,
// a long press, a fast swipe along either axis with its velocity, and a double
// touch. Controls feed it their own events and read the results at release.
// Times come from a TClock, so they only go forward and tests can drive them.
class TGestureRecognizer {
public:
    using TNotifyEvent = std::function<void(TGestureRecognizer* sender)>;

    explicit TGestureRecognizer(const TClock& clock = TClock::System());

    // Starts a press; the long-press timer runs only when an event is given.
    void MouseDown(float x, float y, TNotifyEvent longPressed);
    // Moving more than 10 pixels from the press point ends the long press.
    void MouseMove(float x, float y);
    void MouseUp(float x, float y);
    // Restarts the press time and point (a control restarting a drag).
    void ResetMouseDown(float x, float y);
    // A press is in progress and has lasted more than 600 ms.
    bool LongPressed() const;
    // No long-press event follows this press.
    void DiscardLongPress();

    // Two touches that end within 500 ms of the first one's start make a
    // double touch.
    void TouchDown(float x, float y);
    void TouchUp(float x, float y);

    bool JustTapped() const { return FTapped == 1 && !FDoubleTouch; }
    bool SwipedX() const { return FFastX; }
    bool SwipedY() const { return FFastY; }
    double VelocityX() const { return FVelocityX; }
    double VelocityY() const { return FVelocityY; }
    QSizeF Distance() const;
    bool DoubleTouch() const { return FDoubleTouch; }
    QPointF DownedPos() const { return downPoint; }

    // Set anew by every press.
    TNotifyEvent OnLongPressed;

    // The 100 ms timer's tick: the sixth tick of a press fires the long press.
    // Public so that tests tick it without waiting; does nothing while the
    // timer is stopped, as a stopped timer does not tick.
    void TimerTick();
    bool TimerActive() const { return Timer.isActive(); }

private:
    const TClock& FClock;
    bool FPressing = false;
    QTimer Timer;
    int FTicks = 0;
    int64_t downTime = 0;
    int64_t upTime = 0;
    QPointF downPoint;
    QPointF upPoint;
    int32_t FTapped = -1;  // -1 while pressed, 1 after a tap, 0 after anything else
    bool FFastX = false;
    bool FFastY = false;
    double FVelocityX = 0;
    double FVelocityY = 0;
    int64_t FTouchTime = 0;
    int32_t FTouchCount = 0;
    bool FDoubleTouch = false;
};

// The one recogniser of the whole program, on the system clock. The viewer,
// the document view and the exercise controls all feed it, so only one press
// is tracked at a time. Made on its first use, which must come after the Qt
// application exists (its timer needs the event loop), and freed when the
// program ends.
TGestureRecognizer& GestureRecognizer();

}  // namespace kv
