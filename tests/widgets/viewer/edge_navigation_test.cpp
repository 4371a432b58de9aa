/*
 * Checks two pure mappings from pointer input to virtual key numbers: a press near a side edge
 * gives one key or 0 for none, and a swipe gives a list of keys, empty when it does not count.
 */
#include "widgets/viewer/edge_navigation.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

TEST(EdgeNavigation, OnlyPressesWithin88UnitsOfAnEdgeHoldAKey)
{
    // The strip bounds are exclusive: in a width of 640 the right strip begins past 640 - 88 =
    // 552, so 552 gives 0 and 552.1 gives 2.
    struct Case {
        float x;
        float width;
        int key;
    };
    const Case cases[] = {
        {0, 640, 1},
        {87.9f, 640, 1},
        {88, 640, 0},
        {320, 640, 0},
        {552, 640, 0},
        {552.1f, 640, 2},
        {639, 640, 2},
        // A viewer narrower than both strips: the left one wins.
        {100, 150, 2},
        {50, 150, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EdgeTapKey(c.x, c.width), c.key) << "x " << c.x << " of " << c.width;
}

TEST(EdgeNavigation, OnlyAnUpwardSwipeFastOnBothAxesJumps)
{
    // Negative `vy` is upward. Both flags must be set, and a `vx` of 0 falls to the right.
    struct Case {
        const char* name;
        bool swipedX, swipedY;
        float vx, vy;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"up and to the left", true, true, -900, -900, {1, 3}},
        {"up and to the right", true, true, 900, -900, {2, 3}},
        {"up and straight, counted as right", true, true, 0, -900, {2, 3}},
        {"down and to the left", true, true, -900, 900, {}},
        {"fast across only", true, false, -900, -10, {}},
        {"fast up only", false, true, -10, -900, {}},
        {"slow", false, false, -10, -10, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SwipeKeys(c.swipedX, c.swipedY, c.vx, c.vy), c.keys) << c.name;
}

}  // namespace
}  // namespace kv::test
