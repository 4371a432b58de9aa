#pragma once

#include <cstdint>

namespace kv {

// Which end of a curve the easing works on: the start (In), the finish (Out)
// or both, each over half the run (InOut). Stored and scripted as 0, 1, 2.
enum class TAnimationType : uint8_t { In, Out, InOut };
inline constexpr int32_t AnimationTypeCount = 3;

// The easing curves, stored and scripted as 0 (Linear) .. 10 (Bounce).
enum class TInterpolationType : uint8_t {
    Linear,
    Quadratic,
    Cubic,
    Quartic,
    Quintic,
    Sinusoidal,
    Exponential,
    Circular,
    Elastic,
    Back,
    Bounce,
};
inline constexpr int32_t InterpolationTypeCount = 11;

// The eased fraction of a run at `u` (elapsed time over duration, 0..1) for a
// run of `duration` ticks: 0 at the start and 1 at the end, Elastic and Back
// swinging past both on the way. Only Elastic depends on the duration, whose
// period is counted in ticks. Computed in single precision, as the stored
// lessons were timed with.
float Ease(TInterpolationType interpolation, TAnimationType type, float u, float duration);

}  // namespace kv
