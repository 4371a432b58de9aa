/*
 * Checks which point of a path TPathRail::Find picks for a whole-number coordinate. PathAlong
 * turns a list of coordinates into a path, a rail is built over it, and each row of the table runs
 * once along x and once along y with the same expected index.
 */
#include "objects/interactive/path_mover/path_rail.h"

#include "scene/path/path_item_list.h"

#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

TPathItemList PathAlong(const std::vector<float>& xs, bool vertical = false)
{
    TPathItemList path;
    // The other axis holds 7 for each point, so a rail that read the wrong axis would see one
    // coordinate throughout.
    for (const float x : xs)
        path.Add(vertical ? TPathItem{7, x, 0} : TPathItem{x, 7, 0});
    return path;
}

TEST(PathRail, FindsThePointAtACoordinateOrTheNearestBelowAsNumbers)
{
    // An Index of -1 means that no point lies at or below the coordinate. In {0, 10, 10, 20}, 10
    // gives the first match, index 1, while 15 falls back to the last 10, index 2. Half to even
    // turns 2.5 into 2 and 3.5 into 4, so 3 lands on index 1.
    const struct {
        const char* Name;
        std::vector<float> Path;
        int32_t At;
        int32_t Index;
    } rows[] = {
        {"on a point", {0, 10, 20, 30}, 20, 2},
        {"between two points", {0, 10, 20, 30}, 15, 1},
        {"beyond the last", {0, 10, 20, 30}, 35, 3},
        {"below the first", {10, 20}, 5, -1},
        {"out of order", {30, 0, 20, 10}, 25, 2},
        {"the first of one coordinate, else the last below", {0, 10, 10, 20}, 10, 1},
        {"the last below of one coordinate", {0, 10, 10, 20}, 15, 2},
        {"coordinates rounded half to even", {-0.5f, 2.5f, 3.5f}, 3, 1},
        // Four-digit texts would order "-0001" before "-0005" before "-0010".
        {"below 0, between two points", {-30, -10, -5, 0, 5}, -7, 1},
        {"below 0, just under 0", {-30, -10, -5, 0, 5}, -1, 2},
        {"below 0, on a point", {-30, -10, -5, 0, 5}, -10, 1},
        {"across 0", {-30, -10, -5, 0, 5}, 3, 3},
        // And "10001" before "9998".
        {"at 9,999", {9990, 9998, 10004, 12000}, 9999, 1},
        {"just past 9,999", {9990, 9998, 10004, 12000}, 10001, 1},
        {"from 10,000 on, on a point", {9990, 9998, 10004, 12000}, 10004, 2},
        {"from 10,000 on, between two points", {9990, 9998, 10004, 12000}, 11000, 2},
        {"far beyond", {9990, 9998, 10004, 12000}, 200000, 3},
        {"no points", {}, 0, -1},
    };
    for (const auto& row : rows) {
        for (const bool vertical : {false, true}) {
            TPathRail rail;
            rail.Build(PathAlong(row.Path, vertical), vertical ? TPathRail::rY : TPathRail::rX);
            EXPECT_EQ(rail.Find(row.At), row.Index) << row.Name << (vertical ? ", along y" : ", along x");
        }
    }
}

}  // namespace
}  // namespace kv
