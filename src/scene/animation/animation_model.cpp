#include "scene/animation/animation_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv {

namespace {

// A number as a finite single: NaN gives 0, values beyond the single range
// its ends (a plain conversion would be undefined there).
float FiniteSingle(double value)
{
    constexpr double max = std::numeric_limits<float>::max();
    return std::isnan(value) ? 0.0f : float(std::clamp(value, -max, max));
}

}  // namespace

void TAnimationModel::SetDuration(int64_t ticks)
{
    constexpr uint32_t longest = std::numeric_limits<uint32_t>::max();
    FDuration = ticks == LongestRun ? longest : uint32_t(std::clamp<int64_t>(ticks, MinDuration, longest));
}

void TAnimationModel::SetAnimationTypeIndex(int32_t index)
{
    if (index >= 0 && index < AnimationTypeCount)
        FAnimationType = TAnimationType(index);
}

void TAnimationModel::SetInterpolationIndex(int32_t index)
{
    if (index >= 0 && index < InterpolationTypeCount)
        FInterpolation = TInterpolationType(index);
}

void TAnimationModel::SetStartValue(double value)
{
    FStartFloat = FiniteSingle(value);
}

void TAnimationModel::SetStopValue(double value)
{
    FStopFloat = FiniteSingle(value);
}

void TAnimationModel::Assign(const TAnimationModel& source)
{
    FDuration = source.FDuration;
    FInverse = source.FInverse;
    FAutoReverse = source.FAutoReverse;
    FLoop = source.FLoop;
    FAnimationType = source.FAnimationType;
    FInterpolation = source.FInterpolation;
    FStartFloat = source.FStartFloat;
    FStopFloat = source.FStopFloat;
    FStartFromCurrent = source.FStartFromCurrent;
}

void TAnimationModel::Start()
{
    if (!FLoop)
        FTickCount = 0;
    // A restart of a there-and-back run begins in the direction the run began in.
    if (FAutoReverse) {
        if (FRunning)
            FInverse = FSavedInverse;
        else
            FSavedInverse = FInverse;
    }
    FRunning = true;
    FTime = FInverse ? float(FDuration) : 0.0f;
    FirstFrame();
    ProcessAnimation();
}

void TAnimationModel::Stop()
{
    Halt(true);
}

void TAnimationModel::StopAtCurrent()
{
    Halt(false);
}

// Without the report the time stays where it is, so CurrentValue stays the
// value last reported.
void TAnimationModel::Halt(bool reportEnd)
{
    if (!FRunning)
        return;
    // Not running from here on, so that a handler of the report that stops
    // the model again finds no run to end a second time.
    FRunning = false;
    if (reportEnd) {
        const bool inverse = FAutoReverse ? FSavedInverse : FInverse;
        FTime = inverse ? 0.0f : float(FDuration);
        ProcessAnimation();
    }
    Finished();
}

void TAnimationModel::ProcessTick()
{
    if (!FRunning || FPause)
        return;
    FTime += FInverse ? -1.0f : 1.0f;
    const float end = float(FDuration);
    bool ended = false;
    if (FTime >= end)
        ended = ReachEnd(end, 0, true);
    else if (FTime <= 0)
        ended = ReachEnd(0, end, false);
    // Decided before the report: a handler that stops the model meanwhile
    // ends the run itself, and the end is announced once.
    if (ended)
        FRunning = false;
    ProcessAnimation();
    if (ended)
        Finished();
}

// The time has passed `end`: a looping there-and-back run turns, a loop
// starts over from `otherEnd`, a single there-and-back run turns once, and
// anything else ends (true). `awayFromEnd` is the direction that leaves `end`.
bool TAnimationModel::ReachEnd(float end, float otherEnd, bool awayFromEnd)
{
    FTime = end;
    if (FLoop && FAutoReverse) {
        FInverse = awayFromEnd;
    } else if (FLoop) {
        FTime = otherEnd;
    } else if (FAutoReverse && FTickCount == 0) {
        FTickCount = 1;
        FInverse = awayFromEnd;
    } else {
        return true;
    }
    return false;
}

void TAnimationModel::Finished()
{
    if (FAutoReverse)
        FInverse = FSavedInverse;
    if (OnFinish)
        OnFinish(this);
}

float TAnimationModel::NormalizedTime() const
{
    const float duration = float(FDuration);
    // A duration shortened under a running model leaves the time past the
    // new end until the next tick brings it back; the fraction holds at the
    // end meanwhile, where a curve with a square root would give NaN.
    const float u = std::clamp(FTime / duration, 0.0f, 1.0f);
    return Ease(FInterpolation, FAnimationType, u, duration);
}

float TAnimationModel::CurrentValue() const
{
    // In double, so that start and stop values at the ends of the single
    // range cannot overflow to infinity (and times 0 to NaN) on the way.
    const double start = FStartFloat;
    return FiniteSingle(start + (double(FStopFloat) - start) * NormalizedTime());
}

void TAnimationModel::FirstFrame()
{
    if (!FStartFromCurrent || !OnGetFirstFrame)
        return;
    float value = FStartFloat;
    OnGetFirstFrame(this, value);
    SetStartValue(value);
}

void TAnimationModel::ProcessAnimation()
{
    if (OnProcess)
        OnProcess(this, CurrentValue());
}

}  // namespace kv
