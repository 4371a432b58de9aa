/*
 * Turns the elapsed fraction of a run into an eased one. Ease picks the curve and passes on the
 * In, Out or InOut choice; Elastic also takes the duration. Nothing is kept between calls, and u
 * is not limited here: TAnimationModel::NormalizedTime clamps it to 0..1 first. A value outside
 * the enumerations gives u back, the linear result.
 */
#include "scene/animation/easing.h"

#include <cmath>
#include <numbers>

namespace kv {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// n must be at least 1: r starts as x, so 5 takes four multiplications.
float IntPow(float x, int n)
{
    float r = x;
    for (int i = 1; i < n; ++i)
        r *= x;
    return r;
}

// Quadratic to Quintic: u^n at the start, its mirror at the finish.
float Power(TAnimationType type, float u, int n)
{
    // InOut joins two half-size curves at v = 1. With n = 2, u = 0.25 gives 0.5^2 / 2 = 0.125, and
    // u = 0.75 gives (2 - 0.5^2) / 2 = 0.875.
    const float v = 2 * u;
    switch (type) {
    case TAnimationType::In: return IntPow(u, n);
    case TAnimationType::Out: return 1 - IntPow(1 - u, n);
    case TAnimationType::InOut: return v < 1 ? IntPow(v, n) / 2 : (2 - IntPow(2 - v, n)) / 2;
    }
    return u;
}

float Sinusoidal(TAnimationType type, float u)
{
    switch (type) {
    case TAnimationType::In: return 1 - std::cos(u * Pi / 2);
    case TAnimationType::Out: return std::sin(u * Pi / 2);
    case TAnimationType::InOut: return -(std::cos(Pi * u) - 1) / 2;
    }
    return u;
}

// The curve itself never quite reaches its ends, so they are set exactly.
float Exponential(TAnimationType type, float u)
{
    const float v = 2 * u;
    switch (type) {
    case TAnimationType::In: return u == 0 ? 0 : std::exp2(10 * (u - 1));
    case TAnimationType::Out: return u == 1 ? 1 : 1 - std::exp2(-10 * u);
    case TAnimationType::InOut:
        if (u == 0 || u == 1)
            return u;
        return v < 1 ? std::exp2(10 * (v - 1)) / 2 : (2 - std::exp2(-10 * (v - 1))) / 2;
    }
    return u;
}

// Arcs of a circle. Outside 0..1 a root would be taken of a negative number and give NaN.
float Circular(TAnimationType type, float u)
{
    const float v = 2 * u;
    switch (type) {
    case TAnimationType::In: return -(std::sqrt(1 - u * u) - 1);
    case TAnimationType::Out: return std::sqrt(1 - (u - 1) * (u - 1));
    case TAnimationType::InOut:
        return v < 1 ? -(std::sqrt(1 - v * v) - 1) / 2 : (std::sqrt(1 - (v - 2) * (v - 2)) + 1) / 2;
    }
    return u;
}

// Amplitude 1; the period is a share of the run in ticks, so a longer run
// swings as many times, only slower.
float Elastic(TAnimationType type, float u, float duration)
{
    if (u == 0 || u == 1)
        return u;
    const float p = (type == TAnimationType::InOut ? 0.45f : 0.3f) * duration;
    // The quarter period of shift makes wave(0) = sin(-pi / 2) = -1, which brings In to 1 at its
    // end, Out to 0 at its start and both halves of InOut to 0.5 in the middle. wave divides by p,
    // so the duration must not be 0.
    const float s = p / 4;
    const auto wave = [&](float w) { return std::sin((w * duration - s) * (2 * Pi) / p); };
    switch (type) {
    case TAnimationType::In: return -(std::exp2(10 * (u - 1)) * wave(u - 1));
    case TAnimationType::Out: return std::exp2(-10 * u) * wave(u) + 1;
    case TAnimationType::InOut: {
        const float w = 2 * u - 1;
        return w < 0 ? -0.5f * std::exp2(10 * w) * wave(w) : 0.5f * std::exp2(-10 * w) * wave(w) + 1;
    }
    }
    return u;
}

// The cubic first dips below 0: In at u = 0.5 is 0.25 * (1.35079 - 1.70158), about -0.088, and Out
// mirrors that to 1.088.
float Back(TAnimationType type, float u)
{
    constexpr float s = 1.70158f;
    constexpr float s2 = 1.525f * s;
    switch (type) {
    case TAnimationType::In: return u * u * ((s + 1) * u - s);
    case TAnimationType::Out: {
        const float w = u - 1;
        return w * w * ((s + 1) * w + s) + 1;
    }
    case TAnimationType::InOut: {
        const float v = 2 * u;
        if (v < 1)
            return v * v * ((s2 + 1) * v - s2) / 2;
        const float w = v - 2;
        return (w * w * ((s2 + 1) * w + s2) + 2) / 2;
    }
    }
    return u;
}

// The bounces of a ball coming to rest at 1. The second arc runs on to
// 2/2.72 rather than 2/2.75, so the curve overshoots 1 a little and steps
// back there; lessons were timed with that step, so it stays.
float BounceOut(float x)
{
    // All four arcs share this steepness. Subtracting an arc's middle from x puts its lowest point
    // there, and the added constant sets that point's height. At x = 1 the last arc gives 0.015625
    // + 0.984375 = 1.
    constexpr float k = 7.5625f;
    if (x < 1 / 2.75f)
        return k * x * x;
    if (x < 2 / 2.72f) {
        x -= 1.5f / 2.75f;
        return k * x * x + 0.75f;
    }
    if (x < 2.5f / 2.75f) {
        x -= 2.25f / 2.75f;
        return k * x * x + 0.9375f;
    }
    x -= 2.625f / 2.75f;
    return k * x * x + 0.984375f;
}

float Bounce(TAnimationType type, float u)
{
    const float v = 2 * u;
    switch (type) {
    case TAnimationType::In: return 1 - BounceOut(1 - u);
    case TAnimationType::Out: return BounceOut(u);
    case TAnimationType::InOut: return u < 0.5f ? (1 - BounceOut(1 - v)) / 2 : BounceOut(v - 1) / 2 + 0.5f;
    }
    return u;
}

}  // namespace

float Ease(TInterpolationType interpolation, TAnimationType type, float u, float duration)
{
    switch (interpolation) {
    case TInterpolationType::Linear: return u;
    case TInterpolationType::Quadratic: return Power(type, u, 2);
    case TInterpolationType::Cubic: return Power(type, u, 3);
    case TInterpolationType::Quartic: return Power(type, u, 4);
    case TInterpolationType::Quintic: return Power(type, u, 5);
    case TInterpolationType::Sinusoidal: return Sinusoidal(type, u);
    case TInterpolationType::Exponential: return Exponential(type, u);
    case TInterpolationType::Circular: return Circular(type, u);
    case TInterpolationType::Elastic: return Elastic(type, u, duration);
    case TInterpolationType::Back: return Back(type, u);
    case TInterpolationType::Bounce: return Bounce(type, u);
    }
    return u;
}

}  // namespace kv
