/*
 * Drives an animation model tick by tick and compares everything it reports with written-out
 * lists. TRecordedModel connects the handlers: Start reports the first value at once, each
 * ProcessTick of an active run reports one more, and OnFinish counts the end of a run. The first
 * tests cover the directions, the ways to stop, pausing and restarting. The later ones cover the
 * settings: which values are clamped or ignored, and what Assign copies.
 */
#include "scene/animation/animation_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace kv {
namespace {

// A linear model from 0 to 100 over 10 ticks that records what it reports.
struct TRecordedModel {
    TRecordedModel()
    {
        // The rest are the model's defaults: start value 0, 10 ticks, linear. One tick is
        // therefore worth 10.
        model.SetStopValue(100);
        model.OnProcess = [this](TAnimationModel* sender, float v) {
            EXPECT_EQ(sender, &model);
            values.push_back(v);
        };
        model.OnFinish = [this](TAnimationModel* sender) {
            EXPECT_EQ(sender, &model);
            ++finishes;
        };
    }

    // The handlers hold the address of this object, so those of a copy would go on recording into
    // the original.
    TRecordedModel(const TRecordedModel&) = delete;
    TRecordedModel& operator=(const TRecordedModel&) = delete;

    // May go past the end of a run; a tick of an idle model reports nothing.
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            model.ProcessTick();
    }

    TAnimationModel model;
    std::vector<float> values;
    int finishes = 0;
};

// Reported values are singles, as the easing computes them: 0.3 of 100 is
// a hair above 30.
void ExpectReports(const std::vector<float>& actual, const std::vector<float>& expected)
{
    // A differing count leaves this helper here, before the loop could read past the shorter list.
    // The calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_FLOAT_EQ(actual[i], expected[i]) << "report " << i;
}

// The recorder is a base class, so test bodies use model, values and finishes directly, and each
// test starts with a new one.
class AnimationModelTest : public ::testing::Test, public TRecordedModel {};

TEST_F(AnimationModelTest, RunsLoopsTurnsAndRunsBackwards)
{
    struct Case {
        const char* name;
        bool loop, autoReverse, inverse;
        int ticks;
        std::vector<float> reports;
        bool running;
        int finishes;
    };
    // Start accounts for the first entry of each list. A plain run of 12 ticks gives 1 + 10
    // reports, as the last two ticks find it ended; a loop gives 1 + 12. A single there-and-back
    // run needs 20 ticks and gives 21.
    const Case cases[] = {
        {"a plain run reports the start, then one value a tick, and ends on reaching the stop value",
         false,
         false,
         false,
         12,
         {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100},
         false,
         1},
        {"a loop reports the start value on the tick that reaches the end, never the stop value",
         true,
         false,
         false,
         12,
         {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 10, 20},
         true,
         0},
        {"a looping there-and-back run turns at each end",
         true,
         true,
         false,
         22,
         {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0, 10, 20},
         true,
         0},
        {"a single there-and-back run goes out and back once and ends where it began",
         false,
         true,
         false,
         22,
         {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0},
         false,
         1},
        {"an inverse run goes from the stop value to the start value",
         false,
         false,
         true,
         12,
         {100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0},
         false,
         1},
        {"an inverse loop starts over from the stop value",
         true,
         false,
         true,
         11,
         {100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 100, 90},
         true,
         0},
        {"an inverse there-and-back run comes back up and ends at the stop value",
         false,
         true,
         true,
         22,
         {100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100},
         false,
         1},
    };
    // All cases share one model, so each sets all three switches and empties the record before
    // Start.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        values.clear();
        finishes = 0;
        model.SetLoop(c.loop);
        model.SetAutoReverse(c.autoReverse);
        model.SetInverse(c.inverse);
        model.Start();
        Ticks(c.ticks);
        ExpectReports(values, c.reports);
        EXPECT_EQ(model.Running(), c.running);
        EXPECT_EQ(finishes, c.finishes);
        // A there-and-back run flips Inverse at its turn, so the direction is compared once the
        // run has ended and put it back.
        if (!c.running) {
            EXPECT_EQ(model.Inverse(), c.inverse) << "the direction is the one the run began in";
        }
        // Ends the looping cases, so that the next one starts from an idle model. The finish this
        // adds is cleared at the top of the loop.
        model.StopAtCurrent();
    }
}

