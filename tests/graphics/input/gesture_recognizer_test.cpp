/*
 * Drives a gesture recogniser with presses, moves, touches and timer ticks, then reads back taps,
 * swipes, velocity, long presses and double touches. Time comes from a manual clock in the
 * fixture, so limits are tested to the millisecond without waiting. Long presses need the tests to
 * call TimerTick themselves, which the fixture's Tick does. The last test leaves the fixture aside
 * and works on the shared instance, whose state all its callers see.
 */
#include "graphics/input/gesture_recognizer.h"

#include "platform/clock.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

class Gestures : public ::testing::Test {
protected:
    // A press at (100, 100), then a release after ms at (100 + dx, 100 + dy).
    void PressAndRelease(int64_t ms, float dx, float dy)
    {
        g.MouseDown(100, 100, nullptr);
        clock.Advance(ms);
        g.MouseUp(100 + dx, 100 + dy);
    }

    // A press with a long-press event that counts its calls.
    void PressForLongPress()
    {
        g.MouseDown(50, 50, [this](TGestureRecognizer* sender) {
            EXPECT_EQ(sender, &g);
            ++longPresses;
        });
    }

    // Moves the clock 100 ms before each timer call, so at the nth call n * 100 ms have passed
    // since the loop began.
    void Tick(int n)
    {
        for (int i = 0; i < n; ++i) {
            clock.Advance(100);
            g.TimerTick();
        }
    }

    // Declared before g, because members are built in declaration order and g takes the clock in
    // its initialiser.
    TManualClock clock;
    TGestureRecognizer g{clock};
    int longPresses = 0;
};

TEST_F(Gestures, TapAtItsBoundaries)
{
    struct Case {
        int64_t ms;
        float dx, dy;
        bool tapped;
    };
    // A tap takes less than 1000 ms and moves less than 8 on each axis, in either direction: 7.9
    // passes, 8 fails. The cases share one recogniser, so each release must also replace the
    // previous answer.
    const Case cases[] = {
        {999, 7, 7, true},  {999, -7, -7, true}, {1000, 0, 0, false},
        {999, 8, 0, false}, {999, 0, -8, false}, {0, 7.9f, 0, true},
    };
    for (const Case& c : cases) {
        PressAndRelease(c.ms, c.dx, c.dy);
        EXPECT_EQ(g.JustTapped(), c.tapped) << c.ms << " ms, " << c.dx << ", " << c.dy;
    }
}

TEST_F(Gestures, SwipeAtItsBoundaries)
{
    struct Case {
        int64_t ms;
        float dx, dy;
        bool x, y;
    };
    // A swipe takes less than 300 ms and covers more than 88 on its axis. The axes are judged
    // apart, so (200, 200) swipes on both.
    const Case cases[] = {
        {299, 89, 0, true, false},   {299, -89, 0, true, false}, {300, 89, 0, false, false},
        {299, 88, 0, false, false},  {299, 0, 89, false, true},  {299, 0, -88, false, false},
        {100, 200, 200, true, true},
    };
    for (const Case& c : cases) {
        PressAndRelease(c.ms, c.dx, c.dy);
        EXPECT_EQ(g.SwipedX(), c.x) << c.ms << " ms, " << c.dx << ", " << c.dy;
        EXPECT_EQ(g.SwipedY(), c.y) << c.ms << " ms, " << c.dx << ", " << c.dy;
    }
}

TEST_F(Gestures, VelocityAndDistanceOfTheLastMovement)
{
    PressAndRelease(299, 89, -30);
    // Velocity is distance per second: 89 / 0.299 s = 297.66 and -30 / 0.299 s = -100.33.
    EXPECT_NEAR(g.VelocityX(), 297.66, 0.01);
    EXPECT_NEAR(g.VelocityY(), -100.33, 0.01) << "negative upwards";
    EXPECT_EQ(g.Distance(), QSizeF(89, -30));
    EXPECT_EQ(g.DownedPos(), QPointF(100, 100));

    // With no time between press and release there is nothing to divide by, so velocity is 0, yet
    // 100 is far enough to count as a swipe.
    PressAndRelease(0, 100, 0);
    EXPECT_EQ(g.VelocityX(), 0) << "no time passed";
    EXPECT_TRUE(g.SwipedX());
}

