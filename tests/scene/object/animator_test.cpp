/*
 * Checks TDGAnimator in two ways: alone, through its semicolon-separated data string and its
 * settings by name, and attached to a TRecordingObject inside a TFakeScene. In the attached tests
 * BeforePlay or SetActive starts a run and writes the first value at once, and each AutoAnimations
 * call then advances it by one tick. Property writes collect in the object's Written list and end
 * scripts in the scene's Runs, so a test compares whole sequences, not just final states. Scripts
 * have to be set before the run that should trigger them.
 */
#include "scene/object/animator.h"

#include "fake_scene.h"
#include "recording_object.h"
#include "scene/object/property_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kv {
namespace {

using test::TFakeScene;
using test::TRecordingObject;

// The values an animator wrote to property number of its object, to whole
// numbers: single-precision steps of a tenth are not exact.
std::vector<double> WrittenTo(const TRecordingObject& obj, uint16_t number)
{
    // The values stay in the order they were written, so comparing the result with an expected
    // list also catches a missing, repeated or extra frame.
    std::vector<double> values;
    for (const auto& [n, v] : obj.Written) {
        if (n == number)
            values.push_back(std::round(v));
    }
    return values;
}

// The start counts as one of the values: Steps(0, 10, 11) gives 0 to 100, while Steps(0, 10, 10)
// stops at 90. A run of n ticks therefore needs n + 1 values.
std::vector<double> Steps(double from, double step, int count)
{
    std::vector<double> values;
    for (int i = 0; i < count; ++i)
        values.push_back(from + step * i);
    return values;
}

TEST(Animator, DataStringsKeepTheFieldsTheyDoNotName)
{
    TDGAnimator made(nullptr);
    EXPECT_EQ(made.GetDataString(), QStringLiteral("Nonamed;;0;0.00;0.00;0;10;0;0;0;0;"));

    struct Case {
        const char* name;
        const char16_t* data;
        const char16_t* stored;
    };
    // Each row holds the text read and the full eleven fields expected back. Anything but 0 in the
    // third field, even nothing at all, reads as active, so "a;b;XPos;1;" comes back active with a
    // start of 1.00. The minimum duration of 5 is applied to the unsigned value: 3 becomes 5, but
    // -7 becomes 4294967296 - 7 = 4294967289 and stays. Numbers that cannot be read or do not fit
    // leave the default 10, and an index past its list leaves 0.
    const Case cases[] = {
        {"all eleven", u"Nonamed;XPos;0;0.00;100.00;0;10;0;0;0;0;", u"Nonamed;XPos;0;0.00;100.00;0;10;0;0;0;0;"},
        {"fewer fields", u"Spin;Angle;1;", u"Spin;Angle;1;0.00;0.00;0;10;0;0;0;0;"},
        {"the last without its separator", u"Spin;Angle", u"Spin;Angle;0;0.00;0.00;0;10;0;0;0;0;"},
        {"more fields", u"a;b;1;2;3;1;7;1;1;2;4;extra;more;", u"a;b;1;2.00;3.00;1;7;1;1;2;4;"},
        {"a separator in a name shifts the rest", u"a;b;XPos;1;", u"a;b;1;1.00;0.00;0;10;0;0;0;0;"},
        {"an empty active field reads on", u"a;b;;", u"a;b;1;0.00;0.00;0;10;0;0;0;0;"},
        {"a duration that is no number", u"a;b;0;0;0;0;soon;", u"a;b;0;0.00;0.00;0;10;0;0;0;0;"},
        {"a duration beyond 32 bits", u"a;b;0;0;0;0;99999999999;", u"a;b;0;0.00;0.00;0;10;0;0;0;0;"},
        {"a short duration is lengthened", u"a;b;0;0;0;0;3;", u"a;b;0;0.00;0.00;0;5;0;0;0;0;"},
        {"a negative duration is its unsigned equivalent", u"a;b;0;0;0;0;-7;",
         u"a;b;0;0.00;0.00;0;4294967289;0;0;0;0;"},
        {"-1 is the longest", u"a;b;0;0;0;0;-1;", u"a;b;0;0.00;0.00;0;4294967295;0;0;0;0;"},
        {"the longest reads back", u"a;b;0;0;0;0;4294967295;", u"a;b;0;0.00;0.00;0;4294967295;0;0;0;0;"},
        {"a duration below 32 bits", u"a;b;0;0;0;0;-2147483649;", u"a;b;0;0.00;0.00;0;10;0;0;0;0;"},
        {"indices outside their lists are ignored", u"a;b;0;0;0;0;10;0;0;3;11;", u"a;b;0;0.00;0.00;0;10;0;0;0;0;"},
        {"values that are no numbers", u"a;b;0;x;nan;", u"a;b;0;0.00;0.00;0;10;0;0;0;0;"},
        {"empty", u"", u";;0;0.00;0.00;0;10;0;0;0;0;"},
    };
    for (const Case& c : cases) {
        const auto animator = TDGAnimator::CreateFromDataText(nullptr, QStringView(c.data));
        EXPECT_EQ(animator->GetDataString(), QString::fromUtf16(c.stored)) << c.name;
    }
    // Reading into an existing animator replaces the two named fields and leaves the other nine as
    // they were.
    made.SetDataString(u"Fade;Opacity;");
    EXPECT_EQ(made.AnimationName(), QStringLiteral("Fade"));
    EXPECT_EQ(made.GetDataString(), QStringLiteral("Fade;Opacity;0;0.00;0.00;0;10;0;0;0;0;"));
}

// Runs through an object's animator from playing start until its run ends
// (or 40 ticks), with the values it wrote to Opacity and the end scripts run.
TEST(Animator, RunsLoopsAndTurnsThroughTheObject)
{
    struct Case {
        const char* name;
        const char16_t* data;
        bool inverse;
        std::vector<double> written;
        bool finished;
    };
    // The turning point is written once: 0 to 100 takes 11 values and the way back starts at 90,
    // which makes 21 for a duration of 10 each way.
    std::vector<double> thereAndBack = Steps(0, 10, 11);
    const std::vector<double> back = Steps(90, -10, 10);
    thereAndBack.insert(thereAndBack.end(), back.begin(), back.end());
    // Without the turn, a pass writes 0 to 90 and the tick that would reach 100 writes the start
    // again. Four passes of 10 plus the final 0 make 41 values: one from BeforePlay and one from
    // each of the 40 ticks.
    std::vector<double> loop;
    for (int pass = 0; pass < 4; ++pass) {
        const std::vector<double> one = Steps(0, 10, 10);
        loop.insert(loop.end(), one.begin(), one.end());
    }
    loop.push_back(0);
    // Again 41 values, 11 + 10 + 10 + 10, with neither end repeated where the direction changes.
    std::vector<double> loopReverse = Steps(0, 10, 11);
    const std::vector<double> down = Steps(90, -10, 10), up = Steps(10, 10, 10);
    loopReverse.insert(loopReverse.end(), down.begin(), down.end());
    loopReverse.insert(loopReverse.end(), up.begin(), up.end());
    loopReverse.insert(loopReverse.end(), down.begin(), down.end());
    // In the last row -1 means 4294967295 ticks, so after 40 of them the value is still under a
    // millionth and rounds to 0 in all 41 writes.
    const Case cases[] = {
        {"plain", u"Fade;Opacity;1;0;100;0;10;0;0;0;0;", false, Steps(0, 10, 11), true},
        {"inverse", u"Fade;Opacity;1;0;100;0;10;0;0;0;0;", true, Steps(100, -10, 11), true},
        {"there and back once", u"Fade;Opacity;1;0;100;0;10;1;0;0;0;", false, thereAndBack, true},
        {"loop: the start again, never the stop", u"Fade;Opacity;1;0;100;0;10;0;1;0;0;", false, loop, false},
        {"loop there and back", u"Fade;Opacity;1;0;100;0;10;1;1;0;0;", false, loopReverse, false},
        {"a duration of -1 is the longest run", u"Fade;Opacity;1;0;100;0;-1;0;0;0;0;", false,
         std::vector<double>(41, 0), false},
    };
    for (const Case& c : cases) {
        TFakeScene scene;
        auto* o = scene.Add<TRecordingObject>(QStringLiteral("Ball"));
        scene.SetScript(*o, msAnimationEnd, QStringLiteral("Ended"));
        o->AddAnimationFromText(QStringView(c.data));
        TDGAnimator& animator = *o->GetAnimations(0);
        // The direction is not part of the data text, so it is set on the model, and before
        // BeforePlay, because the first value already depends on it.
        animator.Model().SetInverse(c.inverse);
        o->BeforePlay();
        // A run that ends leaves the loop early through Active(); the limit of 40 is what stops
        // the looping and the longest runs.
        for (int tick = 0; tick < 40 && animator.Active(); ++tick)
            o->AutoAnimations();
        EXPECT_EQ(WrittenTo(*o, pnOpacity), c.written) << c.name;
        EXPECT_EQ(animator.Active(), !c.finished) << c.name;
        // This has to be an ASSERT, since the checks below read Runs[0]. A looping run must not
        // have run its end script.
        ASSERT_EQ(scene.Runs.size(), c.finished ? 1u : 0u) << c.name;
        if (c.finished) {
            EXPECT_EQ(scene.Runs[0].Style, msAnimationEnd);
            EXPECT_EQ(scene.Runs[0].String, QStringLiteral("Fade"));
            EXPECT_EQ(animator.Model().Inverse(), c.inverse) << c.name << ": the direction it started in";
        }
    }
}

// Start values are kept relative to the scroll, which is added back when the property is written.
// With a scroll of 30 an object at 80 starts from 50 and is written to 80 again, so it does not
// jump on the first frame. A locked object ignores the scroll.
TEST(Animator, PositionsAnimateInViewCoordinates)
{
    for (const bool locked : {false, true}) {
        TFakeScene scene;
        scene.Scroll = {30, 40};
        auto* o = scene.Add<TRecordingObject>(QStringLiteral("Ball"));
        o->SetLocked(locked);
        o->SetPosition(80, 90);
        o->AddAnimationFromText(u"Slide;XPos;1;0;0;1;10;0;0;0;0;");
        // This one starts from its own value instead: 5 in the view is 5 + 40 = 45 in the scene,
        // or 5 when locked. The lower-case name shows that property names match without case.
        o->AddAnimationFromText(u"Drop;ypos;1;5;0;0;10;0;0;0;0;");
        o->BeforePlay();
        const float dx = locked ? 0 : 30, dy = locked ? 0 : 40;
        // The first frame starts from where the object stands, in view coordinates.
        EXPECT_EQ(o->GetAnimations(0)->Model().StartValue(), 80 - dx) << locked;
        EXPECT_EQ(o->XPos(), 80) << locked;
        EXPECT_EQ(o->YPos(), 5 + dy) << locked;
    }
}

// An unknown property name gives index 0, and the animator still runs its 5 ticks and its end
// script, so scripts may wait for its end. An empty name keeps it from starting, hence the single
// run recorded.
TEST(Animator, AnAnimatorWithoutItsPropertyRunsAndWritesNothing)
{
    TFakeScene scene;
    auto* o = scene.Add<TRecordingObject>(QStringLiteral("Ball"));
    scene.SetScript(*o, msAnimationEnd, QStringLiteral("Ended"));
    o->AddAnimationFromText(u"Odd;NoSuchProperty;1;0;100;0;5;0;0;0;0;");
    o->AddAnimationFromText(u"Empty;;1;0;100;0;5;0;0;0;0;");
    o->BeforePlay();
    EXPECT_TRUE(o->GetAnimations(0)->Active());
    EXPECT_EQ(o->GetAnimations(0)->PropIdx(), 0);
    EXPECT_FALSE(o->GetAnimations(1)->Active()) << "an empty property name switches it off";
    for (int tick = 0; tick < 5; ++tick)
        o->AutoAnimations();
    EXPECT_TRUE(o->Written.empty());
    EXPECT_FALSE(o->GetAnimations(0)->Active());
    ASSERT_EQ(scene.Runs.size(), 1u);
    EXPECT_EQ(scene.Runs[0].String, QStringLiteral("Odd"));
}

TEST(Animator, SwitchingOffEndsTheRunAndOnStartsItAgain)
{
    TFakeScene scene;
    auto* o = scene.Add<TRecordingObject>(QStringLiteral("Ball"));
    scene.SetScript(*o, msAnimationEnd, QStringLiteral("Ended"));
    TDGAnimator* animator = o->AddAnimation();
    EXPECT_EQ(animator->AnimationName(), QStringLiteral("Nonamed"));
    // The duration stays at the default 10, so a stop value of 100 gives 10 per tick, and two
    // ticks reach the 20 checked below.
    animator->SetPropertyName(QStringLiteral("Opacity"));
    animator->Model().SetStopValue(100);
    animator->SetActive(true);
    o->AutoAnimations();
    o->AutoAnimations();
    animator->SetActive(false);
    EXPECT_EQ(scene.Runs.size(), 1u) << "stopping a run ends it";
    EXPECT_EQ(o->Transparent(), 20) << "stopped where it stood";
    animator->SetActive(true);
    EXPECT_EQ(o->Transparent(), 0) << "from the beginning";

    // While designing, Active() only holds the setting and the model stays stopped, so the two
    // have to be asked separately.
    scene.IsDesigning = true;
    TDGAnimator* designed = o->AddAnimation();
    designed->SetPropertyName(QStringLiteral("Opacity"));
    designed->SetActive(true);
    EXPECT_TRUE(designed->Active());
    EXPECT_FALSE(designed->Model().Running()) << "nothing runs while the scene is edited";
}

TEST(Animator, SettingsByName)
{
    TDGAnimator animator(nullptr);
    struct Case {
        const char16_t* name;
        double set;
        bool known;
        float get;
    };
    // The rows run in order on one animator, so each sees what earlier rows left: Type 7 is out of
    // range but its name is known, so the call returns true and the 2 from the row before remains.
    // An unknown name returns false when set and -1 when read. The longest duration is compared as
    // a float, which cannot hold 4294967295 and rounds it to 4294967296.
    const Case cases[] = {
        {u"Start", 2.5, true, 2.5f},
        {u"stop", -4, true, -4},
        {u"StartFromCurrent", 3, true, 1},
        {u"Duration", 12.5, true, 12},
        {u"Duration", 3, true, 5},
        {u"Duration", -1, true, 4294967295.0f},
        {u"AutoReverse", 1, true, 1},
        {u"LOOP", 0, true, 0},
        {u"Type", 2, true, 2},
        {u"Type", 7, true, 2},
        {u"Interpolation", 10.4, true, 10},
        {u"Speed", 3, false, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(animator.SetValueString(QStringView(c.name), c.set), c.known)
            << QString::fromUtf16(c.name).toStdString();
        EXPECT_EQ(animator.GetValueString(QStringView(c.name)), c.get) << QString::fromUtf16(c.name).toStdString();
    }
}

}  // namespace
}  // namespace kv
