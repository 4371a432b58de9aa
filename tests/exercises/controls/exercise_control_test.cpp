/*
 * Checks how a scrolling control turns presses, drags, releases and timer ticks into taps, pans,
 * swipes, bounces and long presses. Simulated mouse events go into the control, which passes the
 * movement on to a fake model that writes it down. Time comes from a manual clock read by the
 * gesture recognizer, so a gesture lasts no time unless the test advances the clock between press
 * and release. Swipe and long-press ticks are called by hand, so they can be counted without
 * waiting.
 */
#include "exercises/controls/base/exercise_control.h"

#include "exercises/models/base/exercise_model.h"
#include "graphics/input/gesture_recognizer.h"
#include "platform/clock.h"

#include <QScrollBar>
#include <QTest>
#include <algorithm>

#include <gtest/gtest.h>

namespace kv {
namespace {

// A model of content larger than its region along one axis that writes
// down every origin asked of it, as the change asked for ("+10.0").
class TScrollModel : public TExerciseModel {
public:
    TScrollModel(int32_t content, bool horizontal)
        : TExerciseModel(QRectF(0, 0, 10, 10)), FContent(content), FHorizontal(horizontal)
    {
    }

    QStringList Requests;

    // The request is written down before clamping, so a test sees what the control asked for even
    // where the origin can't go that far.
    void SetOrigin(QPointF value) override
    {
        const double asked = FHorizontal ? value.x() - FOrigin.x() : value.y() - FOrigin.y();
        Requests << QString::number(asked, 'f', 1);
        // The lower bound of 0 keeps std::clamp valid when the content is smaller than the region:
        // content 50 in a height of 100 gives 0, not -50.
        const double range = std::max(0.0, FContent - (FHorizontal ? FRegion.width() : FRegion.height()));
        const double to = std::clamp(FHorizontal ? value.x() : value.y(), 0.0, range);
        FOrigin = FHorizontal ? QPointF(to, 0) : QPointF(0, to);
        DoOriginChanged();
    }
    void UpdateScrollbar() override
    {
        if (!OnScrollbarUpdate)
            return;
        const int32_t view = int32_t(FHorizontal ? FRegion.width() : FRegion.height());
        // The range goes out unclamped, so content that fits yields a negative one, 50 - 100 =
        // -50, along with a false flag.
        OnScrollbarUpdate(*this, FContent - view, 0, FContent > view);
    }
    int32_t GetExerciseHeight() const override { return FHorizontal ? 100 : FContent; }
    int32_t GetExerciseWidth() const override { return FHorizontal ? FContent : 200; }

private:
    int32_t FContent;
    bool FHorizontal;
};

class TTestControl : public TExerciseControl {
public:
    TTestControl(int32_t content, bool horizontal)
        : TExerciseControl(std::make_unique<TScrollModel>(content, horizontal), nullptr)
    {
        FVerticalScroll = !horizontal;
        SetGestures(Gestures);
        resize(200, 100);
        show();
        OnMouseClicked = [this](QObject*, float x, float y, TShiftState) {
            Clicks << QStringLiteral("%1,%2").arg(x).arg(y);
        };
    }
    TScrollModel& Scroll() { return static_cast<TScrollModel&>(Model()); }

