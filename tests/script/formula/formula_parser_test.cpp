/*
 * Feeds text to the formula parser and its helpers and checks the token tree that comes out,
 * without evaluating anything. Space removal, operator codes and function codes are tested on
 * their own first, because the tree is expressed in those codes. A token holds an operand together
 * with the operator that follows it, while brackets, runs of products and call arguments hang
 * below a token as child formulas. The last tests cover the limits on nesting and operand length.
 */
#include "script/formula/formula.h"
#include "script/formula/formula_parser.h"
#include "script/formula/function_names.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Only the space character outside quotes goes; tabs and line ends stay. A quote that is never
// closed protects everything up to the end of the text.
TEST(FormulaParser, RemoveOuterSpacesKeepsQuotedSpacesAndOtherBlanks)
{
    struct Case {
        QString text, kept;
    };
    const Case cases[] = {
        {"1 + 2", "1+2"},
        {"\"a b\" + c d", "\"a b\"+cd"},
        {"\"a\" \"b c\"", "\"a\"\"b c\""},
        {"\"open  quote", "\"open  quote"},
        {"a\tb \n", "a\tb\n"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoveOuterSpaces(c.text), c.kept) << c.text.toStdString();
}

TEST(FormulaParser, OperatorCodesOfSingleCharacters)
{
    // The code of an operator is its place in this string counted from 1, so + is 1 and # is 15;
    // reordering the string changes what the test demands.
    const QString operators = QStringLiteral("+-*/%:^&|!~><=#");
    for (int i = 0; i < operators.size(); ++i)
        EXPECT_EQ(OperatorCode(operators[i].unicode()), i + 1) << operators[i].toLatin1();
    for (const char16_t c : {u'(', u')', u',', u'"', u'$', u'@', u'.', u'a', u'0', char16_t(0)})
        EXPECT_EQ(OperatorCode(c), opNone);
}

// INT is first in the table and so has code 1 + 5 = 6. An unknown name gets 163, the code of FUNC1
// itself, so this code alone does not tell the two apart. Nothing is trimmed, and the dotted
// capital I (U+0130) is not folded to a plain i.
TEST(FormulaParser, FunctionCodesAreTablePlacesPlusFiveAsciiCaseBlind)
{
    struct Case {
        const char16_t* name;
        int code;
    };
    const Case cases[] = {
        {u"INT", 6},
        {u"int", 6},
        {u"SoundIdOf", 161},
        {u"PROC", 162},
        {u"FUNC1", 163},
        {u"FUNC2", 164},
        {u"Foo", 163},
        {u"", 163},
        {u"INT ", 163},
        {u"\u0130NT", 163},
        {u"SIN", fnSin},
        {u"LEADSTR", fnLeadStr},
        {u"CHR", fnChr},
        {u"ORD", fnOrd},
        {u"STRINGS", fnStrings},
        {u"SHUFFLESTR", fnShuffleStr},
        {u"RND", fnRnd},
        {u"PTINRECT", fnPtInRect},
        {u"SETCHARINSTRING", fnSetCharInString},
        {u"VALUEOF", fnValueOf},
        {u"ENDLINEPOINTOFANGLE", fnEndLinePointOfAngle},
        {u"ANGLEOFLINE", fnAngleOfLine},
        {u"LINELENGTH", fnLineLength},
        {u"STRDELETE", fnStrDelete},
        {u"NOW", fnNow},
        {u"HEXTODEC", fnHexToDec},
        {u"RNDNUMBERS", fnRndNumbers},
        {u"ISSAMEEXPRESS", fnIsSameExpress},
        {u"NOT", fnNot},
        {u"HLS", fnHls},
        {u"TODAY", fnToday},
        {u"VLOWER", fnVLower},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFunctionCode(QStringView(c.name)), c.code) << QString::fromUtf16(c.name).toStdString();
}

TEST(FormulaParser, OperandsGroupsAndProductGroups)
{
    const auto f = ParseFormula(u"1+ab*2/c-\"x y\"");
    ASSERT_EQ(f->Count(), 3);
    EXPECT_EQ(f->Items(0)->ttkType, ttNumber);
    EXPECT_EQ(f->Items(0)->ttkValue, 1);
    EXPECT_EQ(f->Items(0)->ttkOperator, opAdd);
    // The product run ab*2/c becomes one token of type ttNumber with the run as its child. The
    // minus after c belongs to this group token, which is why c itself ends with opNone.
    const TToken& group = *f->Items(1);
    EXPECT_EQ(group.ttkType, ttNumber);
    EXPECT_EQ(group.ttkOperator, opSubtract);
    ASSERT_TRUE(group.ttkChildExpr);
    ASSERT_EQ(group.ttkChildExpr->Count(), 3);
    EXPECT_EQ(group.ttkChildExpr->Items(0)->ttkString, QStringLiteral("ab"));
    EXPECT_EQ(group.ttkChildExpr->Items(0)->ttkOperator, opMultiply);
    EXPECT_EQ(group.ttkChildExpr->Items(1)->ttkValue, 2);
    EXPECT_EQ(group.ttkChildExpr->Items(1)->ttkOperator, opDivide);
    EXPECT_EQ(group.ttkChildExpr->Items(2)->ttkType, ttName);
    EXPECT_EQ(group.ttkChildExpr->Items(2)->ttkOperator, opNone);
    EXPECT_EQ(f->Items(2)->ttkType, ttString);
    EXPECT_EQ(f->Items(2)->ttkString, QStringLiteral("x y"));
    // An index outside the list gives null at either end, so callers can look one token ahead
    // without checking Count first.
    EXPECT_EQ(f->Items(3), nullptr);
    EXPECT_EQ(f->Items(-1), nullptr);
}

TEST(FormulaParser, CallsHoldOneArgumentHolderPerArgument)
{
    struct Case {
        QString text;
        int type;
        int arguments;
        QString name;
    };
    // Spaces go before arguments are counted, so "Foo( )" has none, while the comma in "F(,)"
    // separates two empty ones. Text before a bracket is taken whole as the name, which turns
    // "2*(1)" into a call of "2*" and not a product. A built-in is known by its code and leaves
    // the name empty.
    const Case cases[] = {
        {"LEFT(\"abc\",2)", fnLeft, 2, ""},
        {"left(1)", fnLeft, 1, ""},
        {"PI()", fnPi, 0, ""},
        {"SIN((1))", fnSin, 1, ""},
        {"F(,)", ttUserFunctionArgs, 2, "F"},
        {"Foo()", ttUserFunction, 0, "Foo"},
        {"Foo( )", ttUserFunction, 0, "Foo"},
        {"Foo(1)", ttUserFunctionArgs, 1, "Foo"},
        {"FUNC1(1)", ttUserFunctionArgs, 1, "FUNC1"},
        {"FUNC2(1)", fnFunc2, 1, ""},
        {"PROC(1,2,3)", fnProc, 3, ""},
        {"2*(1)", ttUserFunctionArgs, 1, "2*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto f = ParseFormula(c.text);
        ASSERT_EQ(f->Count(), 1);
        const TToken& call = *f->Items(0);
        EXPECT_EQ(call.ttkType, c.type);
        EXPECT_EQ(call.ttkFieldname, c.name);
        ASSERT_TRUE(call.ttkChildExpr);
        ASSERT_EQ(call.ttkChildExpr->Count(), c.arguments);
        for (int i = 0; i < c.arguments; ++i) {
            const TToken& holder = *call.ttkChildExpr->Items(i);
            EXPECT_EQ(holder.ttkType, ttNumber);
            EXPECT_EQ(holder.ttkOperator, opNone);
            EXPECT_TRUE(holder.ttkChildExpr);
        }
    }
}

TEST(FormulaParser, TheOperatorAfterAClosingBracketOrQuote)
{
    struct Case {
        QString text;
        int op;
    };
    const Case cases[] = {
        {"(1)*2", opMultiply},         {"(1)>=2", opGreaterEqual}, {"(1)2", opNone},   {"(1)", opNone},
        {"\"a\"<=\"b\"", opLessEqual}, {"\"a\"-1", opSubtract},    {"\"a\"b", opNone}, {"\"a\"", opNone},
    };
    // The number of tokens is left open, since text after the bracket or quote may add some; only
    // the first token's operator is judged.
    for (const Case& c : cases) {
        const auto f = ParseFormula(c.text);
        ASSERT_GE(f->Count(), 1) << c.text.toStdString();
        EXPECT_EQ(f->Items(0)->ttkOperator, c.op) << c.text.toStdString();
    }
}

QString Nested(int levels, const QString& open, const QString& inner)
{
    return open.repeated(levels) + inner + QString(levels, u')');
}

// Counts the levels of child formulas below f, 0 for a flat one. It recurses once per level, so it
// relies on the parser's nesting limit to stay shallow.
int Depth(const TFormula& f)
{
    int deepest = 0;
    for (int i = 0; i < f.Count(); ++i) {
        if (const TFormula* child = f.Items(i)->ttkChildExpr.get())
            deepest = std::max(deepest, 1 + Depth(*child));
    }
    return deepest;
}

// Deeper nesting gives an empty tree; stray ")" and "," add nothing. None of
// it recurses or scans again per character.
TEST(FormulaParser, NestingStopsAtFiftyLevels)
{
    struct Case {
        QString text;
        int depth, count;
    };
    // A call with an argument costs two levels, one for its argument list and one for the holder's
    // formula, so 25 nested SIN reach 50 and 26 go over. The innermost of 25 PI has no argument
    // and costs only one: 24 * 2 + 1 = 49. Going over the limit empties the whole tree, including
    // the "1+" before the brackets.
    const Case cases[] = {
        {Nested(50, "(", "1"), 50, 1},   {Nested(51, "(", "1"), 0, 0},        {Nested(25, "SIN(", "1"), 50, 1},
        {Nested(26, "SIN(", "1"), 0, 0}, {Nested(25, "PI(", ""), 49, 1},      {"1+" + Nested(51, "(", "1"), 0, 0},
        {QString(100000, u'('), 0, 0},   {QString(100000, u')') + "1", 0, 1}, {QString(100000, u',') + "1", 0, 1},
    };
    for (const Case& c : cases) {
        const auto f = ParseFormula(c.text);
        EXPECT_EQ(Depth(*f), c.depth) << c.text.left(40).toStdString();
        EXPECT_EQ(f->Count(), c.count) << c.text.left(40).toStdString();
    }
}

TEST(FormulaParser, OperandsAndStringsAreCutAt500Characters)
{
    const auto name = ParseFormula(QString(700, u'a'));
    ASSERT_EQ(name->Count(), 1);
    EXPECT_EQ(name->Items(0)->ttkString.size(), MaxOperandLength);
    // The 200 characters past the limit are dropped, but the parser must still read on to the
    // closing quote; otherwise "+1" would not become the second token.
    const auto text = ParseFormula(QStringLiteral("\"") + QString(700, u'b') + QStringLiteral("\"+1"));
    ASSERT_EQ(text->Count(), 2);
    EXPECT_EQ(text->Items(0)->ttkString, QString(MaxOperandLength, u'b'));
    EXPECT_EQ(text->Items(1)->ttkValue, 1);
}

}  // namespace
}  // namespace kv
