/*
 * Builds the points an object steps through, from a straight line, a sine wave or a path mover's
 * list, and answers lookups by index. Each builder empties the old path before it checks its
 * input, so a refused line leaves no points behind. No builder touches the index; where it lies
 * past the end of the new path, lookups give zeros until it is set again.
 */
#include "scene/path/path_object.h"

#include "graphics/geometry/geometry_routines.h"
#include "platform/rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace kv {
namespace {

// Keeps the first sampled point and then every step-th, counting from the
// end where sampling starts.
class TStepSampler {
public:
    // At least 1, as Add divides by it; a step of 4 keeps samples 0, 4, 8 and so on.
    explicit TStepSampler(int32_t step) : FStep(std::max(step, 1)) {}

    void Add(int64_t x, int64_t y)
    {
        if (FCount % FStep == 0)
            Points.push_back({float(x), float(y), 0});
        ++FCount;
    }

    std::vector<TPathItem> Points;

private:
    int64_t FStep;
    int64_t FCount = 0;
};

// Bresenham's line from (x1, y1) to (x2, y2). A slanted line is sampled from
// its end with the smaller main coordinate; the answer tells whether that was
// (x2, y2).
bool SampleLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, TStepSampler& s)
{
    const int64_t dx = std::llabs(x2 - x1), dy = std::llabs(y2 - y1);
    if (x1 == x2 || y1 == y2) {
        // Straight across or down (or a single point), from the start to the end.
        const int64_t sx = (x2 > x1) - (x2 < x1), sy = (y2 > y1) - (y2 < y1);
        for (int64_t x = x1, y = y1;; x += sx, y += sy) {
            s.Add(x, y);
            if (x == x2 && y == y2)
                return false;
        }
    }
    const bool mostlyHorizontal = dx >= dy;
    const bool reverse = mostlyHorizontal ? x1 > x2 : y1 > y2;
    // Walk along the main axis a (x or y) from its smaller end, the minor axis b following.
    int64_t a = reverse ? (mostlyHorizontal ? x2 : y2) : (mostlyHorizontal ? x1 : y1);
    int64_t b = reverse ? (mostlyHorizontal ? y2 : x2) : (mostlyHorizontal ? y1 : x1);
    const int64_t aEnd = reverse ? (mostlyHorizontal ? x1 : y1) : (mostlyHorizontal ? x2 : y2);
    const bool bGrows = mostlyHorizontal ? y2 > y1 : x2 > x1;
    // Walking from the far end turns the minor direction round: (10, 0) to (0, 4) is walked from x
    // = 0, with y falling from 4 to 0.
    const int64_t bStep = (bGrows != reverse) ? 1 : -1;
    const int64_t da = mostlyHorizontal ? dx : dy, db = mostlyHorizontal ? dy : dx;
    const auto add = [&] { mostlyHorizontal ? s.Add(a, b) : s.Add(b, a); };
    // The sign of e decides when the minor axis moves. From (0, 0) to (4, 2) it runs 0, -4, 0, -4,
    // 0, which gives (0, 0), (1, 1), (2, 1), (3, 2), (4, 2).
    int64_t e = 2 * db - da;
    add();
    while (a < aEnd) {
        ++a;
        if (e < 0) {
            e += 2 * db;
        } else {
            e += 2 * (db - da);
            b += bStep;
        }
        add();
    }
    return reverse;
}

}  // namespace

bool TDGPathObject::CreateLinear(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t aStep)
{
    FPath.clear();
    EnableRotating = false;
    // Widened before subtracting, since the difference of two 32-bit coordinates can overflow.
    if (std::max(std::llabs(int64_t(x2) - x1), std::llabs(int64_t(y2) - y1)) > MaxLength)
        return false;
    TStepSampler sampler(aStep);
    if (SampleLine(x1, y1, x2, y2, sampler))
        std::reverse(sampler.Points.begin(), sampler.Points.end());
    FPath = std::move(sampler.Points);
    // Comes after the move, because SetAngle writes to the points in FPath.
    SetAngle(float(GetLineAngle(float(x1), float(y1), float(x2), float(y2))));
    return true;
}

bool TDGPathObject::CreateSineLine(float x1, float y1, float x2, float y2, float aAmp, float aFreq, int32_t aStep)
{
    FPath.clear();
    const float distance = PointDistance(x1, y1, x2, y2);
    // Put as a negation so that a distance of NaN is refused too.
    if (!(distance <= float(MaxLength)))
        return false;
    const double theta = GetLineAngle(x1, y1, x2, y2) * std::numbers::pi / 180;
    const double c = std::cos(theta), s = std::sin(theta);
    const int32_t n = RoundHalfEven(distance);
    const int32_t step = std::max(aStep, 1);
    for (int32_t i = 0; i <= n; ++i) {
        if (i % step != 0)
            continue;
        // The wave is laid out pointing straight up, ox to the side and oy as -i, then turned by
        // theta: at 90 degrees distance i lands at x1 + i, and a positive swing goes towards
        // larger y.
        const double ox = aFreq == 0 ? 0.0 : aAmp * std::sin(i / double(aFreq)), oy = -double(i);
        FPath.push_back({float(x1 + (ox * c - oy * s)), float(y1 + (ox * s + oy * c)), 0});
    }
    if (FPath.empty())
        FPath.push_back({x2, y2, 0});
    // With a length of 10 and a step of 4 the points lie at 0, 4 and 8, and the one at 8 moves to
    // the end.
    FPath.back().X = x2;
    FPath.back().Y = y2;
    return true;
}

void TDGPathObject::CreateFromPathMover(const TPathItemList* path, TPointF firstPos)
{
    FPath.clear();
    if (!path || path->Count() == 0)
        return;
    const TPathItem* first = path->GetItem(0);
    const double dx = double(firstPos.X) - first->X, dy = double(firstPos.Y) - first->Y;
    for (int i = 0; i < path->Count(); ++i) {
        const TPathItem* p = path->GetItem(i);
        FPath.push_back({float(p->X + dx), float(p->Y + dy), p->Angle});
    }
}

void TDGPathObject::CopyToPathMover(TPathItemList* path) const
{
    if (!path)
        return;
    for (const TPathItem& p : FPath)
        path->Add(p);
}

void TDGPathObject::SetAngle(float value)
{
    for (TPathItem& p : FPath)
        p.Angle = value;
}

TPointF TDGPathObject::GetPoint(int idx) const
{
    return Valid(idx) ? TPointF{FPath[size_t(idx)].X, FPath[size_t(idx)].Y} : TPointF{};
}

float TDGPathObject::GetAngle(int idx) const
{
    return Valid(idx) ? FPath[size_t(idx)].Angle : 0.0f;
}

}  // namespace kv
