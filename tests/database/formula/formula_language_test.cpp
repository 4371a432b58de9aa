/*
 * Pins down the formula language by evaluating short texts and comparing type, number and text of
 * the result. Eval parses a formula without a table behind it and asks the tree for its value;
 * Check runs rows of cases through Eval under an English locale. The tables record the language as
 * it behaves, including its unusual rules on precedence, signs, quotes and bad arguments, which
 * existing formulas may rely on. Later tests cover the decimal separator of the user's locale,
 * today's date, and the limits on word length, nesting and result size.
 */
#include "database/formula/odf_formula.h"

#include "database/table/user_locale.h"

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

// The null table means that no field name can be resolved, so a bare name counts as 0.
Result Eval(const QString& formula)
{
    auto tree = ParseODFFormula(nullptr, formula);
    // Cleared first, because the tree need not set both number and text; the rows expect 0 and an
    // empty text for the one not used.
    Result r{};
    r.type = tree->GetValue(r.value, r.text);
    return r;
}

struct Case {
    const char* formula;
    uint8_t type;
    double value;
    // Rows with a number or logical result may leave this out, but the text is still compared and
    // must then be empty.
    const char* text = "";
};

// The rows hold number texts as an English desktop shows them.
template <size_t N> void Check(const Case (&cases)[N])
{
    // Lives until the end of the function, so the locale holds for all the rows. Without it, STR
    // would print the decimal sign of whoever runs the tests.
    const test::TUserLocale english("en_US");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const Result r = Eval(QString::fromUtf8(c.formula));
        EXPECT_EQ(r.type, c.type);
        // Relative above 1 and absolute below it: 2^1000 may be off by a tiny fraction of itself,
        // while results near 0 must be within 1e-12.
        EXPECT_NEAR(r.value, c.value, 1e-12 * std::max(1.0, std::fabs(c.value)));
        EXPECT_EQ(r.text, QString::fromUtf8(c.text));
    }
}

TEST(FormulaLanguage, OperatorsFoldLeftToRight)
{
    // Operators apply from left to right, and only the multiplying ones bind tighter than plus and
    // minus. Comparison and "&" have no rank of their own: 11>=10&11<=12 is ((11>=10)&11)<=12, so
    // 1&11 = 1 and 1<=12 is true. Whole division ":" and "%" round both sides first, which makes
    // 3.5%10 into 4%10 = 4. A divisor of 0 leaves the left side as it is, so 8/0*2 is 8*2 = 16.
    const Case cases[] = {
        {"1+2-4", vtNumber, -1},
        {"2^3", vtNumber, 8},
        {"2^0", vtNumber, 1},
        {"2^-1", vtNumber, 1},  // "-" ends the word "2^": 2 - 1
        {"10:3", vtNumber, 3},
        {"-7:2", vtNumber, 3},  // no unary minus: the leading "-" is dropped
        {"10%4", vtNumber, 2},
        {"7%0", vtNumber, 7},
        {"7:0", vtNumber, 7},
        {"7/0", vtNumber, 7},
        {"7/2", vtNumber, 3.5},
        {"2.5:1", vtNumber, 2},  // 2.5 rounds to the even 2
        {"3.5%10", vtNumber, 4},
        {"6&3", vtNumber, 2},
        {"6|3", vtNumber, 7},
        {"6@3", vtNumber, 5},
        {"6!0", vtNumber, -1},  // the complement of the right side only
        {"5>3", vtLogical, 1},
        {"5>=5", vtLogical, 1},
        {"4<=3", vtLogical, 0},
        {"4=4", vtLogical, 1},
        {"4#4", vtLogical, 0},
        {"4<>5", vtLogical, 1},  // acts as 4<5
        {"6<>5", vtLogical, 0},
        {"3=-3", vtLogical, 1},  // the "-" has no operand before it
        {"11>=10&11<=12", vtLogical, 1},
        {"13>=10&13<=12", vtLogical, 1},  // (((13>=10)&13)<=12): 1&13 = 1
        {"(13>=10)&(13<=12)", vtLogical, 0},
        {"(1+2)*(3+4)", vtNumber, 21},
        {"2*3+4", vtNumber, 10},
        {"1+2*3", vtNumber, 7},  // "*" after a later operand binds first
        {"10-6/2", vtNumber, 7},
        {"2*3*4-1", vtNumber, 23},
        {"1+2*3*4", vtNumber, 25},
        {"2*3+4*5", vtNumber, 26},
        {"1+2*3>6", vtLogical, 1},
        {"8/0*2", vtNumber, 16},
        {"", vtNone, 0},
        {"5 6", vtNumber, 56},  // blanks go: the word is 56
        {"(((4)))", vtNumber, 4},
        {"((4)", vtNumber, 4},   // left open
        {"4))+1", vtNumber, 4},  // a ")" too many closes nothing
        {"2^1000", vtNumber, std::pow(2.0, 1000)},
    };
    Check(cases);
}

