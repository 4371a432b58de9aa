#include "database/formula/table_text.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(TableText, Cutting)
{
    struct Case {
        QString got;
        const char16_t* expected;
    };
    const Case cases[] = {
        {Left(u"abc", 0), u""},
        {Left(u"abc", 2), u"ab"},
        {Left(u"abc", 5), u"abc"},
        {Left(u"abc", -1), u""},
        {Right(u"abc", 5), u"abc"},
        {Right(u"abc", 2), u"bc"},
        {Right(u"abc", 0), u""},
        {Mid(u"abcdef", 2, 3), u"bcd"},
        {Mid(u"abcdef", 0, 2), u"ab"},
        {Mid(u"abcdef", -4, 2), u"ab"},
        {Mid(u"abcdef", 5, 10), u"ef"},
        {Mid(u"abcdef", 7, 1), u""},
        {Mid(u"abcdef", 2, 0), u""},
        {Replicate(u"ab", 3), u"ababab"},
        {Replicate(u"ab", 0), u""},
        {Replicate(u"ab", -2), u""},
        {Space(3), u"   "},
        {Space(-1), u""},
        {Overwrite(u"XY", u"abcde", 4), u"abcXY"},
        {Overwrite(u"XY", u"abcde", 5), u"abcdX"},
        {Overwrite(u"XY", u"abcde", 6), u"abcde"},
        {Overwrite(u"XY", u"abcde", 0), u"abcde"},
        {Overwrite(u"", u"abcde", 2), u"abcde"},
        {Overwrite(u"XY", u"abcde", 1), u"XYcde"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, QString::fromUtf16(c.expected));
}

TEST(TableText, NumberTexts)
{
    EXPECT_EQ(IntToHex8(255), u"000000FF");
    EXPECT_EQ(IntToHex8(-1), u"FFFFFFFF");
    EXPECT_EQ(IntToHex8(0x1234ABCD), u"1234ABCD");
    EXPECT_EQ(ByteToBinStr(5), u"00000101");
    // 261 is 256 + 5, so its low eight bits match those of 5.
    EXPECT_EQ(ByteToBinStr(261), u"00000101");
    EXPECT_EQ(ByteToBinStr(-1), u"11111111");
    EXPECT_EQ(IntToZeroStr(7, 3), u"007");
    // The zero goes in front of the sign.
    EXPECT_EQ(IntToZeroStr(-5, 3), u"0-5");
    EXPECT_EQ(IntToZeroStr(1234, 2), u"1234");
}

}  // namespace
}  // namespace kv
