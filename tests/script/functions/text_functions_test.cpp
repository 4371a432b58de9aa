/*
 * Runs the text functions of the formula language against a fake host and checks what kind, number
 * and text come back. Most checks are table rows handed to ExpectCases: the formula, the expected
 * kind, number and text, and a note on the reason. Literals hold real Vietnamese letters, so
 * counting and changing case are checked beyond ASCII. ReplaceText and ValueOfKey are also called
 * directly, without a formula around them.
 */
#include "../formula_cases.h"

#include "script/formula/text_limit.h"
#include "script/functions/script_text.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::ExpectCases;
using test::Variable;

// Bad arguments do not share one result. With a wrong count, LEFT and RIGHT still give a text, an
// empty one, while SUBSTR, STRDELETE and AT give vkNone. LEFT and RIGHT also differ for 0: LEFT
// cuts everything away, RIGHT keeps the whole text. Scripts can see these differences, so each
// function needs its own row.
TEST(TextFunctions, CuttingAndSearching)
{
    test::TFakeFormulaHost scene;
    // Positions count from 1 and fractions round halves to even: SUBSTR("abcdef",2.5,1.5) becomes
    // start 2, length 2 and gives "bc". STRINGS compares the raw position with the length first,
    // so 3.4 on "abc" gives nothing although it would round to 3, the last character.
    ExpectCases(scene,
                {
                    {"LEN(\"Hà Nội\")", vkNumber, 6, {}, "UTF-16 units"},
                    {"LEN(5)", vkNumber, 0, {}, "not a text"},
                    {"LEFT(\"abc\",2)", vkText, 0, "ab", ""},
                    {"LEFT(\"abc\",0)", vkText, 0, {}, ""},
                    {"LEFT(\"abc\",9)", vkText, 0, "abc", ""},
                    {"LEFT(\"abc\",\"x\")", vkText, 0, "abc", "a count that is no number"},
                    {"LEFT(\"abc\")", vkText, 0, {}, "a wrong count"},
                    {"RIGHT(\"abc\",2)", vkText, 0, "bc", ""},
                    {"RIGHT(\"abc\",0)", vkText, 0, "abc", "the whole text for 0"},
                    {"RIGHT(\"abc\",5)", vkText, 0, "abc", ""},
                    {"RIGHT(\"abc\",1,2)", vkText, 0, {}, "a wrong count"},
                    {"SUBSTR(\"abcdef\",0,2)", vkText, 0, "ab", "start 0 counts as 1"},
                    {"SUBSTR(\"abcdef\",5,9)", vkText, 0, "ef", "none beyond the end"},
                    {"SUBSTR(\"abcdef\",2,0)", vkText, 0, {}, ""},
                    {"SUBSTR(\"abcdef\",2.5,1.5)", vkText, 0, "bc", "rounded"},
                    {"SUBSTR(\"abc\",1)", vkNone, 0, {}, "a wrong count"},
                    {"STRDELETE(\"abcdef\",2,3)", vkText, 0, "aef", ""},
                    {"STRDELETE(\"abcdef\",0,1)", vkText, 0, "bcdef", "start 0 counts as 1"},
                    {"STRDELETE(\"abcdef\",5,99)", vkText, 0, "abcd", ""},
                    {"STRDELETE(\"abcdef\",9,1)", vkText, 0, "abcdef", ""},
                    {"STRDELETE(\"abc\",1)", vkNone, 0, {}, ""},
                    {"AT(\"hello\",\"l\")", vkNumber, 3, {}, ""},
                    {"RAT(\"hello\",\"l\")", vkNumber, 4, {}, ""},
                    {"AT(\"hello\",\"z\")", vkNumber, 0, {}, ""},
                    {"AT(\"hello\",\"\")", vkNumber, 0, {}, "the empty text is found nowhere"},
                    {"AT(\"hello\")", vkNone, 0, {}, ""},
                    {"STRINGS(\"abc\",0.4)", vkText, 0, {}, ""},
                    {"STRINGS(\"abc\",0.6)", vkText, 0, "a", ""},
                    {"STRINGS(\"abc\",2.5)", vkText, 0, "b", "halves to even"},
                    {"STRINGS(\"abc\",3.4)", vkText, 0, {}, "beyond the length before rounding"},
                    {"STRINGS(\"abc\",\"1\")", vkText, 0, {}, ""},
                    {"STRINGS(5,1)", vkText, 0, {}, ""},
                });
}

