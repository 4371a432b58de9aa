#pragma once

#include "scene/geometry/rect_f.h"
#include "scene/path/path_item_list.h"

#include <cstdint>
#include <vector>

namespace kv {

// The motion path every scene object owns: points the object visits one a
// tick, by index. It is built as a straight line, a wave along a line, or a
// copy of a path mover's path moved to a start point.
class TDGPathObject {
public:
    // Lines and waves longer than this along their main axis are refused:
    // the points would not fit in memory, nor their sampling in a frame.
    static constexpr int64_t MaxLength = int64_t(1) << 20;

    // Removes every point; the index stays.
    void Clear() { FPath.clear(); }

    // The points of the line from (x1, y1) to (x2, y2) as Bresenham's
    // algorithm visits them, both ends included, keeping every aStep-th (a
    // step below 1 keeps all); each carries the direction of the whole line.
    // The path runs from (x1, y1) even where the line was sampled from its
    // other end, so it then starts at the kept point nearest (x1, y1).
    // Rotation is switched off. False, and no points, for a line longer than
    // MaxLength.
    bool CreateLinear(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t aStep);
    // A point every aStep units along the line (a step below 1: every unit),
    // swung aAmp × sin(d / aFreq) to the side at distance d, the last point
    // moved to (x2, y2); angles 0. With aFreq 0 there is no swing. False, and
    // no points, for a line longer than MaxLength.
    bool CreateSineLine(float x1, float y1, float x2, float y2, float aAmp, float aFreq, int32_t aStep);
    // The points of path (nothing when it is nullptr or empty) shifted so
    // that the first lies at firstPos, each keeping its angle.
    void CreateFromPathMover(const TPathItemList* path, TPointF firstPos);
    // Appends copies of the points to path; nothing for nullptr.
    void CopyToPathMover(TPathItemList* path) const;
    void SetAngle(float value);

    int MaxPoint() const { return int(FPath.size()); }
    int32_t Index() const { return FIndex; }
    void SetIndex(int32_t index) { FIndex = index; }
    // (0, 0) and angle 0 outside the path.
    TPointF GetPoint(int idx) const;
    float GetAngle(int idx) const;
    TPointF CurrentPoint() const { return GetPoint(FIndex); }
    float CurrentAngle() const { return GetAngle(FIndex); }

    // The moving object turns to each point's angle.
    bool EnableRotating = false;

private:
    bool Valid(int idx) const { return idx >= 0 && idx < MaxPoint(); }

    int32_t FIndex = 0;
    std::vector<TPathItem> FPath;
};

}  // namespace kv
