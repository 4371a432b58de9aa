/*
 * Checks the text FloatToStrSep gives for a table of numbers and separators, from rounding to 15
 * digits up to infinity and NaN.
 */
#include "objects/interactive/label/label_format.h"

#include <gtest/gtest.h>
#include <limits>

namespace kv {
namespace {

TEST(LabelFormat, NumbersShowInTheGeneralFormWithTheChosenSeparator)
{
    struct Case {
        double value;
        const char16_t* separator;
        const char16_t* shown;
    };
    // Rows stand on both sides of each change to the exponent form: 123456789012345 stays plain
    // and 1e15 does not, 0.00001 stays plain and 0.000001 becomes 1E-6. A separator may have more
    // than one character.
    const Case cases[] = {
        {2.5, u",", u"2,5"},
        {1.0 / 3, u",", u"0,333333333333333"},
        {2.0 / 3, u".", u"0.666666666666667"},
        {0, u",", u"0"},
        {-12, u",", u"-12"},
        {100, u",", u"100"},
        {123456789012345, u",", u"123456789012345"},
        {1e15, u",", u"1E15"},
        {1234567890123456789.0, u",", u"1,23456789012346E18"},
        {0.0001, u",", u"0,0001"},
        {0.00001, u",", u"0,00001"},
        {0.000001, u",", u"1E-6"},
        {-1.5e-7, u",", u"-1,5E-7"},
        {9.9999999999999999, u",", u"10"},
        {2.5, u"ab", u"2ab5"},
        {std::numeric_limits<double>::quiet_NaN(), u",", u"NAN"},
        {-std::numeric_limits<double>::infinity(), u",", u"-INF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStrSep(c.value, QString::fromUtf16(c.separator)), QString::fromUtf16(c.shown)) << c.value;
}

}  // namespace
}  // namespace kv
