/*
 * Checks the character classes behind the word and sentence searches. The delimiter set is proved
 * exact by counting over all 16-bit values and then testing each listed member.
 */
#include "documents/model/char_classes.h"

#include <QString>

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(CharClasses, WordDelimitersAreTheTwentyEightListed)
{
    // Five control characters and blanks, ten marks and ten digits make 25; the NUL and the two
    // dashes bring it to 28.
    const QString delimiters =
        QStringLiteral("\r\n\t \x01().,?!:;/\\0123456789") + QChar(0) + QChar(0x2014) + QChar(0x2013);
    ASSERT_EQ(delimiters.size(), 28);
    int count = 0;
    // The counter is wider than the characters tested: a 16-bit one would wrap after 0xFFFF and
    // never end the loop.
    for (char32_t c = 0; c <= 0xFFFF; ++c)
        count += IsWordDelimiter(char16_t(c)) ? 1 : 0;
    EXPECT_EQ(count, 28);
    for (QChar c : delimiters)
        EXPECT_TRUE(IsWordDelimiter(c.unicode())) << int(c.unicode());
    for (char16_t c : {u'-', u'\'', char16_t(0x07DD), u'a', char16_t(0x1EA1)})
        EXPECT_FALSE(IsWordDelimiter(c)) << int(c);
}

TEST(CharClasses, LineAndSentenceEndsAndTheCharactersWithoutAFont)
{
    struct Case {
        char16_t c;
        bool lineEnd, sentenceEnd, nonText;
    };
    // The semicolon ends a sentence but the comma does not, and the object anchor 1 has no font
    // without being a line end.
    const Case cases[] = {
        {u'\r', true, true, true},    {u'\n', true, true, true},   {0, true, true, true},
        {1, false, false, true},      {u'.', false, true, false},  {u'!', false, true, false},
        {u'?', false, true, false},   {u';', false, true, false},  {u',', false, false, false},
        {u'\t', false, false, false}, {u'a', false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsLineEndChar(c.c), c.lineEnd) << int(c.c);
        EXPECT_EQ(IsSentenceEnd(c.c), c.sentenceEnd) << int(c.c);
        EXPECT_EQ(IsNonTextChar(c.c), c.nonText) << int(c.c);
    }
}

}  // namespace
}  // namespace kv
