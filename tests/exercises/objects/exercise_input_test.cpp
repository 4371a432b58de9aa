// The pointer on exercise objects: taps through a turn and a shear, drags
// that pan, flicks that swipe on and slow down, and the linked scroll bar.
#include "exercise_scene.h"

#include "exercises/models/base/exercise_model.h"
#include "exercises/models/checker/exercise_checker_model.h"
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"

#include <cmath>
#include <numbers>

namespace kv::test {
namespace {

// Where a point of a turned and sheared object lands in the scene, worked
// out by hand: the shear about the middle line first, then the turn about
// the middle (the object is 200 × 80 at (20, 10)).
QPointF SceneOf(QPointF p, double angle, double skew, bool vertical)
{
    const double w = 200, h = 80, t = std::tan(skew * std::numbers::pi / 180);
    QPointF q = p;
    if (vertical)
        q.ry() += t * (p.x() - w / 2);
    else
        q.rx() += t * (p.y() - h / 2);
    const double a = angle * std::numbers::pi / 180, dx = q.x() - w / 2, dy = q.y() - h / 2;
    return QPointF(20 + w / 2 + dx * std::cos(a) - dy * std::sin(a),
                   10 + h / 2 + dx * std::sin(a) + dy * std::cos(a));
}

TEST(ExerciseInput, ATapReachesTheBoxUnderItThroughTurnAndShear)
{
    const struct {
        const char* Name;
        float Angle;
        bool Skew;
        uint8_t Orient;
        float Distance;
    } cases[] = {
        {"upright", 0, false, 0, 0},
        {"turned a quarter", 90, false, 0, 0},
        {"turned half way", 180, false, 0, 0},
        {"turned 30 degrees", 30, false, 0, 0},
        {"sheared sideways", 0, true, 0, 30},
        {"sheared upwards", 0, true, 1, -20},
        {"turned and sheared", 45, true, 0, 25},
        {"a shear switched off counts none", 60, false, 0, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TExerciseRow h;
        h.Load([&](TDGScene& scene) {
            auto& ex = h.Place<TDGObjChecker>(scene, QStringLiteral("Ex"));
            ex.SetPosition(20, 10);
            ex.SetSize(200, 80);
            ex.SetDataText(CheckerData(2));
            ex.SetAngle(c.Angle);
            ex.SetSkewDistance(c.Distance);
            ex.SetSkewOrientation(c.Orient);
            ex.SetSkew(c.Skew);
        });
        h.Play();
        auto& ex = *h.Obj<TDGObjChecker>(QStringLiteral("Ex"));
        const QRectF box = ex.Checker().GetItem(1)->ButtonRng;
        const QPointF at = SceneOf(box.center(), c.Angle, c.Skew ? c.Distance : 0, c.Orient != 0);
        EXPECT_TRUE(ex.PtInObject(float(at.x()), float(at.y())));
        TExerciseScene::Tap(ex, at);
        EXPECT_EQ(ex.Checker().GetItem(0)->Status, 0);
        EXPECT_NE(ex.Checker().GetItem(1)->Status, 0);
        // Just outside a corner of the object is outside, whatever the turn.
        const QPointF out = SceneOf(QPointF(-1, -1), c.Angle, c.Skew ? c.Distance : 0, c.Orient != 0);
        EXPECT_FALSE(ex.PtInObject(float(out.x()), float(out.y())));
    }
}

TEST(ExerciseInput, AFlickSwipesOnWithTheTicksEachStepTwoTenthsShorter)
{
    TExerciseRow h;
    h.Load([&](TDGScene& scene) {
        auto& ex = h.Place<TDGObjChecker>(scene, QStringLiteral("Ex"));
        ex.SetPosition(20, 10);
        ex.SetSize(200, 80);
        ex.SetDataText(CheckerData(40));
    });
    h.Play();
    auto& ex = *h.Obj<TDGObjChecker>(QStringLiteral("Ex"));
    ASSERT_GT(ex.MaxScrolling(), 100);
    TMouseGestureInfo flick;
    flick.SwipingY = true;
    flick.VelocityY = -450;
    ASSERT_TRUE(ex.MouseDown(100, 50));
    ASSERT_TRUE(ex.MouseUp(100, 50, flick));
    ASSERT_TRUE(ex.Swiping());
    // 4.5, 4.3, 4.1 ... units a tick: 22 steps go on, the 23rd ends it.
    double expected = 0;
    for (int tick = 1; tick <= 23; ++tick) {
        EXPECT_TRUE(ex.Swiping()) << tick;
        h.Frames(1);
        expected += 4.5 - 0.2 * (tick - 1);
        EXPECT_NEAR(ex.Model().Origin().y(), expected, 0.5) << tick;
    }
    EXPECT_FALSE(ex.Swiping());
    h.Frames(2);
    EXPECT_NEAR(ex.Model().Origin().y(), expected, 0.5);
    // A press stops a swipe at once.
    flick.VelocityY = 450;
    ex.MouseDown(100, 50);
    ex.MouseUp(100, 50, flick);
    h.Frames(1);
    ex.MouseDown(100, 50);
    EXPECT_FALSE(ex.Swiping());
}

TEST(ExerciseInput, ADragPansTheContentOnlyWhenItCanScroll)
{
    for (int statements : {2, 40}) {
        TExerciseRow h;
        h.Load([&](TDGScene& scene) {
            auto& ex = h.Place<TDGObjChecker>(scene, QStringLiteral("Ex"));
            ex.SetPosition(20, 10);
            ex.SetSize(200, 80);
            ex.SetDataText(CheckerData(statements));
        });
        h.Play();
        auto& ex = *h.Obj<TDGObjChecker>(QStringLiteral("Ex"));
        ex.MouseDown(60, 70);
        ex.MouseMove(60, 40);
        TMouseGestureInfo still;
        ex.MouseUp(60, 40, still);
        EXPECT_EQ(ex.Model().Origin().y(), statements == 40 ? 30 : 0) << statements;
    }
}

TEST(ExerciseInput, ALinkedScrollBarFollowsTheRangeAndTheOrigin)
{
    TExerciseRow h;
    h.Load([&](TDGScene& scene) {
        auto& bar = h.Place<TDGObjScrollbar>(scene, QStringLiteral("Bar"));
        bar.SetOrientation(1);
        bar.SetSize(12, 30);
        h.Place<TDGObjChecker>(scene, QStringLiteral("NotABar"));
        auto& ex = h.Place<TDGObjChecker>(scene, QStringLiteral("Ex"));
        ex.SetPosition(20, 10);
        ex.SetSize(200, 80);
        ex.SetDataText(CheckerData(40));
        ex.SetScrollbarName(QStringLiteral("bar"));
    });
    h.Play();
    auto& ex = *h.Obj<TDGObjChecker>(QStringLiteral("Ex"));
    auto& bar = *h.Obj<TDGObjScrollbar>(QStringLiteral("Bar"));
    ASSERT_EQ(ex.Scrollbar(), &bar);
    EXPECT_EQ(bar.RelObj(), &ex);
    EXPECT_EQ(bar.Max(), ex.MaxScrolling());
    // A bar without a picture of its own stands at the right edge, as tall
    // as the exercise, wherever the exercise goes.
    EXPECT_EQ(bar.XPos(), 220);
    EXPECT_EQ(bar.YPos(), 10);
    EXPECT_EQ(bar.Height(), 80);
    ex.SetPosition(40, 30);
    EXPECT_EQ(bar.XPos(), 240);
    EXPECT_EQ(bar.YPos(), 30);
    ex.MouseWheel(-120, 100, 60);
    EXPECT_EQ(bar.Position(), 16);
    ex.SetScrollbarName(QStringLiteral("NotABar"));
    EXPECT_EQ(ex.Scrollbar(), nullptr);
}

}  // namespace
}  // namespace kv::test