TEST(FormulaLanguage, TextsQuotesAndComparisons)
{
    // Comparing texts gives a logical result that still carries the left text, which is why these
    // rows expect both a 1 or 0 and a text. The order is by character code, so 'B' comes before
    // 'a'. The cut at 20 characters applies to quoted texts as well as to numbers.
    const Case cases[] = {
        {"'a b'", vtText, 0, "ab"},  // single quotes do not keep blanks
        {"\"a b\"", vtText, 0, "a b"},
        {"'ab'+'cd'", vtText, 0, "abcd"},
        {"\"it's\"", vtText, 0, "it"},  // any quote closes a text
        {"'abc'='abc'", vtLogical, 1, "abc"},
        {"'abc'='ABC'", vtLogical, 0, "abc"},  // with case
        {"'abc'#'abd'", vtLogical, 1, "abc"},
        {"'b'>'a'", vtLogical, 1, "b"},
        {"'B'<'a'", vtLogical, 1, "B"},
        {"'12345678901234567890123'", vtText, 0, "12345678901234567890"},  // cut at 20
        {"'ab", vtText, 0, "ab"},
    };
    Check(cases);
}

TEST(FormulaLanguage, FunctionsAndTheirArguments)
{
    // Negative arguments are written as 0-x, since a leading minus is dropped: INT(-2.7) is
    // INT(2.7) = 2, but INT(0-2.7) is -2, cut towards zero. Wrong arguments do not fail alike:
    // some functions give no value, others 0 or an empty text. Positions count from 1, so REPLACE
    // at 4 keeps "abc" and writes XY over the rest, while 6 is past the end and changes nothing.
    // BIN shows the low eight bits: 261 - 256 = 5. STRDATE reads month, day, year.
    const Case cases[] = {
        {"INT(0-2.7)", vtNumber, -2, ""},
        {"INT(-2.7)", vtNumber, 2, ""},
        {"ROUND(2.5)", vtNumber, 2, ""},
        {"ROUND(3.5)", vtNumber, 4, ""},
        {"round(3.5)", vtNumber, 4, ""},
        {"ABS(0-3)", vtNumber, 3, ""},
        {"SQR(3)", vtNumber, 9, ""},
        {"SQRT(9)", vtNumber, 3, ""},
        {"SQRT(0-1)", vtNone, 0, ""},
        {"LN(0)", vtNone, 0, ""},
        {"ARCSIN(1)", vtNumber, std::numbers::pi / 2, ""},
        {"ARCSIN(0-1)", vtNumber, -std::numbers::pi / 2, ""},
        {"ARCCOS(0-1)", vtNumber, std::numbers::pi, ""},
        {"ARCCOS(0)", vtNumber, std::numbers::pi / 2, ""},
        {"ARCCOS(1)", vtNumber, 0, ""},
        {"ARCSIN(2)", vtNone, 0, ""},
        {"TAN(0)", vtNumber, 0, ""},
        {"COTAN(0)", vtNumber, 0, ""},
        {"RADIAN(180)", vtNumber, std::numbers::pi, ""},
        {"PI()", vtNumber, std::numbers::pi, ""},
        {"PI(5)", vtNumber, std::numbers::pi, ""},
        {"INT(3,9)", vtNumber, 3, ""},  // further arguments are ignored
        {"INT(3,(9))+1", vtNumber, 4, ""},
        {"LEFT('abc',2)", vtText, 0, "ab"},
        {"RIGHT('abc',5)", vtText, 0, "abc"},
        {"LEFT('abc')", vtNone, 0, ""},
        {"LEFT('abc','2')", vtNone, 0, ""},
        {"LEFT('abc',1,2)", vtNone, 0, ""},
        {"LEFT('abc')='a'", vtLogical, 0, ""},  // no value matches nothing
        {"LEFT('abc')#'a'", vtLogical, 0, ""},
        {"LEN('abcd')", vtNumber, 4, ""},
        {"LEN(12)", vtNumber, 0, ""},
        {"SPACE(3)", vtText, 0, "   "},
        {"SPACE('3')", vtText, 0, ""},
        {"REPLICATE('ab',3)", vtText, 0, "ababab"},
        {"REPLICATE('ab')", vtNone, 0, ""},
        {"IIF(1,'yes','no')", vtText, 0, "yes"},
        {"IIF(0,'yes','no')", vtText, 0, "no"},
        {"IIF('x','yes','no')", vtText, 0, "no"},  // a text condition counts as 0
        {"IIF(1,2>1,7)", vtNumber, 7, ""},         // a logical a gives way to b
        {"IIF(1,2)", vtNone, 0, ""},
        {"AT('abcabc','bc')", vtNumber, 2, ""},
        {"RAT('abcabc','bc')", vtNumber, 5, ""},
        {"AT('abc','x')", vtNumber, 0, ""},
        {"(AT('abc','b')>0)&(2<5)", vtLogical, 1, ""},
        {"AT('Cường','ư')", vtNumber, 2, ""},
        {"AT('abc')", vtNone, 0, ""},
        {"SUBSTR('abcdef',2,3)", vtText, 0, "bcd"},
        {"SUBSTR('abcdef',2)", vtNone, 0, ""},
        {"REPLACE('XY','abcde',4)", vtText, 0, "abcXY"},
        {"REPLACE('XY','abcde',6)", vtText, 0, "abcde"},
        {"STR(12.7)", vtText, 0, "12"},
        {"STR(0-12.7,5)", vtText, 0, "-12"},
        {"STR(2.5,5,2)", vtText, 0, "2.5"},
        {"STR()", vtNone, 0, ""},
        {"VAL('12.5')", vtNumber, 12.5, ""},
        {"VAL(12)", vtNone, 0, ""},
        {"VAL('abc')", vtNumber, 0, ""},
        {"HEX(255)", vtText, 0, "000000FF"},
        {"HEX(0-1)", vtText, 0, "FFFFFFFF"},
        {"HEX('1')", vtNone, 0, ""},
        {"BIN(261)", vtText, 0, "00000101"},
        {"UPPER('đường')", vtText, 0, "ĐƯỜNG"},
        {"VLOWER('ĐƯỜNG')", vtText, 0, "đường"},
        {"LOWER(1)", vtNone, 0, ""},
        {"\"[\"+TRIM(\" a \")+\"]\"", vtText, 0, "[a]"},
        {"\"[\"+LTRIM(\" a \")+\"]\"", vtText, 0, "[a ]"},
        {"\"[\"+RTRIM(\" a \")+\"]\"", vtText, 0, "[ a]"},
        {"TRIM(3)", vtText, 0, ""},
        {"STRVCHANGE('ắ')", vtText, 0, "ắ"},
        {"DOWNAME(1)", vtText, 0, "Sunday"},
        {"DOWVNAME(1)", vtText, 0, "Chủ nhật"},
        {"DOWVNAME(7)", vtText, 0, "Thứ Bảy"},
        {"DOWNAME(8)", vtText, 0, ""},
        {"MONTHNAME(1)", vtText, 0, "January"},
        {"VMONTHNAME(12)", vtText, 0, "Tháng Mười Hai"},
        {"MONTHNAME(13)", vtText, 0, ""},
        {"MONTHNAME(0)", vtText, 0, ""},
        {"NOSUCH(3)+2", vtNumber, 2, ""},  // a group after an unknown name is 0
        {"RECCOUNT", vtNumber, 0, ""},     // a field name, and there is no field
        {"RECCOUNT()", vtNumber, 0, ""},
        {"DATESTR(STRDATE('7/4/1999'))", vtText, 0, "07-04-1999"},
        {"DAY(STRDATE('7/4/1999'))", vtNumber, 4, ""},
        {"MONTH(STRDATE('7/4/1999'))", vtNumber, 7, ""},
        {"YEAR(STRDATE('7/4/999'))", vtNumber, 999, ""},
        {"DOW(STRDATE('7/4/1999'))", vtNumber, 1, ""},  // a Sunday
        {"STRDATE('13/1/2024')", vtNone, 0, ""},
        {"STRDATE('7-4-2024')", vtDate, 0, ""},
        {"STRDATE('a/b/c')", vtDate, 0, ""},  // no whole numbers: date 0
        {"STRDATE('7/x/2024')", vtDate, 0, ""},
        {"STRDATE('7/4/')", vtDate, 0, ""},
        {"DATESTR(STRDATE('a/b/c'))", vtText, 0, "12-30-1899"},
        {"STRDATE(5)", vtNumber, 0, ""},
        {"DAY(5)", vtNumber, 0, ""},
        {"DATESTR(5)", vtText, 0, ""},
    };
    Check(cases);
}

