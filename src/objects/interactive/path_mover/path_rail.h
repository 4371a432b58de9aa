#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace kv {

class TPathItemList;

// A path's points ordered by one of their coordinates, rounded: the rail
// along which a path mover slides an object, finding the point of the path
// at the object's x (or y). Coordinates compare as numbers, so a rail runs
// the same way on either side of 0 and beyond four digits.
class TPathRail {
public:
    enum TAxis : uint8_t { rX, rY };

    // Every point of the path in order, by its coordinate on the axis;
    // points of one coordinate keep the order of the path.
    void Build(const TPathItemList& path, TAxis axis);
    // The index of the first point at `at`, else of the nearest point below
    // it (the last of those); -1 when every point lies above it, or there
    // are none.
    int32_t Find(int32_t at) const;

private:
    // (the rounded coordinate, the point's index), sorted by the coordinate.
    std::vector<std::pair<int32_t, int32_t>> FKeys;
};

}  // namespace kv
