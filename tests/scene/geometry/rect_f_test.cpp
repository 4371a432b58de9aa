#include "scene/geometry/rect_f.h"

#include <gtest/gtest.h>
#include <limits>

namespace kv {
namespace {

// The left and top edges are inside, the right and bottom ones outside, as
// every object rectangle of a scene keeps them; a point that is no number
// lies nowhere.
TEST(RectF, ContainsItsLeftAndTopEdgesButNotItsRightAndBottom)
{
    const TRectF r{10, 20, 30, 50};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        float x, y;
        bool inside;
    } cases[] = {
        {"the middle", 20, 35, true},
        {"the top left corner", 10, 20, true},
        {"the left edge", 10, 49.99f, true},
        {"just inside the bottom right corner", 29.99f, 49.99f, true},
        {"the right edge", 30, 35, false},
        {"the bottom edge", 20, 50, false},
        {"the bottom right corner", 30, 50, false},
        {"just left of it", 9.99f, 35, false},
        {"just above it", 20, 19.99f, false},
        {"no number", nan, 35, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.Contains(c.x, c.y), c.inside) << c.name;
    // The right neighbour takes the shared edge; one with no width holds none.
    EXPECT_TRUE((TRectF{30, 20, 50, 50}.Contains(30, 35)));
    EXPECT_FALSE((TRectF{10, 20, 10, 50}.Contains(10, 30)));
}

}  // namespace
}  // namespace kv