TEST_F(AnimationModelTest, EveryRunEndsWithOneEndEvent)
{
    struct Case {
        const char* name;
        std::function<void(TRecordedModel&)> run;
        float lastValue;
        int finishes;
    };
    // Each case runs on a recorder of its own, so handlers replaced in one do not reach the next.
    // Whatever the way of ending, the last report, CurrentValue and a single finish must agree.
    const Case cases[] = {
        {"the last tick, then more ticks",
         [](TRecordedModel& t) {
             t.model.Start();
             t.Ticks(15);
         },
         100, 1},
        {"Stop reports the end of the direction",
         [](TRecordedModel& t) {
             t.model.Start();
             // The value is 30 here; Stop jumps to 100 and reports it. The second Stop finds the
             // model idle and must not finish again.
             t.Ticks(3);
             t.model.Stop();
             t.model.Stop();
         },
         100, 1},
        {"Stop on the way back of a there-and-back run ends at the far end of the first direction",
         [](TRecordedModel& t) {
             t.model.SetAutoReverse(true);
             t.model.Start();
             // Ten ticks out and three back leave the value at 70, on the way to 0.
             t.Ticks(13);
             t.model.Stop();
         },
         100, 1},
        {"StopAtCurrent leaves the value where it is",
         [](TRecordedModel& t) {
             t.model.Start();
             t.Ticks(3);
             t.model.StopAtCurrent();
             t.model.StopAtCurrent();
             // These ticks would move the value on to 60 if the run were still active.
             t.Ticks(3);
         },
         30, 1},
        {"a handler of a report stops the model",
         [](TRecordedModel& t) {
             // Replaces the recording handler, so it has to store the values itself. The run ends
             // inside ProcessTick's own report, and that tick must not finish it a second time.
             t.model.OnProcess = [&t](TAnimationModel* m, float v) {
                 t.values.push_back(v);
                 if (v >= 30)
                     m->StopAtCurrent();
             };
             t.model.Start();
             t.Ticks(10);
         },
         30, 1},
        {"a handler of the last report stops the model again",
         [](TRecordedModel& t) {
             t.model.OnProcess = [&t](TAnimationModel* m, float v) {
                 t.values.push_back(v);
                 // The run is already ending when the handler calls Stop, so two paths could each
                 // send the finish; only one may.
                 if (v == 100)
                     m->Stop();
             };
             t.model.Start();
             t.Ticks(10);
         },
         100, 1},
        {"a handler of the report of Stop stops again",
         [](TRecordedModel& t) {
             t.model.Start();
             // Set after Start, so the report made by Stop is the first it sees. It stops on every
             // report: if the inner Stop reported again, the calls would never return.
             t.model.OnProcess = [&t](TAnimationModel* m, float v) {
                 t.values.push_back(v);
                 m->Stop();
             };
             t.model.Stop();
         },
         100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRecordedModel t;
        c.run(t);
        EXPECT_FALSE(t.model.Running());
        ASSERT_FALSE(t.values.empty());
        EXPECT_FLOAT_EQ(t.values.back(), c.lastValue);
        EXPECT_FLOAT_EQ(t.model.CurrentValue(), c.lastValue);
        EXPECT_EQ(t.finishes, c.finishes);
    }
}

TEST_F(AnimationModelTest, AnIdleModelEndsNothing)
{
    model.Stop();
    model.StopAtCurrent();
    model.ProcessTick();
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(finishes, 0);
}

TEST_F(AnimationModelTest, PauseHoldsThePositionAndResumeGoesOnFromIt)
{
    model.Start();
    Ticks(3);
    model.SetPause(true);
    Ticks(20);
    // One report from Start and three from the ticks.
    EXPECT_EQ(values.size(), 4u) << "no reports while paused";
    EXPECT_EQ(model.CurrentTime(), 3);
    EXPECT_FLOAT_EQ(model.CurrentValue(), 30);
    EXPECT_TRUE(model.Running());
    model.SetPause(false);
    Ticks(1);
    EXPECT_FLOAT_EQ(values.back(), 40);
    // 3 + 1 + 6 ticks make the full 10, and with the report of Start there are 11 values.
    Ticks(6);
    EXPECT_EQ(finishes, 1) << "the paused ticks did not count";
    EXPECT_EQ(values.size(), 11u);
}

TEST_F(AnimationModelTest, ARestartBeginsAgainInTheFirstDirection)
{
    model.SetAutoReverse(true);
    model.Start();
    Ticks(14);  // on the way back
    ASSERT_TRUE(model.Inverse());
    // Restarting a run that is under way drops it without a finish and undoes the flipped
    // direction.
    model.Start();
    EXPECT_FALSE(model.Inverse());
    EXPECT_EQ(values.back(), 0);
    Ticks(20);
    EXPECT_EQ(finishes, 1) << "the restart went out and back once more, and only that ended";
    // The dropped run reported 1 + 14 values, the new one 1 + 20.
    EXPECT_EQ(values.size(), 15u + 21u);
}

TEST_F(AnimationModelTest, TheStartValueCanComeFromTheAnimatedThing)
{
    int asked = 0;
    // The value is passed in and out: the handler receives the stored start value and may
    // overwrite it.
    model.OnGetFirstFrame = [&](TAnimationModel*, float& v) {
        ++asked;
        EXPECT_EQ(v, 0) << "handed the stored start value";
        v = 50;
    };
    model.Start();
    EXPECT_EQ(asked, 0) << "only when StartFromCurrent is on";
    model.SetStartFromCurrent(true);
    model.Start();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(model.StartValue(), 50) << "the stored start value changes";
    EXPECT_EQ(values.back(), 50);
    Ticks(1);
    // A tenth of the way from 50 to 100.
    EXPECT_FLOAT_EQ(values.back(), 55);
}

TEST_F(AnimationModelTest, DurationIsAtLeastFiveTicksAndAtMostThirtyTwoBits)
{
    struct Case {
        int64_t written;
        uint32_t stored;
    };
    // -1 alone stands for the longest run, the largest unsigned 32-bit number; other values below
    // 5 become 5, and 2 to the power of 40 is cut to that same largest number.
    const Case cases[] = {
        {3, 5}, {0, 5}, {-1, 4294967295u}, {-2, 5}, {-20, 5}, {5, 5}, {20, 20}, {int64_t(1) << 40, 4294967295u},
    };
    for (const Case& c : cases) {
        model.SetDuration(c.written);
        EXPECT_EQ(model.Duration(), c.stored) << c.written;
    }
    model.SetDuration(-20);
    model.Start();
    Ticks(5);
    EXPECT_FALSE(model.Running()) << "a negative length other than -1 is the shortest run";
    model.SetDuration(-1);
    model.Start();
    Ticks(50);
    EXPECT_TRUE(model.Running()) << "-1 is the longest run";
}

TEST_F(AnimationModelTest, IndicesOutsideTheirKindsAreIgnored)
{
    // 2 and 10 are the last valid indices, so 3 and 11 below are the first invalid ones. A
    // rejected index leaves the earlier choice in place.
    model.SetAnimationTypeIndex(2);
    model.SetInterpolationIndex(10);
    constexpr int32_t min = std::numeric_limits<int32_t>::min();
    for (int32_t bad : {-1, 3, min})
        model.SetAnimationTypeIndex(bad);
    for (int32_t bad : {-1, 11, min})
        model.SetInterpolationIndex(bad);
    EXPECT_EQ(model.AnimationType(), TAnimationType::InOut);
    EXPECT_EQ(model.Interpolation(), TInterpolationType::Bounce);
    // The lower bound, 0, is still accepted.
    model.SetInterpolationIndex(0);
    EXPECT_EQ(model.InterpolationIndex(), 0);
}

TEST_F(AnimationModelTest, ValuesStayFiniteWhateverTheSettings)
{
    constexpr float max = std::numeric_limits<float>::max();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double start, stop;
        float storedStart, storedStop;
    };
    // Not a number becomes 0. Infinities and doubles too large for a single become the largest
    // single of the same sign; 1e39 is beyond the limit of about 3.4e38.
    const Case cases[] = {
        {"not a number", std::nan(""), 1, 0, 1},
        {"infinities", -inf, inf, -max, max},
        {"beyond the single range", -1e300, 1e39, -max, max},
    };
    // With the ends at the two extremes, their difference alone is twice the largest single, and
    // the overshoot adds to it. Computed carelessly, a report would be infinite or not a number.
    model.SetInterpolation(TInterpolationType::Back);  // swings past both ends
    model.SetAnimationType(TAnimationType::InOut);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        values.clear();
        model.SetStartValue(c.start);
        model.SetStopValue(c.stop);
        EXPECT_EQ(model.StartValue(), c.storedStart);
        EXPECT_EQ(model.StopValue(), c.storedStop);
        model.Start();
        Ticks(10);
        for (float v : values)
            EXPECT_TRUE(std::isfinite(v)) << v;
    }
}

