/*
 * Checks the angle and distance helpers used for drawing. Angles are in degrees, with 0 pointing
 * up and growing clockwise on a screen whose y axis points down, so 90 is right and 180 is down.
 * The cases concentrate on boundaries: exact multiples of 45, points on an edge, and values that
 * are not finite.
 */
#include "graphics/geometry/geometry_routines.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace kv {
namespace {

// NaN is unequal even to itself, so results are tested with std::isnan rather than by comparison.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The result takes the sign of the first argument, and the sign of the divisor does not matter: 10
// by -3 leaves 1.
TEST(FloatMod, KeepsTheFractionAndTheSign)
{
    EXPECT_DOUBLE_EQ(FloatMod(370.5, 360), 10.5);
    EXPECT_DOUBLE_EQ(FloatMod(-10, 360), -10);
    EXPECT_DOUBLE_EQ(FloatMod(-370.25, 360), -10.25);
    EXPECT_DOUBLE_EQ(FloatMod(720, 360), 0);
    EXPECT_DOUBLE_EQ(FloatMod(10, -3), 1);
    EXPECT_DOUBLE_EQ(FloatMod(1e300, 360), std::fmod(1e300, 360)) << "beyond every whole-number type";
    EXPECT_TRUE(std::isnan(FloatMod(5, 0))) << "no whole multiples of 0: not a number, not a crash";
    EXPECT_TRUE(std::isnan(FloatMod(NaN, 360)));
}

TEST(AngleOctant, ExactDirectionsAndOpenOctants)
{
    struct Case {
        double angle;
        int32_t octant;
    };
    // An exact multiple of 45 returns the angle itself, and anything between two of them returns
    // an octant number from 1 to 8. Thus 45 gives 45 but 45.5 gives 2. Angles past a full turn
    // wrap, 400 becoming 40 and so octant 1, and -90 becomes 270. At -400 the answer is 0, as it
    // is for NaN and infinity.
    const Case cases[] = {
        {0, 0},     {0.001, 1}, {44.99, 1},
        {45, 45},   {45.5, 2},  {90, 90},
        {100, 3},   {135, 135}, {179.9, 4},
        {180, 180}, {200, 5},   {225, 225},
        {269, 6},   {270, 270}, {300, 7},
        {315, 315}, {315.5, 8}, {359.99, 8},
        {360, 0},   {-90, 270}, {400, 1},
        {405, 45},  {-400, 0},  {-360, 0},
        {-0.5, 8},  {NaN, 0},   {std::numeric_limits<double>::infinity(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AngleOctant(c.angle), c.octant) << c.angle;
}

TEST(RayExitPoint, MeetsTheEdgeLines)
{
    const QRect r(0, 0, 100, 100);  // left 0, top 0, right 100, bottom 100
    struct Case {
        double angle;
        int x, y;
        QPoint expected;
    };
    // The ray is met with the endless line through an edge, so a result may lie outside the
    // rectangle: at 225 it falls 60 to the bottom, which gives x = 50 − 60 = −10. Offsets are
    // rounded, not cut off: tan 30 × 60 is 34.64 and gives 85.
    const Case cases[] = {
        {0, 50, 40, {50, 0}},
        {90, 50, 40, {100, 40}},
        {180, 50, 40, {50, 100}},
        {270, 50, 40, {0, 40}},
        {45, 50, 40, {90, 0}},   // tan 45 × 40
        {30, 50, 40, {73, 0}},   // 50 + [23.09]
        {60, 50, 40, {119, 0}},  // 50 + [40 / tan 30]: not clipped to the corner
        {135, 50, 40, {100, 90}},
        {150, 50, 40, {85, 100}},  // 50 + [tan 30 × 60]
        {225, 50, 40, {-10, 100}},
        {240, 50, 40, {0, 69}},  // 40 + [tan 30 × 50]
        {315, 50, 40, {0, -10}},
        {330, 50, 40, {27, 0}},  // 50 − [tan 30 × 40]
        {-90, 50, 40, {0, 40}},
        {450, 50, 40, {100, 40}},
        {0, 50, 0, {50, -10}},    // on the top edge: 10 further
                                  // out
        {270, 0, 40, {-10, 40}},  // on the left edge
        {0, 150, 40, {150, 40}},  // outside: the point itself
        {0, 100, 40, {100, 40}},  // the right edge is outside
        {0, 50, 100, {50, 100}},
        {NaN, 50, 40, {50, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RayExitPoint(c.angle, c.x, c.y, r), c.expected) << c.angle << " from " << c.x << ", " << c.y;
}

TEST(RayExitPoint, NearlyFlatRaysSaturate)
{
    // The tangent is about 5.7e11, and times 40 that is far beyond an int. The coordinate has to
    // stay large and positive instead of wrapping.
    const QPoint p = RayExitPoint(89.9999999999, 50, 40, QRect(0, 0, 100, 100));
    EXPECT_EQ(p.y(), 0);
    EXPECT_GT(p.x(), 1'000'000);
}

TEST(GetLineAngle, DirectionsCountPixels)
{
    struct Case {
        float x2, y2;
        double angle;
    };
    // Both pixels at the ends are counted, so each distance grows by one: from 0, 0 to 10, -1 the
    // sides are 11 and 2.
    const Case cases[] = {
        {10, -10, 45},
        {10, 10, 135},
        {-10, 10, 225},
        {-10, -10, 315},
        {0, -5, 0},
        {5, 0, 90},
        {0, 5, 180},
        {-5, 0, 270},
        {10, -1, std::atan(11.0 / 2) * 180 / std::numbers::pi},  // about 79.7
        {0, 0, 0},
        {0.00009f, -0.00009f, 0},  // equal within single precision
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GetLineAngle(0, 0, c.x2, c.y2), c.angle, 1e-9) << c.x2 << ", " << c.y2;
    // At 20000 a difference of 1 still counts as equal and gives 0, while a difference of 3 is a
    // real line to the right.
    EXPECT_NEAR(GetLineAngle(20000, 0, 20001, 0), 0, 1e-9) << "tolerance grows with the magnitude";
    EXPECT_NEAR(GetLineAngle(20000, 0, 20003, 0), 90, 1e-9);
    EXPECT_EQ(GetLineAngle(0, 0, std::numeric_limits<float>::quiet_NaN(), 5), 0);
}

TEST(PointDistance, AxisAndDiagonal)
{
    EXPECT_EQ(PointDistance(0, 0, 3, 4), 5);
    EXPECT_EQ(PointDistance(2, 1, 2, 7), 6);
    EXPECT_EQ(PointDistance(1, 2, -4, 2), 5);
    EXPECT_EQ(PointDistance(7, 7, 7, 7), 0);
    // The differences alone are twice the largest float, so the result becomes infinity.
    const float big = std::numeric_limits<float>::max();
    EXPECT_TRUE(std::isinf(PointDistance(-big, -big, big, big)));
}

}  // namespace
}  // namespace kv
