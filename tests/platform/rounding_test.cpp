/*
 * Pins down how doubles become integers: ties go to even, and what does not fit is clamped.
 */
#include "platform/rounding.h"

#include <gtest/gtest.h>
#include <limits>

namespace kv {
namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    struct Case {
        double in;
        int32_t out;
    };
    // 1.5 and 2.5 both give 2; 2.4999 and 2.5001 are no ties and go to the nearer integer.
    const Case cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {-0.5, 0},  {-1.5, -2},
                          {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-3.7, -4}, {7.0, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(Rounding, SaturatesInsteadOfUndefinedBehaviour)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(SaturateCast<int32_t>(nan), 0);
    EXPECT_EQ(SaturateCast<int32_t>(inf), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(SaturateCast<int32_t>(-inf), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(SaturateCast<int16_t>(40000.0), 32767);
    EXPECT_EQ(SaturateCast<uint8_t>(-3.0), 0);
    EXPECT_EQ(SaturateCast<uint8_t>(255.9), 255);
    EXPECT_EQ(SaturateCast<int64_t>(1e30), std::numeric_limits<int64_t>::max());
    // The even neighbour of 32767.5 is 32768, one too many for 16 bits, so the result is clamped.
    EXPECT_EQ(RoundHalfEven<int16_t>(32767.5), 32767);
    // Towards zero; rounding down would give -3.
    EXPECT_EQ(TruncSat(-2.9), -2);
}

}  // namespace
}  // namespace kv
