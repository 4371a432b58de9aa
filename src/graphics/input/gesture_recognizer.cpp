/*
 * Classifies a pointer's press and release as a tap, a fast swipe or a long press, and pairs of
 * touches as a double touch. MouseDown records the start and resets the results, and MouseUp
 * computes them from the elapsed time and distance. A long press is tracked in two ways: the timer
 * calls the handler, while LongPressed() compares the clock alone.
 */
#include "graphics/input/gesture_recognizer.h"

#include <cmath>
#include <utility>

namespace kv {

namespace {

constexpr int TimerInterval = 100;
constexpr int LongPressTicks = 6;
constexpr int64_t LongPressMs = LongPressTicks * TimerInterval;
constexpr double LongPressSlack = 10;  // pixels the pointer may wander during a long press
constexpr int64_t TapMs = 1000;
constexpr double TapSlack = 8;
constexpr int64_t SwipeMs = 300;
constexpr double SwipeDistance = 88;
constexpr int64_t DoubleTouchMs = 500;

}  // namespace

TGestureRecognizer& GestureRecognizer()
{
    static TGestureRecognizer shared;
    return shared;
}

TGestureRecognizer::TGestureRecognizer(const TClock& clock) : FClock(clock)
{
    Timer.setInterval(TimerInterval);
    QObject::connect(&Timer, &QTimer::timeout, &Timer, [this] { TimerTick(); });
}

void TGestureRecognizer::MouseDown(float x, float y, TNotifyEvent longPressed)
{
    FPressing = true;
    downTime = FClock.NowMs();
    downPoint = QPointF(x, y);
    // −1 stands until the release decides between 1, a tap, and 0, none.
    FTapped = -1;
    FFastX = FFastY = false;
    FVelocityX = FVelocityY = 0;
    OnLongPressed = std::move(longPressed);
    FTicks = 0;
    if (OnLongPressed)
        Timer.start();
    else
        Timer.stop();
}

void TGestureRecognizer::TimerTick()
{
    if (!Timer.isActive())
        return;
    if (++FTicks < LongPressTicks)
        return;
    // Stopped before the handler runs, so one press notifies at most once even if the handler
    // processes events.
    Timer.stop();
    if (OnLongPressed)
        OnLongPressed(this);
}

void TGestureRecognizer::MouseMove(float x, float y)
{
    // Wandering too far cancels the notification for the rest of this press; moving back does not
    // restart the timer.
    if (std::fabs(x - downPoint.x()) > LongPressSlack || std::fabs(y - downPoint.y()) > LongPressSlack)
        Timer.stop();
}

void TGestureRecognizer::MouseUp(float x, float y)
{
    Timer.stop();
    if (!FPressing) {
        FTapped = 0;
        return;
    }
    FPressing = false;
    upTime = FClock.NowMs();
    upPoint = QPointF(x, y);

    const int64_t d = upTime - downTime;
    const double dx = upPoint.x() - downPoint.x(), dy = upPoint.y() - downPoint.y();
    FTapped = d < TapMs && std::fabs(dx) < TapSlack && std::fabs(dy) < TapSlack ? 1 : 0;
    // A move of 100 pixels in 200 ms is fast (200 < 300, 100 > 88) and has a velocity of 500
    // pixels per second.
    FFastX = d < SwipeMs && std::fabs(dx) > SwipeDistance;
    FFastY = d < SwipeMs && std::fabs(dy) > SwipeDistance;
    const double s = double(d) / 1000;
    // A release within the same millisecond gives 0 instead of dividing by zero.
    FVelocityX = s > 0 ? dx / s : 0;
    FVelocityY = s > 0 ? dy / s : 0;
}

void TGestureRecognizer::ResetMouseDown(float x, float y)
{
    // Only the start time and point move; the timer and its tick count run on.
    downTime = FClock.NowMs();
    downPoint = QPointF(x, y);
}

bool TGestureRecognizer::LongPressed() const
{
    return FPressing && FClock.NowMs() - downTime > LongPressMs;
}

void TGestureRecognizer::DiscardLongPress()
{
    Timer.stop();
}

QSizeF TGestureRecognizer::Distance() const
{
    return QSizeF(upPoint.x() - downPoint.x(), upPoint.y() - downPoint.y());
}

void TGestureRecognizer::TouchDown(float, float)
{
    FDoubleTouch = false;
    if (FTouchCount == 0)
        FTouchTime = FClock.NowMs();
    ++FTouchCount;
}

void TGestureRecognizer::TouchUp(float, float)
{
    // A pair is judged at the release that ends it. More presses than
    // releases (a release lost to the platform) must not leave the count
    // where no pair can end, so any count from two on starts over.
    if (FTouchCount < 2)
        return;
    // Time runs from the first press to this release: 450 ms makes a double touch, 500 does not.
    FDoubleTouch = FTouchCount == 2 && FClock.NowMs() - FTouchTime < DoubleTouchMs;
    FTouchCount = 0;
}

}  // namespace kv