// SPACE and REPLICATE are asked for 10000000000 copies, more than a 32-bit integer holds, so the
// count has to be limited before it is narrowed. SPACE fills the cap exactly, while REPLICATE
// keeps whole copies: MaxFormulaText / 3 * 3 is integer division, so a cap of 10 would give 9
// characters of "abc" and no cut-off copy.
TEST(TextFunctions, MakingAndChanging)
{
    test::TFakeFormulaHost scene;
    ExpectCases(
        scene,
        {
            {"REPLACE(\"a-b-c\",\"-\",\"+\")", vkText, 0, "a+b+c", ""},
            {"REPLACE(\"aAa\",\"a\",\"x\")", vkText, 0, "xAx", "case-sensitive"},
            {"REPLACE(\"aAa\",\"a\",\"x\",1)", vkText, 0, "xxx", "a fourth argument not 0"},
            {"REPLACE(\"aAa\",\"a\",\"x\",0)", vkText, 0, "xAx", ""},
            {"REPLACE(\"abc\",\"\",\"x\")", vkText, 0, "abc", "nothing to look for"},
            {"REPLACE(\"abc\",\"b\")", vkNone, 0, {}, ""},
            {"SPACE(3)", vkText, 0, "   ", ""},
            {"SPACE(0-2)", vkText, 0, {}, ""},
            {"SPACE(\"3\")", vkText, 0, {}, ""},
            {"LEN(SPACE(10000000000))", vkNumber, double(MaxFormulaText), {}, "capped"},
            {"REPLICATE(\"ab\",3)", vkText, 0, "ababab", ""},
            {"REPLICATE(\"ab\",0)", vkText, 0, {}, ""},
            {"REPLICATE(\"ab\",\"3\")", vkNone, 0, {}, "a count that is no number"},
            {"REPLICATE(\"ab\")", vkNone, 0, {}, ""},
            {"LEN(REPLICATE(\"abc\",10000000000))", vkNumber, double(MaxFormulaText / 3 * 3), {}, "capped"},
            {"UPPER(\"hà nội\")", vkText, 0, "HÀ NỘI", ""},
            {"LOWER(\"ĐẸP\")", vkText, 0, "đẹp", ""},
            {"UPPER(5)", vkText, 0, {}, ""},
            {"VUPPER(\"đường\")", vkText, 0, "ĐƯỜNG", ""},
            {"VLOWER(\"ĐƯỜNG\")", vkText, 0, "đường", ""},
            {"VLOWER(1)", vkText, 0, {}, ""},
            {"LTRIM(\"\t a \")", vkText, 0, "a ", "control characters too"},
            {"RTRIM(\" a \n\")", vkText, 0, " a", ""},
            {"TRIM(\"  a b  \")", vkText, 0, "a b", ""},
            {"TRIM(3)", vkText, 0, {}, ""},
            {"SETCHARINSTRING(\"abc\",2,\"xy\")", vkText, 0, "axc", "the first character of a text"},
            {"SETCHARINSTRING(\"abc\",2,65)", vkText, 0, "aAc", "a code"},
            {"SETCHARINSTRING(\"abc\",2,0)", vkText, 0, "a c", "a space for a code of 0 or below"},
            {"SETCHARINSTRING(\"abc\",2,\"\")", vkText, 0, "a c", "a space for the empty text"},
            {"SETCHARINSTRING(\"abc\",4,\"x\")", vkText, 0, "abc", "beyond the length"},
            {"SETCHARINSTRING(\"abc\",0,\"x\")", vkText, 0, "abc", ""},
            {"SETCHARINSTRING(\"abc\",2,(1>0))", vkText, 0, "abc", "another kind"},
            {"SETCHARINSTRING(\"abc\",\"n\",\"x\")", vkText, 0, "n",
             "a position that is no number gives its text"},
            {"SETCHARINSTRING(\"\",1,\"x\")", vkText, 0, {}, "an empty text"},
            {"SETCHARINSTRING(\"abc\",1)", vkText, 0, {}, "a wrong count"},
        });
    // Turkish turns a small i into a dotted capital I. The switch has to follow the first table,
    // whose UPPER("hà nội") row expects the plain capital I.
    scene.locale = QLocale(QLocale::Turkish, QLocale::Turkey);
    ExpectCases(scene, {{"UPPER(\"i\")", vkText, 0, QStringLiteral("\u0130"), "the user's locale"}});
}

