/*
 * Runs formula texts through the parser and checks the type, number and text that come out. Eval
 * parses one formula and reads its result; Check does that for a table of cases and names the
 * failing formula. The tables fix the rules for operators, quoted texts, functions and wrong
 * arguments, and the last tests cover the current date and the limits on word length, nesting and
 * result size. No table is attached, so a field name has nothing to refer to.
 */
#include "database/odf_formula.h"

#include <gtest/gtest.h>

#include <QDate>
#include <cmath>
#include <numbers>

namespace kv {
namespace {

struct Result {
    uint8_t type;
    double value;
    QString text;
};

Result Eval(const QString& formula)
{
    // The null first argument means there is no table behind the formula, which is why RECCOUNT
    // without brackets gives 0 in the function cases.
    auto tree = ParseODFFormula(nullptr, formula);
    // Value and text start as 0 and empty, so a part that GetValue leaves alone compares equal to
    // the defaults in the case tables.
    Result r{};
    r.type = tree->GetValue(r.value, r.text);
    return r;
}

struct Case {
    const char* formula;
    uint8_t type;
    double value;
    // Cases with a number or logical result can leave the text out; it is then expected to be
    // empty.
    const char* text = "";
};

// Taking the array by reference lets the compiler work out N, so a case can be added without
// keeping a count.
template <size_t N>
void Check(const Case (&cases)[N])
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const Result r = Eval(QString::fromUtf8(c.formula));
        EXPECT_EQ(r.type, c.type);
        // The tolerance grows with the expected value, because a fixed 1e-12 is far below the
        // spacing of doubles near 2^1000. The lower bound of 1.0 keeps it usable when 0 is
        // expected.
        EXPECT_NEAR(r.value, c.value, 1e-12 * std::max(1.0, std::fabs(c.value)));
        EXPECT_EQ(r.text, QString::fromUtf8(c.text));
    }
}

TEST(FormulaLanguage, OperatorsFoldLeftToRight)
{
    // Division by zero returns the left operand, so 8/0*2 is 8*2 = 16. The operators ":" and "%"
    // work on rounded whole numbers: 3.5%10 becomes 4%10 = 4. Comparisons and "&" fold from the
    // left without ranks of their own, so combined conditions need brackets, as the two cases with
    // 13 show.
    const Case cases[] = {
        {"1+2-4", ftNumber, -1},
        {"2^3", ftNumber, 8},
        {"2^0", ftNumber, 1},
        {"2^-1", ftNumber, 1},      // "-" ends the word "2^": 2 - 1
        {"10:3", ftNumber, 3},
        {"-7:2", ftNumber, 3},      // no unary minus: the leading "-" is dropped
        {"10%4", ftNumber, 2},
        {"7%0", ftNumber, 7},
        {"7:0", ftNumber, 7},
        {"7/0", ftNumber, 7},
        {"7/2", ftNumber, 3.5},
        {"2.5:1", ftNumber, 2},     // 2.5 rounds to the even 2
        {"3.5%10", ftNumber, 4},
        {"6&3", ftNumber, 2},
        {"6|3", ftNumber, 7},
        {"6@3", ftNumber, 5},
        {"6!0", ftNumber, -1},      // the complement of the right side only
        {"5>3", ftLogical, 1},
        {"5>=5", ftLogical, 1},
        {"4<=3", ftLogical, 0},
        {"4=4", ftLogical, 1},
        {"4#4", ftLogical, 0},
        {"4<>5", ftLogical, 1},     // acts as 4<5
        {"6<>5", ftLogical, 0},
        {"3=-3", ftLogical, 1},     // the "-" has no operand before it
        {"11>=10&11<=12", ftLogical, 1},
        {"13>=10&13<=12", ftLogical, 1},  // (((13>=10)&13)<=12): 1&13 = 1
        {"(13>=10)&(13<=12)", ftLogical, 0},
        {"(1+2)*(3+4)", ftNumber, 21},
        {"2*3+4", ftNumber, 10},
        {"1+2*3", ftNumber, 7},     // "*" after a later operand binds first
        {"10-6/2", ftNumber, 7},
        {"2*3*4-1", ftNumber, 23},
        {"1+2*3*4", ftNumber, 25},
        {"2*3+4*5", ftNumber, 26},
        {"1+2*3>6", ftLogical, 1},
        {"8/0*2", ftNumber, 16},
        {"", ftNone, 0},
        {"5 6", ftNumber, 56},      // blanks go: the word is 56
        {"(((4)))", ftNumber, 4},
        {"((4)", ftNumber, 4},      // left open
        {"4))+1", ftNumber, 4},     // a ")" too many closes nothing
        {"2^1000", ftNumber, std::pow(2.0, 1000)},
    };
    Check(cases);
}

