// The run-and-scale object's tick and drawing.
#include "objects/motion/run_scale/dg_obj_run_scale.h"

#include "graphics/draw/dib_context.h"
#include "platform/rounding.h"
#include "scene/object/scene_services.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace kv {
namespace {

// One axis of the run: the position along it, its two ends, and the
// coordinate across it with its start and span.
struct TRunAxis {
    float& Along;
    int32_t From, To;
    float& Across;
    int32_t AcrossFrom, AcrossSpan;
};

int32_t Span(int32_t from, int32_t to)
{
    const int64_t span = std::llabs(int64_t(to) - from);
    return span == 0 ? 1 : int32_t(std::min<int64_t>(span, INT32_MAX));
}

}  // namespace

void TDGObjRunScale::RunStep(bool restart)
{
    const bool alongY = FOrient == 1;
    const int32_t spanX = Span(FFromX, FToX), spanY = Span(FFromY, FToY);
    const TRunAxis run =
        alongY ? TRunAxis{Fy, FFromY, FToY, Fx, FFromX, spanX} : TRunAxis{Fx, FFromX, FToX, Fy, FFromY, spanY};
    const auto from = float(run.From), to = float(run.To);
    const bool ahead = run.From < run.To;
    // Past the target it starts again at the start line; behind the start,
    // at the target.
    const bool behind = ahead ? run.Along < from : run.Along > from;
    const bool past = ahead ? run.Along > to : run.Along < to;
    if (behind || past) {
        if (behind)
            run.Along = to;
        if (ahead ? run.Along > to : run.Along < to)
            run.Along = from;
        if (restart) {
            // An absolute coordinate from 0 across the span, not an offset
            // from the start: the lessons were made with it so.
            const double r = FRandom && FParent ? FParent->RandomSource().generateDouble() : 0;
            run.Across = FRandom ? float(RoundHalfEven(r * run.AcrossSpan)) : float(run.AcrossFrom);
        }
    }
    const double distance = std::abs(double(RoundHalfEven<int64_t>(run.Along)) - run.From);
    const int32_t range = std::abs(int32_t(FMaxScale) - FMinScale);
    const auto k = RoundHalfEven<int64_t>(double(range) * distance / (alongY ? spanY : spanX));
    // Kept in 16 bits, as stored.
    FScale = int16_t(FReverse ? FMaxScale - k : FMinScale + k);
}

void TDGObjRunScale::Action(TDGDibContext& /*context*/)
{
    if (!FEnabled)
        return;
    FetchPicture();
    if (!FActive)
        return;
    // A parent that has just moved it takes this tick's own step.
    if (FParentSetPos) {
        FParentSetPos = false;
        return;
    }
    if (FDx == 0 && FDy == 0)
        return;
    const float oldX = Fx, oldY = Fy;
    Fx += float(FDx);
    Fy += float(FDy);
    RunStep(true);
    PositionChanged(oldX, oldY, Fx, Fy);
}

void TDGObjRunScale::Draw(TDGDibContext& context)
{
    if (!FEnabled || !FetchPicture())
        return;
    RunStep(false);
    const float scale = float(FScale) / 100.0f;
    context.DrawScale(FDib, float(RoundHalfEven(Fx)), float(RoundHalfEven(Fy)), scale, scale, uint16_t(FTrans),
                      QPointF(0.5, 0.5));
}

}  // namespace kv