TEST_F(AnimationModelTest, ADurationShortenedUnderARunningModelKeepsTheValueAtTheEnd)
{
    // Circular easing takes the root of 1 - t * t. After 8 ticks with a length of 5, t would be
    // 1.6 and the root that of a negative number, so the time has to be held at the end.
    model.SetInterpolation(TInterpolationType::Circular);
    model.Start();
    Ticks(8);
    model.SetDuration(5);
    EXPECT_EQ(model.CurrentValue(), 100) << "past the new end, held there";
    // The next tick notices that the end has passed, reports the stop value and finishes.
    Ticks(1);
    EXPECT_EQ(values.back(), 100);
    EXPECT_FALSE(model.Running());
    EXPECT_EQ(finishes, 1);
}

TEST_F(AnimationModelTest, AHandlerSuppliesNotANumber)
{
    model.SetStartFromCurrent(true);
    // A value from the handler gets the same treatment as one given to SetStartValue: not a number
    // becomes 0.
    model.OnGetFirstFrame = [](TAnimationModel*, float& v) { v = std::numeric_limits<float>::quiet_NaN(); };
    model.Start();
    EXPECT_EQ(model.StartValue(), 0);
    EXPECT_EQ(values.back(), 0);
}

TEST(AnimationModel, AssignCopiesTheSettingsNotTheRun)
{
    // Every setting differs from its default, so one that Assign left out would show. Both values
    // are exact as singles and can be compared with EXPECT_EQ.
    TAnimationModel source;
    source.SetDuration(30);
    source.SetInverse(true);
    source.SetAutoReverse(true);
    source.SetLoop(true);
    source.SetAnimationTypeIndex(1);
    source.SetInterpolationIndex(9);
    source.SetStartValue(-2.5);
    source.SetStopValue(7.25);
    source.SetStartFromCurrent(true);
    source.SetPause(true);
    // No OnGetFirstFrame handler is set, so the start value stays -2.5 although StartFromCurrent
    // is on.
    source.Start();

    TAnimationModel copy;
    copy.Assign(source);
    EXPECT_EQ(copy.Duration(), 30u);
    EXPECT_TRUE(copy.Inverse());
    EXPECT_TRUE(copy.AutoReverse());
    EXPECT_TRUE(copy.Loop());
    EXPECT_EQ(copy.AnimationType(), TAnimationType::Out);
    EXPECT_EQ(copy.Interpolation(), TInterpolationType::Back);
    EXPECT_EQ(copy.StartValue(), -2.5f);
    EXPECT_EQ(copy.StopValue(), 7.25f);
    EXPECT_TRUE(copy.StartFromCurrent());
    EXPECT_FALSE(copy.Running());
    // Pausing counts as part of the run, so it is not copied, and neither are the running state
    // and the time.
    EXPECT_FALSE(copy.Pause());
    EXPECT_EQ(copy.CurrentTime(), 0);
}

TEST(AnimationModel, Defaults)
{
    const TAnimationModel model;
    // TRecordedModel relies on this length, the linear interpolation and the start value of 0;
    // changing one of them changes the expected reports of most tests above.
    EXPECT_EQ(model.Duration(), 10u);
    EXPECT_EQ(model.AnimationType(), TAnimationType::In);
    EXPECT_EQ(model.Interpolation(), TInterpolationType::Linear);
    EXPECT_FALSE(model.Running() || model.Loop() || model.AutoReverse() || model.Inverse() || model.Pause() ||
                 model.StartFromCurrent());
    EXPECT_EQ(model.StartValue(), 0);
    EXPECT_EQ(model.StopValue(), 0);
}

}  // namespace
}  // namespace kv
