/*
 * Tests the conversions between fixed-size, NUL-terminated character fields and Qt strings, along
 * with the comparisons and copies on such fields. Reads end at the first NUL or at the field's
 * end, whichever comes first. Writes reserve room for the closing NUL and count it in the length
 * they return.
 */
#include "graphics/text/narrow_buffer.h"

#include <gtest/gtest.h>
#include <string_view>

namespace kv {
namespace {

TEST(NarrowBuffer, ReadsStopAtNulOrFieldEnd)
{
    // The length is passed explicitly because a view made from the plain literal would not reach
    // past the NUL inside.
    EXPECT_EQ(ArrayToStr(QByteArrayView("ab\0cd", 5)), u"ab");
    EXPECT_EQ(ArrayToStr(QByteArrayView("abcd", 3)), u"abc") << "no NUL: stops at the field's end";
    const QByteArray long300(300, 'x');
    // A read without a NUL is also capped: 300 bytes give 256 characters.
    EXPECT_EQ(ArrayToStr(long300).size(), 256);
    EXPECT_EQ(PAnsiToStr(QByteArrayView()), QString());
    const char16_t wide[] = u"hello";
    EXPECT_EQ(PWideToStr(wide, 3), u"hel");
    EXPECT_EQ(PWideToStr(wide, 99), u"hello");
}

TEST(NarrowBuffer, BeforeNulIsTheFieldUpToItsFirstNul)
{
    struct Case {
        const char* name;
        QByteArrayView field;
        qsizetype length;
    };
    const Case cases[] = {
        {"a NUL inside", QByteArrayView("ab\0cd", 5), 2},
        {"no NUL", QByteArrayView("abcd", 4), 4},
        {"NUL first", QByteArrayView("\0bc", 3), 0},
        {"empty", QByteArrayView(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BeforeNul(c.field).size(), c.length) << c.name;
        EXPECT_EQ(AnsiStrLen(c.field), c.length) << c.name;
        // Keeps embedded NULs, so the UTF-16 overload faces the same field as the byte version.
        const QString wide = QString::fromLatin1(c.field);
        EXPECT_EQ(BeforeNul(QStringView(wide)).size(), c.length) << c.name << ", UTF-16";
    }
    const QByteArrayView field("ab\0cd", 5);
    EXPECT_EQ(BeforeNul(field).data(), field.data()) << "a view into the field, not a copy";
}

TEST(NarrowBuffer, WinAnsiMapsOnlyTheListedPunctuation)
{
    const QString text = WinAnsiToStr(QByteArrayView("\x91\x93\x95\x99\x80", 5));
    ASSERT_EQ(text.size(), 5);
    EXPECT_EQ(text[0].unicode(), 0x2018);
    EXPECT_EQ(text[1].unicode(), 0x201C);
    EXPECT_EQ(text[2].unicode(), 0x2022);
    EXPECT_EQ(text[3].unicode(), 0x2122);
    // Byte 0x80 stays U+0080 on reading, although the write test turns the euro sign U+20AC into
    // 0x80. That character therefore does not come back from a round trip.
    EXPECT_EQ(text[4].unicode(), 0x0080);
}

TEST(NarrowBuffer, WritesAreCutToTheFieldAndEndInNul)
{
    using namespace std::literals;
    struct Case {
        std::u16string_view text;
        int maxLen;
        qsizetype bufferSize;
        QByteArray bytes;
    };
    // Both limits apply: maxLen counts characters without the NUL, bufferSize counts bytes with
    // it. A size of 4 therefore keeps "abc" from "abcdef". A NUL inside the text ends it early.
    const Case cases[] = {
        {u"abc"sv, 2, 16, QByteArray("ab\0", 3)},
        {u"a\0bc"sv, 10, 16, QByteArray("a\0", 2)},
        {u"abcdef"sv, 10, 4, QByteArray("abc\0", 4)},
        {u"\u20ACx"sv, 5, 16, QByteArray("\x80x\0", 3)},
        // A name read byte = code (0x93 as U+0093) writes back as the same byte.
        {u"\u0093x"sv, 5, 16, QByteArray("\x93x\0", 3)},
    };
    for (const Case& c : cases) {
        // Must be at least as large as the biggest bufferSize in the cases, since that value is
        // what the writer is told.
        char buffer[16];
        const qsizetype written = StrToAnsiBuffer(QStringView(c.text), buffer, c.bufferSize, c.maxLen);
        EXPECT_EQ(QByteArray(buffer, written), c.bytes);
    }
    // One byte has room for the NUL alone, so the text is dropped entirely.
    char tiny[1];
    EXPECT_EQ(StrToByteBuffer(u"\u1EA1bc", tiny, 1), 1);
    EXPECT_EQ(tiny[0], 0);
    char buffer[8];
    // Here only the low byte of a character is kept: 0x01FF becomes 0xFF. The result 3 is two
    // characters plus the NUL.
    EXPECT_EQ(StrToByteBuffer(u"\u01FFz", buffer, 8), 3);
    EXPECT_EQ(QByteArray(buffer, 3), QByteArray("\xFFz\0", 3));
}

TEST(NarrowBuffer, ComparesFoldOnlyAsciiLetters)
{
    EXPECT_EQ(AnsiStrIComp("abc", "ABC"), 0);
    EXPECT_NE(AnsiStrIComp("\xE9", "\xC9"), 0) << "e acute and E acute stay different";
    EXPECT_LT(AnsiStrIComp("abc", "abd"), 0);
    EXPECT_GT(AnsiStrIComp("abcd", "abc"), 0);
    // Only the first three characters are compared, so the differing fourth does not count.
    EXPECT_EQ(AnsiStrLIComp("abcX", "ABCy", 3), 0);
    EXPECT_TRUE(AnsiStrEqual(QByteArrayView("sig\0junk", 8), "sig"));
    EXPECT_TRUE(AnsiStrEqualStr(QByteArrayView("DFONTFMX\0", 9), u"DFONTFMX"));
    EXPECT_FALSE(AnsiStrEqualStr("DFONTFM", u"DFONTFMX"));
    char copy[4];
    EXPECT_EQ(AnsiStrCopy(copy, 4, "abcdef"), 4);
    EXPECT_EQ(QByteArray(copy), QByteArray("abc"));
}

}  // namespace
}  // namespace kv
