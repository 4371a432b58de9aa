/*
 * Checks the animation model's easing curves against a second, independent set of formulas. A
 * table pairs each interpolation and direction with a reference curve; Reports runs a real model
 * from 0 to 1 and returns its values, so the index in the result is the tick and the value is the
 * eased fraction itself. The tests compare the two at the quarters of a run, then look closely at
 * the bounce and elastic curves.
 */
#include "scene/animation/animation_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace kv {
namespace {

// The curves written out again from their definitions, in single precision,
// with `u` the elapsed fraction, `t` the time and `d` the duration in ticks.
constexpr float Pi = std::numbers::pi_v<float>;
// Sets how far the Back curves swing past their ends: a larger number swings further.
constexpr float S = 1.70158f;

float P(float x, int n)
{
    return std::pow(x, float(n));
}

float Exp2(float x)
{
    return std::pow(2.0f, x);
}

float B(float x)
{
    if (x < 1 / 2.75f)
        return 7.5625f * x * x;
    if (x < 2 / 2.72f)
        return 7.5625f * P(x - 1.5f / 2.75f, 2) + 0.75f;
    if (x < 2.5f / 2.75f)
        return 7.5625f * P(x - 2.25f / 2.75f, 2) + 0.9375f;
    return 7.5625f * P(x - 2.625f / 2.75f, 2) + 0.984375f;
}

float ElasticIn(float u, float t, float d)
{
    // The period is 0.3 of the run and the shift a quarter of that: 6 and 1.5 ticks for a run of
    // 20. The shift puts the sine at -1 when u is 1, so the curve arrives at 1.
    const float p = 0.3f * d, s = p / 4;
    // The start needs its own answer, since the formula leaves a small remainder there instead of
    // 0. The end is given directly too, free of rounding.
    return t == 0 ? 0 : u == 1 ? 1 : -(Exp2(10 * (u - 1)) * std::sin(((u - 1) * d - s) * 2 * Pi / p));
}

float ElasticOut(float u, float t, float d)
{
    const float p = 0.3f * d, s = p / 4;
    return t == 0 ? 0 : u == 1 ? 1 : Exp2(-10 * u) * std::sin((u * d - s) * 2 * Pi / p) + 1;
}

float ElasticInOut(float u, float t, float d)
{
    // v runs from 0 to 2 over the two halves and w is 0 in the middle, where the sine is -1 and
    // both branches below give 0.5, so the halves join.
    const float p = 0.45f * d, s = p / 4, v = 2 * u, w = v - 1;
    if (t == 0)
        return 0;
    if (v == 2)
        return 1;
    if (v < 1)
        return -0.5f * Exp2(10 * w) * std::sin((w * d - s) * 2 * Pi / p);
    return 0.5f * Exp2(-10 * w) * std::sin((w * d - s) * 2 * Pi / p) + 1;
}

using Curve = float (*)(float u, float t, float d);

struct Row {
    TInterpolationType interpolation;
    TAnimationType type;
    // All curves share one signature, though most need just u. The time and duration serve the
    // exact tests for the ends and the elastic period, which is measured in ticks.
    Curve curve;
};

using I = TInterpolationType;
using A = TAnimationType;

// An Out curve is its In curve turned about the middle, 1 - In(1 - u): Quadratic at 0.25 gives
// 0.0625 for In and 1 - 0.5625 = 0.4375 for Out. InOut mostly runs In at half size and then Out at
// half size; Elastic and Back change their period or swing for it.
const Row rows[] = {
    {I::Linear, A::In, [](float u, float, float) { return u; }},
    {I::Linear, A::Out, [](float u, float, float) { return u; }},
    {I::Linear, A::InOut, [](float u, float, float) { return u; }},
    {I::Quadratic, A::In, [](float u, float, float) { return u * u; }},
    {I::Quadratic, A::Out, [](float u, float, float) { return -u * (u - 2); }},
    {I::Quadratic, A::InOut,
     [](float u, float, float) {
         // v covers 0 to 1 in the first half and w does so in the second; at v = 1 both branches
         // give 0.5.
         const float v = 2 * u, w = v - 1;
         return v < 1 ? v * v / 2 : -(w * (w - 2) - 1) / 2;
     }},
    {I::Cubic, A::In, [](float u, float, float) { return P(u, 3); }},
    {I::Cubic, A::Out, [](float u, float, float) { return P(u - 1, 3) + 1; }},
    {I::Cubic, A::InOut,
     [](float u, float, float) {
         const float v = 2 * u;
         return v < 1 ? P(v, 3) / 2 : (P(v - 2, 3) + 2) / 2;
     }},
    {I::Quartic, A::In, [](float u, float, float) { return P(u, 4); }},
    {I::Quartic, A::Out, [](float u, float, float) { return -(P(u - 1, 4) - 1); }},
    {I::Quartic, A::InOut,
     [](float u, float, float) {
         const float v = 2 * u;
         return v < 1 ? P(v, 4) / 2 : -(P(v - 2, 4) - 2) / 2;
     }},
    {I::Quintic, A::In, [](float u, float, float) { return P(u, 5); }},
    {I::Quintic, A::Out, [](float u, float, float) { return P(u - 1, 5) + 1; }},
    {I::Quintic, A::InOut,
     [](float u, float, float) {
         const float v = 2 * u;
         return v < 1 ? P(v, 5) / 2 : (P(v - 2, 5) + 2) / 2;
     }},
    {I::Sinusoidal, A::In, [](float u, float, float) { return 1 - std::cos(u * Pi / 2); }},
    {I::Sinusoidal, A::Out, [](float u, float, float) { return std::sin(u * Pi / 2); }},
    {I::Sinusoidal, A::InOut, [](float u, float, float) { return -(std::cos(Pi * u) - 1) / 2; }},
    {I::Exponential, A::In, [](float u, float t, float) { return t == 0 ? 0 : Exp2(10 * (u - 1)); }},
    {I::Exponential, A::Out, [](float u, float t, float d) { return t == d ? 1 : 1 - Exp2(-10 * u); }},
    {I::Exponential, A::InOut,
     [](float u, float t, float d) {
         const float v = 2 * u;
         // t / d is exactly 0 or 1 here. The formula would start at 2^-10 / 2, about 0.0005, and
         // stop as far short of 1.
         if (t == 0 || t == d)
             return t / d;
         return v < 1 ? Exp2(10 * (v - 1)) / 2 : (2 - Exp2(-10 * (v - 1))) / 2;
     }},
    {I::Circular, A::In, [](float u, float, float) { return -(std::sqrt(1 - u * u) - 1); }},
    {I::Circular, A::Out, [](float u, float, float) { return std::sqrt(1 - (u - 1) * (u - 1)); }},
    {I::Circular, A::InOut,
     [](float u, float, float) {
         const float v = 2 * u;
         return v < 1 ? -(std::sqrt(1 - v * v) - 1) / 2 : (std::sqrt(1 - (v - 2) * (v - 2)) + 1) / 2;
     }},
    {I::Elastic, A::In, ElasticIn},
    {I::Elastic, A::Out, ElasticOut},
    {I::Elastic, A::InOut, ElasticInOut},
    {I::Back, A::In, [](float u, float, float) { return u * u * ((S + 1) * u - S); }},
    {I::Back, A::Out,
     [](float u, float, float) {
         const float w = u - 1;
         return w * w * ((S + 1) * w + S) + 1;
     }},
    {I::Back, A::InOut,
     [](float u, float, float) {
         // The combined curve uses a larger swing, about 2.595 instead of 1.70158, because each
         // half is drawn at half height.
         const float s = 1.525f * S, v = 2 * u, w = v - 2;
         return v < 1 ? v * v * ((s + 1) * v - s) / 2 : (w * w * ((s + 1) * w + s) + 2) / 2;
     }},
    {I::Bounce, A::In, [](float u, float, float) { return 1 - B(1 - u); }},
    {I::Bounce, A::Out, [](float u, float, float) { return B(u); }},
    {I::Bounce, A::InOut,
     [](float u, float t, float d) {
         const float v = 2 * u;
         return t < d / 2 ? (1 - B(1 - v)) / 2 : B(v - 1) / 2 + 0.5f;
     }},
};

// The values a run from 0 to 1 reports, one per tick from its start.
std::vector<float> Reports(TInterpolationType interpolation, TAnimationType type, int32_t duration)
{
    TAnimationModel model;
    // Lengths below 5 are raised to 5 by the model, so a caller that counts on one value per tick
    // must ask for at least that.
    model.SetDuration(duration);
    model.SetStopValue(1);
    model.SetInterpolation(interpolation);
    model.SetAnimationType(type);
    std::vector<float> values;
    model.OnProcess = [&](TAnimationModel*, float v) { values.push_back(v); };
    model.Start();
    // Neither looping nor reversing is on, so the run ends by itself. A duration of 20 leaves 21
    // values, from tick 0 to tick 20.
    while (model.Running())
        model.ProcessTick();
    return values;
}

TEST(EasingTable, EveryCurveInEveryDirectionAtTheQuarters)
{
    // Catches a kind that was added to the model without a row here.
    ASSERT_EQ(std::size(rows), size_t(InterpolationTypeCount * AnimationTypeCount));
    // Divisible by 4, so the quarters fall on whole ticks: 0, 5, 10, 15 and 20.
    constexpr int32_t duration = 20;
    for (const Row& row : rows) {
        const std::vector<float> values = Reports(row.interpolation, row.type, duration);
        ASSERT_EQ(values.size(), size_t(duration + 1));
        for (int tick = 0; tick <= duration; tick += duration / 4) {
            const float t = float(tick), d = float(duration);
            EXPECT_NEAR(values[tick], row.curve(t / d, t, d), 1e-6f)
                << "interpolation " << int(row.interpolation) << ", type " << int(row.type) << ", u = " << t / d;
        }
    }
}

TEST(EasingTable, TheBounceArcBeforeTheLastTwoOvershoots)
{
    // Between 2/2.75 and 2/2.72 the second arc goes on past 1, then the
    // third begins below it.
    const std::vector<float> values = Reports(I::Bounce, A::Out, 100);
    // A run of 100 puts tick 73 inside the narrow gap between about 0.7273 and 0.7353, where the
    // value is about 1.0076. Tick 74 is already on the third arc, at about 0.984.
    EXPECT_NEAR(values[73], 7.5625f * P(0.73f - 1.5f / 2.75f, 2) + 0.75f, 1e-6f);
    EXPECT_GT(values[73], 1.0f);
    EXPECT_LT(values[74], 1.0f);
}

TEST(EasingTable, TheElasticPeriodFollowsTheDuration)
{
    // The period is a share of the run, so a run twice as long swings the
    // same way at the same fractions.
    const std::vector<float> shortRun = Reports(I::Elastic, A::Out, 20);
    // The periods are 6 and 12 ticks, so tick 5 of the short run and tick 10 of the long one are
    // at the same point of the swing.
    const std::vector<float> longRun = Reports(I::Elastic, A::Out, 40);
    for (int tick = 0; tick <= 20; ++tick)
        EXPECT_NEAR(shortRun[tick], longRun[2 * tick], 1e-5f) << tick;
}

}  // namespace
}  // namespace kv
