#include "database/index/index_compare.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// The two comparisons yield 0 or 1: for v = -7 this is 0 - 1 = -1.
int Sign(int v)
{
    return (v > 0) - (v < 0);
}

TEST(IndexCompare, EightBitKeyOrders)
{
    struct Case {
        const char* name;
        int (*compare)(QByteArrayView, QByteArrayView);
        QByteArray a, b;
        int sign;
    };
    // Bytes count as unsigned: 0xE9 is 233 and follows "z" (122), whereas as a signed char it
    // would be -23 and come first.
    const Case cases[] = {
        {"with case: upper before lower", StrCompEx, "B", "a", -1},
        {"with case: prefix first", StrCompEx, "ab", "abc", -1},
        {"with case: bytes above 127 unsigned", StrCompEx, "\xE9", "z", 1},
        {"with case: ends at NUL", StrCompEx, QByteArray("ab\0x", 4), "ab", 0},
        {"without case: letters fold", StrICompEx, "b", "A", 1},
        {"without case: equal then by case", StrICompEx, "A", "a", -1},
        {"without case: accented letters keep case", ExStrComp, "\xC9", "\xE9", -1},
        {"plain compare only: A equals a", ExStrComp, "A", "a", 0},
        // Letters fold to upper case, so "_" (between the cases) sorts after them.
        {"without case: _ after the letters", ExStrComp, "_", "a", 1},
        {"without case, then by case: _ after the letters", StrICompEx, "_", "z", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Sign(c.compare(c.a, c.b)), c.sign);
        // Swapping the arguments must flip the sign; a sort relies on that to get a consistent
        // order.
        EXPECT_EQ(Sign(c.compare(c.b, c.a)), -c.sign);
    }
}

TEST(IndexCompare, NearKeysIgnorePunctuationOfTheFieldAndCase)
{
    struct Case {
        QByteArray key, field;
        int length, sign;
    };
    const Case cases[] = {
        {"abc", "a-b.c", 3, 0}, {"abc", "A B(C)", 3, 0}, {"ab", "abz", 2, 0},
        {"abd", "abc", 3, 1},   {"a-b", "ab", 3, -1},  // the key keeps its own punctuation
        {"abc", "ab", 3, 1},    {"x", "y", 0, 0},        {"a\\b", "a/b", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString() + " / " + c.field.toStdString());
        EXPECT_EQ(Sign(NearKeyCompare(c.key, c.field, c.length)), c.sign);
    }
    EXPECT_EQ(NearWideKeyCompare(u"abc", u"ABCD", 3), 0);
    EXPECT_GT(NearWideKeyCompare(u"abc", u"a-bc", 3), 0);
}

TEST(IndexCompare, WideTextCompareFoldsOnlyAsciiLetters)
{
    EXPECT_EQ(WideTextCompare(u"Anh", u"aNH"), 0);
    EXPECT_NE(WideTextCompare(u"É", u"é"), 0);
    EXPECT_LT(WideTextCompare(u"ab", u"abc"), 0);
    EXPECT_EQ(WideTextCompare(u"abX", u"abY", 2), 0);
    EXPECT_LT(WideStrCompare(u"B", u"a"), 0);
}

}  // namespace
}  // namespace kv