TEST_F(Gestures, ReleaseWithoutPressKeepsTheLastSwipe)
{
    PressAndRelease(100, 0, 0);
    ASSERT_TRUE(g.JustTapped());
    PressAndRelease(100, 120, 0);
    // This release has no press before it. Measured from the old press at (100, 100) it would give
    // -100 on both axes and spoil the 1200 per second (120 in 0.1 s) of the real swipe.
    g.MouseUp(0, 0);
    EXPECT_FALSE(g.JustTapped());
    EXPECT_TRUE(g.SwipedX());
    EXPECT_NEAR(g.VelocityX(), 1200, 1e-9);
}

TEST_F(Gestures, TimeGoesOnAcrossMidnight)
{
    // A day's milliseconds run out at 86,400,000; the clock goes straight on.
    clock.Set(86'400'000 - 100);
    // Pressed at 86,399,900 and released at 86,400,100, so 100 in 0.2 s gives 500. A clock
    // restarting at midnight would make the elapsed time negative.
    PressAndRelease(200, 100, 0);
    EXPECT_TRUE(g.SwipedX());
    EXPECT_NEAR(g.VelocityX(), 500, 1e-9);
    PressAndRelease(200, 1, 1);
    EXPECT_TRUE(g.JustTapped());
}

TEST_F(Gestures, LongPressFiresOnceAtTheSixthTick)
{
    PressForLongPress();
    EXPECT_TRUE(g.TimerActive());
    Tick(5);
    EXPECT_EQ(longPresses, 0);
    Tick(1);
    EXPECT_EQ(longPresses, 1);
    EXPECT_FALSE(g.TimerActive());
    // The timer went idle when the event fired, so further ticks without a new press must not call
    // it again.
    Tick(10);
    EXPECT_EQ(longPresses, 1);
}

TEST_F(Gestures, LongPressNeedsThePointerToStayNear)
{
    struct Case {
        float x, y;
        bool fires;
    };
    // From the press at (50, 50) the pointer may stray up to and including 10 on each axis: 60 and
    // 40 still fire, 61 and 39 do not.
    const Case cases[] = {{60, 50, true}, {40, 40, true}, {61, 50, false}, {50, 39, false}};
    for (const Case& c : cases) {
        longPresses = 0;
        // No case releases the pointer, so each new press must replace the one before, including
        // its timer state.
        PressForLongPress();
        g.MouseMove(c.x, c.y);
        Tick(6);
        EXPECT_EQ(longPresses, c.fires ? 1 : 0) << c.x << ", " << c.y;
    }
}

TEST_F(Gestures, LongPressStoppedByDiscardReleaseOrMissingEvent)
{
    PressForLongPress();
    Tick(3);
    // Each way of stopping comes after three of the six ticks; the six that follow would be enough
    // to fire if the press were still counted.
    g.DiscardLongPress();
    Tick(6);
    PressForLongPress();
    Tick(3);
    g.MouseUp(50, 50);
    Tick(6);
    g.MouseDown(50, 50, nullptr);
    EXPECT_FALSE(g.TimerActive());
    Tick(6);
    EXPECT_EQ(longPresses, 0);
    PressForLongPress();
    Tick(6);
    EXPECT_EQ(longPresses, 1) << "a new press starts counting afresh";
}

TEST_F(Gestures, LongPressedAfterMoreThan600Ms)
{
    EXPECT_FALSE(g.LongPressed());
    g.MouseDown(0, 0, nullptr);
    // The limit is strict: 600 ms is not yet a long press, 601 ms is. This query reads the clock
    // and needs neither a handler nor timer ticks.
    clock.Advance(600);
    EXPECT_FALSE(g.LongPressed());
    clock.Advance(1);
    EXPECT_TRUE(g.LongPressed());
    g.ResetMouseDown(5, 5);
    EXPECT_FALSE(g.LongPressed()) << "a restarted drag counts from the restart";
    EXPECT_EQ(g.DownedPos(), QPointF(5, 5));
    g.MouseUp(5, 5);
    // Once the pointer is up, elapsed time no longer matters, however long it grows.
    clock.Advance(1000);
    EXPECT_FALSE(g.LongPressed());
}