    // Gestures is built with a reference to Clock, so Clock must stay declared before it.
    TManualClock Clock;
    TGestureRecognizer Gestures{Clock};
    QStringList Clicks;
};

void Press(QWidget& w, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(&w, button, {}, at);
}
void Drag(QWidget& w, QPoint to)
{
    QTest::mouseMove(&w, to);
}
void Release(QWidget& w, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(&w, button, {}, at);
}

TEST(ExerciseControl, ATapIsQuickAndShort)
{
    struct TCase {
        const char* name;
        int64_t ms;
        int dx;
        bool tapped;
    };
    // The cases sit on both sides of each limit: 999 ms with 7 pixels still taps, while 1000 ms or
    // 8 pixels alone is enough to refuse it.
    const TCase cases[] = {
        {"at once", 0, 0, true},
        {"just under a second, 7 pixels", 999, 7, true},
        {"a second", 1000, 0, false},
        {"8 pixels", 10, 8, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTestControl control(100, false);
        Press(control, QPoint(20, 20));
        control.Clock.Advance(c.ms);
        // No move is sent in between, so the distance has to be taken from the release point
        // itself.
        Release(control, QPoint(20 + c.dx, 20));
        EXPECT_EQ(control.Clicks.size(), c.tapped ? 1 : 0);
    }
    TTestControl right(100, false);
    Press(right, QPoint(20, 20), Qt::RightButton);
    Release(right, QPoint(20, 20), Qt::RightButton);
    EXPECT_TRUE(right.Clicks.isEmpty()) << "the right button clicks nothing";

    TTestControl twice(100, false);
    // As a window sends it: a click, then the second press marked as a
    // double click, then its release.
    QTest::mouseClick(&twice, Qt::LeftButton, {}, QPoint(30, 30));
    QTest::mouseDClick(&twice, Qt::LeftButton, {}, QPoint(30, 30));
    QTest::mouseRelease(&twice, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(twice.Clicks, QStringList(u"30,30"_qs)) << "the second click of a double click is none";
}

TEST(ExerciseControl, PanningMovesTheContentAndCancelsTheTap)
{
    TTestControl control(300, false);
    EXPECT_EQ(control.ScrollRange(), 200);
    EXPECT_TRUE(control.Scrollbar().isVisible());
    Press(control, QPoint(50, 80));
    // Two moves of 30 units add up to an origin of 80 - 20 = 60, inside the range of 300 - 100 =
    // 200.
    Drag(control, QPoint(50, 50));
    Drag(control, QPoint(50, 20));
    EXPECT_EQ(control.Model().Origin(), QPointF(0, 60));
    control.Clock.Advance(400);
    Release(control, QPoint(50, 20));
    EXPECT_TRUE(control.Clicks.isEmpty());
    EXPECT_FALSE(control.Swiping()) << "too slow for a swipe";
    EXPECT_EQ(control.BouncingPos(), QPoint());

    TTestControl fixed(50, false);
    EXPECT_EQ(fixed.ScrollRange(), -50);
    EXPECT_FALSE(fixed.Scrollbar().isVisible());
    Press(fixed, QPoint(50, 80));
    Drag(fixed, QPoint(50, 20));
    Release(fixed, QPoint(50, 20));
    EXPECT_TRUE(fixed.Scroll().Requests.isEmpty()) << "content that fits does not pan";
    EXPECT_EQ(fixed.BouncingPos(), QPoint()) << "nor bounce";
}

TEST(ExerciseControl, DraggingPastTheTopSpringsBack)
{
    TTestControl control(300, false);
    Press(control, QPoint(50, 10));
    Drag(control, QPoint(50, 60));
    // The pull shows at a fifth of its length: 110 - 10 = 100 units shift the content by 20, while
    // the model's origin stays at its lower end.
    Drag(control, QPoint(50, 110));
    EXPECT_EQ(control.Model().Origin(), QPointF(0, 0));
    EXPECT_EQ(control.BouncingPos(), QPoint(0, 20)) << "100 units past the top";
    control.Clock.Advance(500);
    Release(control, QPoint(50, 110));
    EXPECT_TRUE(control.Bouncing());
    QList<int> offsets;
    // The limit of 10 ends the loop even if the timer never stops. Each step takes off 4, so 20
    // needs five steps, and the timer must stop with the one that reaches 0.
    while (control.SwipeTimerActive() && offsets.size() < 10) {
        control.SwipeStep();
        offsets << control.BouncingPos().y();
    }
    EXPECT_EQ(offsets, QList<int>({16, 12, 8, 4, 0}));
    EXPECT_FALSE(control.Bouncing());

    TTestControl far(300, false);
    Press(far, QPoint(50, 0));
    // A fifth of 450 would be 90, so the last move runs into the cap.
    for (int y = 50; y <= 450; y += 50)
        Drag(far, QPoint(50, y));
    EXPECT_EQ(far.BouncingPos(), QPoint(0, 80)) << "at most 80";
}

TEST(ExerciseControl, ASwipeSlowsDownTickByTick)
{
    TTestControl control(2000, true);
    // Starting near the middle of the range of 2000 - 200 = 1800 lets the swipe run out unclamped,
    // as its steps of 10, 9.8 and so on add up to about 255 units. This call is written down as
    // well, hence the clear.
    control.Scroll().SetOrigin(QPointF(1000, 0));
    control.Scroll().Requests.clear();
    QList<double> flung;
    control.OnSwiping = [&](TExerciseControl&, float, float, bool swipeX, float velocityX, bool swipeY, float) {
        EXPECT_TRUE(swipeX);
        EXPECT_FALSE(swipeY);
        flung << velocityX;
    };
    Press(control, QPoint(40, 50));
    control.Clock.Advance(100);
    // 100 units in 100 ms make 1000 units a second. The pointer goes right, so the origin goes
    // down and the requests are negative.
    Release(control, QPoint(140, 50));
    EXPECT_EQ(flung, QList<double>({1000.0}));
    ASSERT_TRUE(control.Swiping());
    EXPECT_TRUE(control.Clicks.isEmpty());
    for (int i = 0; i < 3; ++i)
        control.SwipeStep();
    EXPECT_EQ(control.Scroll().Requests, QStringList({u"-10.0"_qs, u"-9.8"_qs, u"-9.6"_qs}));
    int ticks = 3;
    while (control.Swiping() && ticks < 100) {
        control.SwipeStep();
        ++ticks;
    }
    EXPECT_NEAR(ticks, 50, 1) << "stopped once 10 units had run down by 0.2 a tick";
    EXPECT_FALSE(control.SwipeTimerActive());

    Press(control, QPoint(40, 50));
    control.Clock.Advance(100);
    Release(control, QPoint(140, 50));
    ASSERT_TRUE(control.Swiping());
    Press(control, QPoint(40, 50));
    EXPECT_FALSE(control.Swiping()) << "a new press stops the swipe";
}

TEST(ExerciseControl, ALongPressEndsThePressOnlyWithAHandler)
{
    TTestControl control(300, false);
    int longPresses = 0;
    Press(control, QPoint(20, 20));
    // 700 ms is enough for a long press yet under the second that rules out a tap, so the same
    // timing can end either way.
    control.Clock.Advance(700);
    for (int i = 0; i < 6; ++i)
        control.Gestures.TimerTick();
    Release(control, QPoint(20, 20));
    EXPECT_EQ(control.Clicks.size(), 1) << "without a handler the release is still a tap";

    control.Clicks.clear();
    control.OnLongPressed = [&](TExerciseControl&) { ++longPresses; };
    Press(control, QPoint(20, 20));
    control.Clock.Advance(700);
    for (int i = 0; i < 6; ++i)
        control.Gestures.TimerTick();
    EXPECT_EQ(longPresses, 1);
    Drag(control, QPoint(20, 60));
    // The release is back at the press point within the time of a tap, so the empty list shows
    // that the long press used up the gesture.
    Release(control, QPoint(20, 20));
    EXPECT_TRUE(control.Clicks.isEmpty());
    EXPECT_EQ(control.Model().Origin(), QPointF(0, 0)) << "no pan after it";
}

TEST(ExerciseControl, TheScrollBarFollowsTheModel)
{
    TTestControl control(300, false);
    // Sizes are held between 8 and 32: 4 is raised and 50 is cut.
    control.SetScrollbarSize(4);
    EXPECT_EQ(control.ScrollbarSize(), 8);
    EXPECT_EQ(control.Scrollbar().width(), 8);
    control.SetScrollbarSize(50);
    EXPECT_EQ(control.ScrollbarSize(), 32);
    EXPECT_EQ(control.Scrollbar().geometry(), QRect(200 - 32, 0, 32, 100));
    EXPECT_EQ(control.Scrollbar().maximum(), 200);
    control.Scrollbar().setValue(70);
    EXPECT_EQ(control.Model().Origin(), QPointF(0, 0)) << "the base control moves no origin for the bar";
    // The new height makes the range 300 - 400 = -100, while the bar's own maximum stops at 0.
    control.resize(200, 400);
    EXPECT_EQ(control.ScrollRange(), -100);
    EXPECT_FALSE(control.Scrollbar().isVisible());
    EXPECT_EQ(control.Scrollbar().maximum(), 0);
}

}  // namespace
}  // namespace kv
