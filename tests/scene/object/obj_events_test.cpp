/*
 * Calls the event runners of an object directly and reads back what they hand to a script. The
 * fake scene sits in the middle: it holds the scripts, the shared Events slots that a runner
 * fills, and Runs, the list of script runs with the values they saw. A test stores a script for a
 * style, calls the runner and looks in Runs, which has to be emptied before the next count.
 * Further tests cover the switches that hold an event back, the numbers for collision edges and
 * the answer a swipe script gives.
 */
#include "scene/object/dg_obj_base.h"

#include "scene/object/animator.h"
#include "scene/object/fake_scene.h"
#include "scene/object/macro_list.h"
#include "scene/object/mouse_gesture_info.h"

#include <functional>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::TFakeScene;

// What each event style gives its script; a value a runner does not name
// keeps the "kept" mark it had before.
TEST(ObjEvents, EachRunnerGivesItsScriptTheValuesOfItsStyle)
{
    // No row below passes -7, so finding it in a run proves that the runner left that slot alone.
    constexpr double K = -7;
    const QString kept = QStringLiteral("kept");
    TFakeScene scene;
    TDGObjBase* o = scene.Add(QStringLiteral("Ball"));
    TDGObjBase* other = scene.Add(QStringLiteral("Wall"));
    TDGAnimator spin(o);
    spin.SetDataString(u"Spin;Angle;");
    TMouseGestureInfo gesture;
    struct Case {
        uint8_t style;
        std::function<void()> run;
        double v1, v2, v3;
        QString text;
        TDGObjBase* object;
    };
    // The wheel turn arrives as the text "-120", since the two numbers already hold the point. In
    // the collide row the second value is the edge code, here 1 + 8 = 9.
    const Case cases[] = {
        {msClick, [&] { o->DoClickEvent(); }, 0, 0, K, kept, nullptr},
        {msMove, [&] { o->DoMoveEvent(2, -3, true); }, 2, -3, 1, kept, nullptr},
        {msEnd, [&] { o->DoEndEvent(); }, 0, 0, K, kept, nullptr},
        {msMouseUp, [&] { o->DoMouseUpEvent(4, 5); }, 4, 5, K, kept, nullptr},
        {msCollide, [&] { o->DoCollideEvent(other, ceLeft | ceBottom | ceObject); }, K, 9, K, kept, other},
        {msDrop, [&] { o->DoDropEvent(other); }, K, 0, K, kept, other},
        {msSoundEnd, [&] { o->DoSoundEndEvent(12); }, 12, K, K, kept, nullptr},
        {msShow, [&] { o->DoShowEvent(); }, 0, 0, K, kept, nullptr},
        {msHide, [&] { o->DoHideEvent(); }, 0, 0, K, kept, nullptr},
        {msMouseOver, [&] { o->DoMouseOverEvent(); }, K, K, K, kept, nullptr},
        {msMouseLeave, [&] { o->DoMouseLeaveEvent(); }, K, K, K, kept, nullptr},
        {msMouseWheel, [&] { o->DoMouseWheelEvent(1, 2, -120); }, 1, 2, K, QStringLiteral("-120"), nullptr},
        {msDblClk, [&] { o->DoDblClickEvent(3, 4); }, 3, 4, K, QString(), nullptr},
        {msSwipe, [&] { o->DoSwipeEvent(30, 40, gesture); }, 30, 40, K, kept, nullptr},
        {msTransform, [&] { o->DoTransformEvent(); }, 0, 0, K, kept, nullptr},
        {msAnimationEnd, [&] { o->AnimationFinished(spin); }, 0, 0, K, QStringLiteral("Spin"), nullptr},
    };
    for (const Case& c : cases) {
        c.run();
        EXPECT_TRUE(scene.Runs.empty()) << int(c.style) << ": nothing runs without a script";
        scene.SetScript(*o, c.style, QStringLiteral("Beep"));
        // The marks go in after the first call, which may already have written to the slots.
        scene.Events = {K, K, K, kept, nullptr};
        c.run();
        ASSERT_EQ(scene.Runs.size(), 1u) << int(c.style);
        const TRawMacroRun& run = scene.Runs[0];
        EXPECT_EQ(run.Style, c.style);
        EXPECT_EQ(run.Value1, c.v1) << int(c.style);
        EXPECT_EQ(run.Value2, c.v2) << int(c.style);
        EXPECT_EQ(run.Value3, c.v3) << int(c.style);
        EXPECT_EQ(run.String, c.text) << int(c.style);
        EXPECT_EQ(run.EventObject.Get(), c.object) << int(c.style);
        // Scripts of earlier rows stay on the object, but each row has a style of its own, so only
        // the runs need clearing.
        scene.Runs.clear();
    }
}

TEST(ObjEvents, GatedEventsRunOnlyWhenTheirGateIsOpen)
{
    TFakeScene scene;
    TDGObjBase* o = scene.Add(QStringLiteral("Ball"));
    for (const uint8_t style : {msClick, msEnd, msCollide, msMouseDown})
        scene.SetScript(*o, style, QStringLiteral("Beep"));
    o->EnableClickEvent = false;
    o->EnableEndEvent = false;
    o->EnableCollideEvent = false;
    o->DoClickEvent();
    o->DoEndEvent();
    o->DoCollideEvent(nullptr, ceLeft);
    // This style has no switch here: it is held back because no MouseDown came first.
    o->DoMouseDownEvent(1, 1);
    EXPECT_TRUE(scene.Runs.empty()) << "closed gates, and no press";
}

TEST(ObjEvents, EdgeCodes)
{
    // The edges are bits that add up, so right 2 and top 4 make 6, while ceObject adds nothing.
    const std::pair<TCollideEdges, int> cases[] = {
        {ceLeft, 1},
        {ceRight, 2},
        {ceTop, 4},
        {ceBottom, 8},
        {ceObject, 0},
        {ceLeft | ceBottom, 9},
        {ceRight | ceTop | ceObject, 6},
        {{}, 0},
    };
    for (const auto& [edges, code] : cases)
        EXPECT_EQ(TDGObjBase::EdgeCode(edges), code) << int(edges);
}

TEST(ObjEvents, AHandledSwipeIsNoSwipeForTheHost)
{
    TFakeScene scene;
    TDGObjBase* o = scene.Add(QStringLiteral("Ball"));
    scene.SetScript(*o, msSwipe, QStringLiteral("$Handled := 1"));
    for (const bool handled : {false, true}) {
        // The hook plays the script's part: it writes the answer into Value1 during the run, and
        // DoSwipeEvent acts on it afterwards. An answer of 1 clears both swipe flags, 0 leaves
        // them set.
        scene.Macros.OnRun = [&](const TRawMacroRun&) { scene.Events.Value1 = handled ? 1 : 0; };
        TMouseGestureInfo gesture;
        gesture.SwipingX = true;
        gesture.SwipingY = true;
        o->DoSwipeEvent(5, 6, gesture);
        EXPECT_EQ(gesture.SwipingX, !handled);
        EXPECT_EQ(gesture.SwipingY, !handled);
    }
}

}  // namespace
}  // namespace kv
