#pragma once

#include "scene/animation/easing.h"

#include <cstdint>
#include <functional>

namespace kv {

// A clock counted in scene ticks (one per action pass of the scene) that
// animates one number. Each pass runs the time from 0 to Duration (or back
// with Inverse), and every processed tick reports
// StartValue + (StopValue - StartValue) x eased fraction to OnProcess.
// A run can loop, go there and back (AutoReverse) and be held (Pause).
//
// The model has no time of its own: its owner calls ProcessTick once per
// tick of the scene, so the scene's clock drives it and tests drive it tick
// by tick.
//
// Settings from text or scripts are kept in range here, so that nothing an
// author writes divides by zero or turns a value into NaN or infinity:
// Duration stays in MinDuration..2^32-1, values stay finite singles, indices
// outside their enumeration are ignored.
class TAnimationModel final {
public:
    // Shorter runs are lengthened to this many ticks.
    static constexpr uint32_t MinDuration = 5;

    // Not copyable: the events are bound to the owner. Assign copies settings.
    TAnimationModel() = default;
    TAnimationModel(const TAnimationModel&) = delete;
    TAnimationModel& operator=(const TAnimationModel&) = delete;

    uint32_t Duration() const { return FDuration; }
    // Ticks of one pass; below MinDuration (a negative count too) gives
    // MinDuration, above the 32-bit range its largest value. -1 is the
    // longest run, as lessons use it: the 32-bit count it always stood for.
    static constexpr int64_t LongestRun = -1;
    void SetDuration(int64_t ticks);
    bool Loop() const { return FLoop; }
    void SetLoop(bool value) { FLoop = value; }
    bool AutoReverse() const { return FAutoReverse; }
    void SetAutoReverse(bool value) { FAutoReverse = value; }
    bool Inverse() const { return FInverse; }
    void SetInverse(bool value) { FInverse = value; }
    // Ticks are ignored while set; the time and value stay where they are.
    bool Pause() const { return FPause; }
    void SetPause(bool value) { FPause = value; }
    bool StartFromCurrent() const { return FStartFromCurrent; }
    void SetStartFromCurrent(bool value) { FStartFromCurrent = value; }

    TAnimationType AnimationType() const { return FAnimationType; }
    void SetAnimationType(TAnimationType value) { FAnimationType = value; }
    int32_t AnimationTypeIndex() const { return int32_t(FAnimationType); }
    // 0 In, 1 Out, 2 InOut; any other number is ignored.
    void SetAnimationTypeIndex(int32_t index);
    TInterpolationType Interpolation() const { return FInterpolation; }
    void SetInterpolation(TInterpolationType value) { FInterpolation = value; }
    int32_t InterpolationIndex() const { return int32_t(FInterpolation); }
    // 0 Linear .. 10 Bounce; any other number is ignored.
    void SetInterpolationIndex(int32_t index);

    // Stored as singles: NaN gives 0, values beyond the single range its ends.
    float StartValue() const { return FStartFloat; }
    void SetStartValue(double value);
    float StopValue() const { return FStopFloat; }
    void SetStopValue(double value);

    // The settings of `source` (duration, direction, loop, reverse, easing,
    // values, start from current); not its run, time or pause.
    void Assign(const TAnimationModel& source);

    // Runs from the start of the current direction, asks OnGetFirstFrame for
    // the start value when StartFromCurrent is on, and reports the first
    // value at once. Restarting a running model fires no OnFinish.
    void Start();
    // Ends a run at the end of its direction and reports the end value.
    void Stop();
    // Ends a run where it is, without a report.
    void StopAtCurrent();
    // One tick of a running, unpaused model: moves the time, turns or ends
    // the pass at its ends, reports the value and, when the run ended,
    // fires OnFinish.
    void ProcessTick();

    bool Running() const { return FRunning; }
    // In ticks, 0..Duration.
    float CurrentTime() const { return FTime; }
    // The eased fraction at the current time.
    float NormalizedTime() const;
    // The value at the current time, the one reported to OnProcess.
    float CurrentValue() const;

    // Asked at each start when StartFromCurrent is on: may replace the start
    // value (handed in) with the animated thing's current one.
    std::function<void(TAnimationModel* sender, float& value)> OnGetFirstFrame;
    // Each processed value.
    std::function<void(TAnimationModel* sender, float value)> OnProcess;
    // Once for every run that ends: the last tick of a run, Stop or
    // StopAtCurrent of a running model.
    std::function<void(TAnimationModel* sender)> OnFinish;

private:
    void FirstFrame();
    void ProcessAnimation();
    bool ReachEnd(float end, float otherEnd, bool awayFromEnd);
    void Halt(bool reportEnd);
    void Finished();

    int32_t FTickCount = 0;   // turns already made by a single there-and-back run
    uint32_t FDuration = 10;  // never below MinDuration, so a run always has a length
    float FTime = 0;
    bool FInverse = false;
    bool FSavedInverse = false;  // the direction a there-and-back run started in
    bool FLoop = false;
    bool FPause = false;
    bool FRunning = false;
    TInterpolationType FInterpolation = TInterpolationType::Linear;
    TAnimationType FAnimationType = TAnimationType::In;
    bool FAutoReverse = false;
    float FStartFloat = 0;
    float FStopFloat = 0;
    bool FStartFromCurrent = false;
};

}  // namespace kv