TEST(FormulaLanguage, TextsQuotesAndComparisons)
{
    // A comparison of texts is logical, yet the left text stays in the result, which is why these
    // cases expect "abc" or "b" beside the 1 or 0. Order goes by character code, so 'B' (66) comes
    // before 'a' (97).
    const Case cases[] = {
        {"'a b'", ftText, 0, "ab"},               // single quotes do not keep blanks
        {"\"a b\"", ftText, 0, "a b"},
        {"'ab'+'cd'", ftText, 0, "abcd"},
        {"\"it's\"", ftText, 0, "it"},             // any quote closes a text
        {"'abc'='abc'", ftLogical, 1, "abc"},
        {"'abc'='ABC'", ftLogical, 0, "abc"},      // with case
        {"'abc'#'abd'", ftLogical, 1, "abc"},
        {"'b'>'a'", ftLogical, 1, "b"},
        {"'B'<'a'", ftLogical, 1, "B"},
        {"'12345678901234567890123'", ftText, 0, "12345678901234567890"},  // cut at 20
        {"'ab", ftText, 0, "ab"},
    };
    Check(cases);
}

TEST(FormulaLanguage, FunctionsAndTheirArguments)
{
    // A negative argument has to be written as a subtraction, because a leading minus is dropped:
    // INT(-2.7) is 2, INT(0-2.7) is -2. A value outside a function's domain, such as SQRT(0-1),
    // gives ftNone. LEFT wants exactly two arguments of the right types, while INT ignores extra
    // ones. Some functions answer a wrong type with 0 or an empty text instead, as LEN(12) and
    // SPACE('3') do. A date comes back with value 0 and no text, so DAY, MONTH, YEAR or DATESTR
    // must take it apart.
    const Case cases[] = {
        {"INT(0-2.7)", ftNumber, -2, ""},
        {"INT(-2.7)", ftNumber, 2, ""},
        {"ROUND(2.5)", ftNumber, 2, ""},
        {"ROUND(3.5)", ftNumber, 4, ""},
        {"round(3.5)", ftNumber, 4, ""},
        {"ABS(0-3)", ftNumber, 3, ""},
        {"SQR(3)", ftNumber, 9, ""},
        {"SQRT(9)", ftNumber, 3, ""},
        {"SQRT(0-1)", ftNone, 0, ""},
        {"LN(0)", ftNone, 0, ""},
        {"ARCSIN(1)", ftNumber, std::numbers::pi / 2, ""},
        {"ARCSIN(0-1)", ftNumber, -std::numbers::pi / 2, ""},
        {"ARCCOS(0-1)", ftNumber, std::numbers::pi, ""},
        {"ARCCOS(0)", ftNumber, std::numbers::pi / 2, ""},
        {"ARCCOS(1)", ftNumber, 0, ""},
        {"ARCSIN(2)", ftNone, 0, ""},
        {"TAN(0)", ftNumber, 0, ""},
        {"COTAN(0)", ftNumber, 0, ""},
        {"RADIAN(180)", ftNumber, std::numbers::pi, ""},
        {"PI()", ftNumber, std::numbers::pi, ""},
        {"PI(5)", ftNumber, std::numbers::pi, ""},
        {"INT(3,9)", ftNumber, 3, ""},           // further arguments are ignored
        {"INT(3,(9))+1", ftNumber, 4, ""},
        {"LEFT('abc',2)", ftText, 0, "ab"},
        {"RIGHT('abc',5)", ftText, 0, "abc"},
        {"LEFT('abc')", ftNone, 0, ""},
        {"LEFT('abc','2')", ftNone, 0, ""},
        {"LEFT('abc',1,2)", ftNone, 0, ""},
        {"LEN('abcd')", ftNumber, 4, ""},
        {"LEN(12)", ftNumber, 0, ""},
        {"SPACE(3)", ftText, 0, "   "},
        {"SPACE('3')", ftText, 0, ""},
        {"REPLICATE('ab',3)", ftText, 0, "ababab"},
        {"REPLICATE('ab')", ftNone, 0, ""},
        {"IIF(1,'yes','no')", ftText, 0, "yes"},
        {"IIF(0,'yes','no')", ftText, 0, "no"},
        {"IIF('x','yes','no')", ftText, 0, "no"},  // a text condition counts as 0
        {"IIF(1,2>1,7)", ftNumber, 7, ""},        // a logical a gives way to b
        {"IIF(1,2)", ftNone, 0, ""},
        {"AT('abcabc','bc')", ftNumber, 2, ""},
        {"RAT('abcabc','bc')", ftNumber, 5, ""},
        {"AT('abc','x')", ftNumber, 0, ""},
        {"AT('abc')", ftNone, 0, ""},
        {"SUBSTR('abcdef',2,3)", ftText, 0, "bcd"},
        {"SUBSTR('abcdef',2)", ftNone, 0, ""},
        {"REPLACE('XY','abcde',4)", ftText, 0, "abcXY"},
        {"REPLACE('XY','abcde',6)", ftText, 0, "abcde"},
        {"STR(12.7)", ftText, 0, "12"},
        {"STR(0-12.7,5)", ftText, 0, "-12"},
        {"STR(2.5,5,2)", ftText, 0, "2.5"},
        {"STR()", ftNone, 0, ""},
        {"VAL('12.5')", ftNumber, 12.5, ""},
        {"VAL(12)", ftNone, 0, ""},
        {"VAL('abc')", ftNumber, 0, ""},
        {"HEX(255)", ftText, 0, "000000FF"},
        {"HEX(0-1)", ftText, 0, "FFFFFFFF"},
        {"HEX('1')", ftNone, 0, ""},
        {"BIN(261)", ftText, 0, "00000101"},
        {"UPPER('đường')", ftText, 0, "ĐƯỜNG"},
        {"VLOWER('ĐƯỜNG')", ftText, 0, "đường"},
        {"LOWER(1)", ftNone, 0, ""},
        {"\"[\"+TRIM(\" a \")+\"]\"", ftText, 0, "[a]"},
        {"\"[\"+LTRIM(\" a \")+\"]\"", ftText, 0, "[a ]"},
        {"\"[\"+RTRIM(\" a \")+\"]\"", ftText, 0, "[ a]"},
        {"TRIM(3)", ftText, 0, ""},
        {"STRVCHANGE('ắ')", ftText, 0, "ắ"},
        {"DOWNAME(1)", ftText, 0, "Sunday"},
        {"DOWVNAME(1)", ftText, 0, "Chủ nhật"},
        {"DOWVNAME(7)", ftText, 0, "Thứ Bảy"},
        {"DOWNAME(8)", ftText, 0, ""},
        {"MONTHNAME(1)", ftText, 0, "January"},
        {"VMONTHNAME(12)", ftText, 0, "Tháng Mười Hai"},
        {"MONTHNAME(13)", ftText, 0, ""},
        {"MONTHNAME(0)", ftText, 0, ""},
        {"NOSUCH(3)+2", ftNumber, 2, ""},         // a group after an unknown name is 0
        {"RECCOUNT", ftNumber, 0, ""},            // a field name, and there is no field
        {"RECCOUNT()", ftNumber, 0, ""},
        {"DATESTR(STRDATE('7/4/1999'))", ftText, 0, "07-04-1999"},
        {"DAY(STRDATE('7/4/1999'))", ftNumber, 4, ""},
        {"MONTH(STRDATE('7/4/1999'))", ftNumber, 7, ""},
        {"YEAR(STRDATE('7/4/999'))", ftNumber, 999, ""},
        {"DOW(STRDATE('7/4/1999'))", ftNumber, 1, ""},  // a Sunday
        {"STRDATE('13/1/2024')", ftNone, 0, ""},
        {"STRDATE('7-4-2024')", ftDate, 0, ""},
        {"STRDATE(5)", ftNumber, 0, ""},
        {"DAY(5)", ftNumber, 0, ""},
        {"DATESTR(5)", ftText, 0, ""},
    };
    Check(cases);
}