TEST(FormulaLanguage, StrWithThreeArgumentsUsesTheUserDecimalSeparator)
{
    struct Row {
        const char* locale;
        const char* formula;
        const char* text;
    };
    // The separator follows the locale only when a third argument is given; otherwise the fraction
    // is cut off. That argument does not round to so many places: 1/3 with a 2 still shows fifteen
    // digits.
    const Row rows[] = {
        {"vi_VN", "STR(2.5,5,2)", "2,5"},
        {"en_US", "STR(2.5,5,2)", "2.5"},
        {"vi_VN", "STR(1234567.25,0,2)", "1234567,25"},  // no group separators
        {"vi_VN", "STR(1/3,0,2)", "0,333333333333333"},
        {"vi_VN", "STR(2.5)", "2"},  // the whole part only
        {"vi_VN", "STR(2.5,5)", "2"},
    };
    for (const Row& row : rows) {
        // Set for each row, and therefore not run through Check, which would put the English
        // locale on top.
        const test::TUserLocale user(row.locale);
        const Result r = Eval(QString::fromUtf8(row.formula));
        EXPECT_EQ(r.type, vtText) << row.locale << " " << row.formula;
        EXPECT_EQ(r.text, QString::fromUtf8(row.text)) << row.locale << " " << row.formula;
    }
}