TEST_F(Gestures, DoubleTouchWithin500Ms)
{
    struct Case {
        int64_t secondEnds;  // after the first touch began
        bool doubleTouch;
    };
    // The limit runs from the first touch down to the second touch up. For 499 the first touch
    // lasts 50 ms and the second 449 ms. The 500 case runs after a successful pair, so it also
    // shows that the old result does not linger.
    for (const Case& c : {Case{499, true}, Case{500, false}}) {
        g.TouchDown(0, 0);
        clock.Advance(50);
        g.TouchUp(0, 0);
        g.TouchDown(0, 0);
        clock.Advance(c.secondEnds - 50);
        g.TouchUp(0, 0);
        EXPECT_EQ(g.DoubleTouch(), c.doubleTouch) << c.secondEnds;
    }
}

TEST_F(Gestures, DoubleTouchHidesTheTapUntilTheNextTouch)
{
    g.TouchDown(0, 0);
    g.TouchUp(0, 0);
    g.TouchDown(0, 0);
    // Mouse events arrive inside the second touch and make a valid tap of 10 ms without movement.
    // DoubleTouch must win while it holds.
    PressAndRelease(10, 0, 0);
    g.TouchUp(0, 0);
    ASSERT_TRUE(g.DoubleTouch());
    EXPECT_FALSE(g.JustTapped());
    g.TouchDown(0, 0);
    EXPECT_FALSE(g.DoubleTouch());
    // The tap was only hidden, not erased: it shows again as soon as a new touch ends the double
    // touch.
    EXPECT_TRUE(g.JustTapped());
}

TEST_F(Gestures, DoubleTouchRecoversFromLostReleases)
{
    // The clock stands still throughout, so the time limit cannot be what rejects the three
    // presses.
    for (int i = 0; i < 3; ++i)
        g.TouchDown(0, 0);  // releases the platform never delivered
    g.TouchUp(0, 0);
    EXPECT_FALSE(g.DoubleTouch()) << "three presses are no pair";
    g.TouchDown(0, 0);
    g.TouchUp(0, 0);
    g.TouchDown(0, 0);
    g.TouchUp(0, 0);
    EXPECT_TRUE(g.DoubleTouch()) << "the counter is back at rest";
}

// Two controls that each reach the program's recogniser, as the viewer and
// the document view do: what one feeds, the other sees.
TEST(SharedGestureRecognizer, EveryUserFeedsTheOneInstance)
{
    TGestureRecognizer& viewer = GestureRecognizer();
    TGestureRecognizer& documentView = GestureRecognizer();
    ASSERT_EQ(&viewer, &documentView);

    int longPresses = 0;
    viewer.MouseDown(40, 30, [&](TGestureRecognizer* sender) {
        EXPECT_EQ(sender, &GestureRecognizer());
        ++longPresses;
    });
    EXPECT_EQ(documentView.DownedPos(), QPointF(40, 30));
    EXPECT_TRUE(documentView.TimerActive()) << "the press with a long-press handler runs the one timer";
    documentView.MouseDown(5, 6, nullptr);  // a new press replaces the first: one press at a time
    EXPECT_FALSE(viewer.TimerActive());
    // Six ticks would fire the first handler if it were still pending. It captures a local by
    // reference, so on this shared object it must not stay armed beyond the test.
    for (int i = 0; i < 6; ++i)
        viewer.TimerTick();
    EXPECT_EQ(longPresses, 0);
    // Measured from the second press at (5, 6), not the first at (40, 30): 500 - 5 = 495.
    documentView.MouseUp(500, 6);
    EXPECT_FALSE(viewer.JustTapped());
    EXPECT_EQ(viewer.Distance(), QSizeF(495, 0));
}

}  // namespace
}  // namespace kv