TEST(FormulaLanguage, TodayIsADate)
{
    const Result r = Eval("YEAR(TODAY())");
    EXPECT_EQ(r.type, ftNumber);
    // The expected year comes from the system date, so the test does not depend on the day it
    // runs.
    EXPECT_EQ(r.value, QDate::currentDate().year());
}

TEST(FormulaLanguage, WordAndNestingLimitsHold)
{
    // Operands are cut at 20 characters.
    EXPECT_EQ(Eval("123456789012345678901234").value, 12345678901234567890.0);
    // Groups deeper than 50 levels count as 0 and their contents are dropped.
    const QString deep50 = QString(50, u'(') + "7" + QString(50, u')');
    // Fifty levels are still within the limit, so the 7 inside survives.
    EXPECT_EQ(Eval(deep50).value, 7);
    const QString deep51 = QString(51, u'(') + "7" + QString(51, u')') + "+1";
    // With one level more the 7 is dropped and the group counts as 0, leaving 0+1 = 1.
    EXPECT_EQ(Eval(deep51).value, 1);
    // A function with an argument list takes two levels.
    const QString deepLeft = QString(49, u'(') + "LEFT('abc',1)" + QString(49, u')');
    // 49 brackets plus the two levels of LEFT make 51, one too many, so the text result is lost
    // and a number remains.
    EXPECT_EQ(Eval(deepLeft).type, ftNumber);
    const QString fitLeft = QString(48, u'(') + "LEFT('abc',1)" + QString(48, u')');
    // 48 + 2 = 50 levels just fit, and LEFT returns its text.
    EXPECT_EQ(Eval(fitLeft).text, "a");
    // Very deep and very long texts parse without trouble.
    EXPECT_EQ(Eval(QString(200000, u'(') + "1").type, ftNumber);
    // A row of operators without an operand has no value, however long it is.
    EXPECT_EQ(Eval(QString(200000, u'+')).type, ftNone);
    // The result is capped at 65536 characters, here 32768 copies of "ab", so a huge count cannot
    // exhaust memory.
    EXPECT_EQ(Eval("REPLICATE('ab',1000000000)").text.size(), 65536);
    EXPECT_EQ(Eval("SPACE(1000000000)").text.size(), 65536);
    // The power is far beyond the range of a double, so just the type is checked.
    EXPECT_EQ(Eval("2^1000000000000").type, ftNumber);
}

}  // namespace
}  // namespace kv