TEST(FormulaLanguage, TodayIsADate)
{
    // YEAR accepts only a date and gives 0 for a plain number, so the right year also shows that
    // TODAY returns a date and that one function can feed another.
    const Result r = Eval("YEAR(TODAY())");
    EXPECT_EQ(r.type, vtNumber);
    EXPECT_EQ(r.value, QDate::currentDate().year());
}

TEST(FormulaLanguage, WordAndNestingLimitsHold)
{
    // Operands are cut at 20 characters.
    EXPECT_EQ(Eval("123456789012345678901234").value, 12345678901234567890.0);
    // Groups deeper than 50 levels count as 0 and their contents are dropped.
    const QString deep50 = QString(50, u'(') + "7" + QString(50, u')');
    EXPECT_EQ(Eval(deep50).value, 7);
    // The added 1 shows that parsing goes on after the group that is too deep: its 7 is dropped
    // and counts as 0, so the sum is 0 + 1.
    const QString deep51 = QString(51, u'(') + "7" + QString(51, u')') + "+1";
    EXPECT_EQ(Eval(deep51).value, 1);
    // A function with an argument list takes two levels.
    const QString deepLeft = QString(49, u'(') + "LEFT('abc',1)" + QString(49, u')');
    // 49 brackets and the two levels of LEFT make 51, one too many, so the call turns into the
    // number 0 and no longer gives a text.
    EXPECT_EQ(Eval(deepLeft).type, vtNumber);
    const QString fitLeft = QString(48, u'(') + "LEFT('abc',1)" + QString(48, u')');
    // 48 and 2 make exactly 50, the deepest nesting that still works.
    EXPECT_EQ(Eval(fitLeft).text, "a");
    // Very deep and very long texts parse without trouble.
    EXPECT_EQ(Eval(QString(200000, u'(') + "1").type, vtNumber);
    // Signs without any operand give no value, however many there are.
    EXPECT_EQ(Eval(QString(200000, u'+')).type, vtNone);
    // Texts built by repetition stop at 65536 characters, here 32768 times "ab", so a huge count
    // cannot use up the memory.
    EXPECT_EQ(Eval("REPLICATE('ab',1000000000)").text.size(), 65536);
    EXPECT_EQ(Eval("SPACE(1000000000)").text.size(), 65536);
    // Only the type is checked, as the power is far beyond what a double can hold; what matters is
    // that the evaluation comes to an end.
    EXPECT_EQ(Eval("2^1000000000000").type, vtNumber);
}

}  // namespace
}  // namespace kv