TEST(TextFunctions, VUpperLeavesTheVariableAsItWas)
{
    test::TFakeFormulaHost scene;
    // Both rows work on this one list, so a VUPPER that changed the text in place would show up
    // when the second row reads $s.
    test::TFakeVariables locals = {Variable("$s", QStringLiteral("đường"))};
    ExpectCases(scene,
                {
                    {"VUPPER($s)", vkText, 0, "ĐƯỜNG", ""},
                    {"$s", vkText, 0, "đường", "unchanged"},
                },
                &locals);
}

TEST(TextFunctions, ReplacementsStopAtTheCap)
{
    // Uncut, the result would have 1000 * 4000 = 4,000,000 characters. The check therefore needs a
    // cap no higher than that; a larger MaxFormulaText calls for larger input here.
    const QString many(1000, u'a');
    const QString big(4000, u'b');
    const QString replaced = ReplaceText(many, QStringLiteral("a"), big, Qt::CaseSensitive);
    // The result must fill the cap exactly. Unlike REPLICATE, nothing here rounds the expected
    // size down to whole copies.
    EXPECT_EQ(replaced.size(), MaxFormulaText);
    // Matches are replaced one after another without overlap, so "abab" holds "ab" twice and
    // becomes "cc".
    EXPECT_EQ(ReplaceText(QStringLiteral("abab"), QStringLiteral("ab"), QStringLiteral("c"), Qt::CaseSensitive),
              QStringLiteral("cc"));
}

TEST(TextFunctions, ValueOfKeyReadsKeyValueLines)
{
    struct Case {
        QString text, key;
        double value;
    };
    // Keys ignore case, also for Vietnamese letters, but not accents: "diem" does not find "Điểm".
    // A lone \r ends a line as \n does, spaces around key and value are dropped, and a comma may
    // stand for the decimal point. The first line with the key decides: in "X=1=2\nX=5" the value
    // of X is "1=2", which is no number, so the result is 0 and the 5 is not reached.
    const Case cases[] = {
        {"X=12\r\nY=34", "Y", 34},
        {"X=12\r\nY=34", "x", 12},
        {"Câu=1\r\nĐiểm=9", "ĐIỂM", 9},
        {"Điểm=9", "diem", 0},
        {" X = 2,5 \nY=1", "X", 2.5},
        {"A\rX=7", "X", 7},
        {"X=abc", "X", 0},
        {"X12", "X", 0},
        {"Z=1", "X", 0},
        {"X=1=2\nX=5", "X", 0},
        {"", "", 0},
        {"=4", "", 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueOfKey(c.text, c.key), c.value) << c.text.toStdString() << " / " << c.key.toStdString();
    // The same lookup through a formula. The \r\n in the first row is a real line break inside the
    // formula's text literal, so the parser has to accept one there. Bad arguments give the number
    // 0, not vkNone.
    test::TFakeFormulaHost scene;
    ExpectCases(scene,
                {
                    {"VALUEOF(\"X=3\r\nY=4\",\"Y\")", vkNumber, 4, {}, ""},
                    {"VALUEOF(\"Y=4\",4)", vkNumber, 0, {}, "not a text"},
                    {"VALUEOF(\"Y=4\")", vkNumber, 0, {}, "a wrong count"},
                });
}

}  // namespace
}  // namespace kv
