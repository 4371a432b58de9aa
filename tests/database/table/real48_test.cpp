#include "database/table/real48.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace kv {
namespace {

using Bytes = std::array<uint8_t, 6>;

// The bytes and what a Pascal compiler's real48 type reads them as (Free
// Pascal's Real2Double, printed with 17 digits so that the double is exact).
// Each value stored is the nearest of the format's values to the double.
struct Case {
    double value;
    Bytes bytes;
    double stored;
};

const Case cases[] = {
    {1, {0x81, 0, 0, 0, 0, 0}, 1},
    {-1, {0x81, 0, 0, 0, 0, 0x80}, -1},
    {0.5, {0x80, 0, 0, 0, 0, 0}, 0.5},
    {-2.5, {0x82, 0, 0, 0, 0, 0xA0}, -2.5},
    {100, {0x87, 0, 0, 0, 0, 0x48}, 100},
    {65535, {0x90, 0, 0, 0, 0xFF, 0x7F}, 65535},
    {3.14159, {0x82, 0xDC, 0x80, 0xCF, 0x0F, 0x49}, 3.1415899999992689},
    {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}, 0.10000000000002274},
    {1.0 / 3, {0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A}, 0.33333333333348492},
    {123456.789, {0x91, 0xF4, 0xFD, 0x64, 0x20, 0x71}, 123456.78900003433},
    {1e-10, {0x5F, 0xBE, 0xCE, 0xFE, 0xE6, 0x5B}, 1.0000000000000751e-10},
    {1e-30, {0x1D, 0x5E, 0xF7, 0x5F, 0x42, 0x22}, 9.9999999999988237e-31},
    {1e30, {0xE4, 0x04, 0xCD, 0xC9, 0xF2, 0x49}, 9.9999999999953474e29},
    {1.7e38, {0xFF, 0x67, 0x3C, 0x9E, 0xC9, 0x7F}, 1.7000000000000157e38},
    {2.94e-39, {0x01, 0xE0, 0x6E, 0x18, 0x0E, 0x00}, 2.9399999999980468e-39},
    {-1e-38, {0x02, 0x54, 0xED, 0xDC, 0xC7, 0xD9}, -1.0000000000002375e-38},
    // Exactly half-way between two neighbours: the even fraction wins.
    {1 + std::ldexp(1.0, -40), {0x81, 0, 0, 0, 0, 0}, 1},
    {1 + 3 * std::ldexp(1.0, -40), {0x81, 0x02, 0, 0, 0, 0}, 1 + std::ldexp(1.0, -38)},
    // Rounding up carries into the exponent.
    {2 - std::ldexp(1.0, -45), {0x82, 0, 0, 0, 0, 0}, 2},
};

TEST(Real48, EncodesToTheNearestAndDecodesAsPascalDoes)
{
    for (const Case& c : cases) {
        Bytes got{};
        EXPECT_TRUE(DoubleToReal48(c.value, got.data())) << c.value;
        EXPECT_EQ(got, c.bytes) << c.value;
        EXPECT_EQ(Real48ToDouble(c.bytes.data()), c.stored) << c.value;
    }
}

TEST(Real48, ZeroExponentReadsZeroWhateverTheOtherBytes)
{
    const Bytes b{0, 0xFF, 0x12, 0x34, 0x56, 0xFF};
    EXPECT_EQ(Real48ToDouble(b.data()), 0.0);
}

TEST(Real48, ValuesBelowTheRangeStoreZero)
{
    for (double v : {1e-40, -1e-45, 0.0, -0.0}) {
        Bytes b{1, 1, 1, 1, 1, 1};
        EXPECT_TRUE(DoubleToReal48(v, b.data())) << v;
        EXPECT_EQ(b, Bytes{}) << v;
    }
}

TEST(Real48, TooLargeOrNotANumberFails)
{
    for (double v :
         {1.8e38, -1e39, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        Bytes b{1, 1, 1, 1, 1, 1};
        EXPECT_FALSE(DoubleToReal48(v, b.data())) << v;
        EXPECT_EQ(b, Bytes{}) << v;
    }
}

}  // namespace
}  // namespace kv
