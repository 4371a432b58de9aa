/*
 * Checks the conversion of numbers to and from stored text, which must use a decimal point
 * whatever the user's locale. The floating-point conversions run in a fixture that switches both
 * the Qt and the C library locale and puts them back afterwards. Reading is strict: text that is
 * not wholly a number gives the caller's fallback instead of a partial value.
 */
#include "graphics/text/number_text.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>
#include <string>

namespace kv {
namespace {

// Runs the number tests under a user locale whose decimal point is ','
// (Qt's default locale always, the C library's where the machine has one),
// since that is where a locale-dependent formatter would go wrong.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A null name only queries the locale. The result is copied into a string because later
        // setlocale calls may overwrite the buffer it points to.
        saved_ = std::setlocale(LC_ALL, nullptr);
        // Stops at the first locale the machine has. If none is installed the C library keeps its
        // own, and the Qt default set below still provides the comma.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "vi_VN.UTF-8", "ru_RU.UTF-8"})
            if (std::setlocale(LC_ALL, name))
                break;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ASSERT_EQ(QLocale().decimalPoint(), u",");
    }
    // Both locales are process-wide, so leaving them changed would affect tests that run later.
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        std::setlocale(LC_ALL, saved_.c_str());
    }

private:
    std::string saved_;
};

TEST_F(CommaLocale, FloatToStrValueWritesTwoDecimalsWithAPoint)
{
    struct Case {
        double value;
        const char* text;
    };
    // The value is first rounded to 9 significant digits, then shown with two decimals:
    // 12345678.91 becomes 12345678.9 and prints as 12345678.90. When that rounding gives ten or
    // more integer digits, the exponent form takes over.
    const Case cases[] = {
        {3, "3.00"},
        {1234.5, "1234.50"},
        {-1.5, "-1.50"},
        {12345678.91, "12345678.90"},  // 9 significant digits
        {123456789.4, "123456789.00"},
        {0.125, "0.12"},  // an exact half goes to even
        {0.375, "0.38"},
        {2.675, "2.67"},  // lies just below the half in binary
        {1e-7, "0.00"},
        {-0.001, "0.00"},  // no negative zero in stored text
        {-0.0, "0.00"},
        {12345678901.0, "1.23456789E+10"},
        {999999999.5, "1.00000000E+09"},  // rounds up to ten integer digits
        {-1e10, "-1.00000000E+10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStrValue(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST_F(CommaLocale, StrValueToFloatTakesPointOrComma)
{
    struct Case {
        const char* text;
        double value;
    };
    // The fallback 7 is the value of none of the valid texts, so a 7 means the text was refused.
    // There is no thousands separator: "1,000.5" has two decimal marks. Infinity, NaN and the
    // overflowing 1e999 are refused too.
    const Case cases[] = {
        {"2,5", 2.5},
        {"2.5", 2.5},
        {"-2,25", -2.25},
        {"+4", 4},
        {"1e3", 1000},
        {" 3.5 ", 3.5},
        {"12345678.90", 12345678.9},
        {"abc", 7},
        {"", 7},
        {"1.2.3", 7},
        {"1,000.5", 7},
        {"inf", 7},
        {"nan", 7},
        {"1e999", 7},
        {"3x", 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrValueToFloatDef(QString::fromLatin1(c.text), 7), c.value) << c.text;
    EXPECT_EQ(StrValueToFloat(u"abc"), 0);
    EXPECT_EQ(StrValueToFloat(u"2,5"), 2.5);
}

TEST_F(CommaLocale, FloatTextRoundTrips)
{
    // Exact equality holds because each value fits two decimals and 9 significant digits;
    // 1000000.75 uses all nine.
    for (const double v : {0.0, 1.25, -17.5, 1000000.75, 99.99})
        EXPECT_EQ(StrValueToFloat(FloatToStrValue(v)), v) << v;
}

TEST(NumberText, NormalizeCutsOrPadsDecimalsWithoutRounding)
{
    struct Case {
        const char* text;
        int decimals;
        const char* result;
    };
    // Works on the text alone: 3.999 is cut to 3.99, not rounded to 4.00. Decimals are counted
    // from the first point, so "1.2.3" keeps "2." and becomes "1.2.". Text without a point, or a
    // count of 0, is left as it is.
    const Case cases[] = {
        {"3.14159", 2, "3.14"}, {"3.999", 2, "3.99"},      {"3.1", 3, "3.100"},  {"3.", 2, "3.00"}, {"3", 2, "3"},
        {".5", 2, ".5"},        {"3.14159", 0, "3.14159"}, {"1.2.3", 2, "1.2."}, {"", 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeFloatText(QString::fromLatin1(c.text), c.decimals), QString::fromLatin1(c.result))
            << c.text;
    EXPECT_EQ(LocalizeFloatText(u"1,5", 0), u"1.5");
    EXPECT_EQ(LocalizeFloatText(u"1,5", 3), u"1.500");
}

TEST(NumberText, StrValueToIntTakesOnlyAWholeDecimalNumber)
{
    struct Case {
        const char* text;
        int32_t result;
    };
    // Spaces and tabs around the number are accepted, but not inside it. 2147483647 is the largest
    // 32-bit value; one more gives the fallback instead of wrapping.
    const Case cases[] = {
        {"12", 12}, {" 12\t", 12}, {"-3", -3}, {"2147483647", 2147483647}, {"", 7},     {"  ", 7}, {"x", 7},
        {"1.5", 7}, {"12a", 7},    {"1 2", 7}, {"2147483648", 7},          {"0x10", 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrValueToInt(QString::fromLatin1(c.text), 7), c.result) << c.text;
    EXPECT_EQ(StrValueToInt(u"x"), 0);
}

TEST(NumberText, IntToStrZeroPadsTheWholeText)
{
    // The width covers the whole text, sign included: "-5" has two characters, so one zero goes in
    // front of the minus. Longer text is not cut.
    EXPECT_EQ(IntToStrZero(7, 3), u"007");
    EXPECT_EQ(IntToStrZero(-5, 3), u"0-5");
    EXPECT_EQ(IntToStrZero(1234, 2), u"1234");
    EXPECT_EQ(IntToStrZero(0, 0), u"0");
    EXPECT_EQ(IntToStrZero(42, -3), u"42");
}

}  // namespace
}  // namespace kv
