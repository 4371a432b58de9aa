/*
 * Checks which differences between a typed answer and the expected one are forgiven, such as case,
 * outer blanks, a final full stop and contractions, and which are not, such as accents and
 * separators between digits. The whole comparison comes first, then the stripping of punctuation
 * and the expanding of contractions by themselves, which helps to trace a failure to its step.
 */
#include "exercises/models/answers/answer_text.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

struct TAnswerCase {
    const char* why;
    QString answer;
    QString typed;
    bool same;
};

TEST(SameAnswerText, ComparesLenientlyButKeepsWhatChangesTheAnswer)
{
    // Blanks collapse before punctuation is removed, so "two , words" ends up with two spaces
    // while two typed spaces become one. The ending 's is read as "is" even in a possessive, and
    // 'll as "will".
    const TAnswerCase cases[] = {
        {"an empty answer is never right", u""_qs, u""_qs, false},
        {"nothing typed is never right", u"mười"_qs, u""_qs, false},
        {"the same words", u"mười hai"_qs, u"mười hai"_qs, true},
        // contractions
        {"I'm with a capital, a space and an exclamation", u"i am here"_qs, u"I'm here!"_qs, true},
        {"can't", u"can not"_qs, u"can't"_qs, true},
        {"cannot", u"can not"_qs, u"cannot"_qs, true},
        {"curly apostrophes", u"it is red"_qs, u"It\u2019s red"_qs, true},
        {"we'll is the will-future", u"we will go"_qs, u"We'll go"_qs, true},
        {"never shall", u"we shall go"_qs, u"We'll go"_qs, false},
        {"a possessive 's becomes is", u"tom is"_qs, u"Tom's"_qs, true},
        // punctuation and blanks
        {"a full stop at the end", u"ten"_qs, u"Ten."_qs, true},
        {"blanks around", u"ten"_qs, u"  ten \t"_qs, true},
        {"two spaces collapse", u"two words"_qs, u"two  words"_qs, true},
        {"a comma between spaces leaves two spaces", u"two words"_qs, u"two , words"_qs, false},
        {"quotes and brackets", u"the cat"_qs, u"\u201C(the cat)\u201D"_qs, true},
        // digits with separators
        {"a decimal comma is not a thousands point", u"3,5"_qs, u"3.5"_qs, false},
        {"a decimal comma is kept", u"3,5"_qs, u"35"_qs, false},
        {"the same decimal", u"3,5"_qs, u"3,5"_qs, true},
        {"a time", u"7:30"_qs, u"730"_qs, false},
        {"a full stop after a number still goes", u"12"_qs, u"12."_qs, true},
        {"a comma after a number before a space goes", u"12 cm"_qs, u"12, cm"_qs, true},
        {"thousands", u"1.000.000"_qs, u"1.000.000"_qs, true},
        // letter case, Vietnamese included
        {"plain capitals", u"dung"_qs, u"DUNG"_qs, true},
        {"a Vietnamese capital with its marks", u"Đúng"_qs, u"đúng"_qs, true},
        {"all capitals with tone marks", u"mười hai"_qs, u"MƯỜI HAI"_qs, true},
        {"a capital with a hook and a dot", u"ĐỒNG HỒ"_qs, u"đồng hồ"_qs, true},
        {"the marks still count", u"đúng"_qs, u"dung"_qs, false},
        {"a letter typed with a combining mark", u"đúng"_qs, u"đu\u0301ng"_qs, true},
    };
    for (const TAnswerCase& c : cases)
        EXPECT_EQ(SameAnswerText(c.answer, c.typed), c.same) << c.why;
}

TEST(SameAnswerText, StripsPunctuationAndRepeatedSpaces)
{
    struct TCase {
        QString in, out;
    };
    // A comma stays between two digits, as in (1,5), but goes after a letter, so x,5 becomes x5.
    // Curly single quotes turn into straight ones rather than vanish, as an apostrophe may belong
    // to a contraction. Letter case is left alone.
    const TCase cases[] = {
        {u"  Hello,   world!  "_qs, u"Hello world"_qs},
        {u"a ; b"_qs, u"a  b"_qs},
        {u"3,5 + 2.25 = 5,75."_qs, u"3,5 + 2.25 = 5,75"_qs},
        {u"(1,5)"_qs, u"1,5"_qs},
        {u"x,5"_qs, u"x5"_qs},
        {u"\u2018ok\u2019"_qs, u"'ok'"_qs},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(StripAnswerPunctuation(c.in), c.out) << c.in.toStdString();
}

TEST(SameAnswerText, ExpandsContractionsInTableOrderOneAtATime)
{
    EXPECT_EQ(ReplaceFirstContraction(u"they're here and i'm"_qs), u"they're here and i am"_qs)
        << "the table's first pair wins, wherever it stands";
    // Text without a contraction comes back unchanged, so a caller that repeats the call can tell
    // when to stop.
    EXPECT_EQ(ReplaceFirstContraction(u"no contraction"_qs), u"no contraction"_qs);
    // Expansion goes on until no pair is left, here three times. The word order stays, so "aren't
    // you" becomes "are not you".
    EXPECT_EQ(ExpandContractions(u"you're sure it's ok, aren't you"_qs), u"you are sure it is ok, are not you"_qs);
    EXPECT_EQ(ExpandContractions(u"I'M"_qs), u"i am"_qs) << "found without regard to case";
    EXPECT_EQ(ExpandContractions(u"there's"_qs), u"there is"_qs);
}

}  // namespace
}  // namespace kv
