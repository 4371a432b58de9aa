// Every formula here is a whole script operand, evaluated as a line would:
// the folding rules, product groups and the odd results lessons rely on.

#include "../formula_cases.h"

#include "script/formula/text_limit.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace kv {
namespace {

using test::Evaluate;
using test::TFakeFormulaHost;
using test::TFakeVariables;
using test::Variable;

// A double ends just below 2^1024, so the row that raises 2 to 99999999999 must reach infinity,
// while the same kind of exponent on 1 stays at 1.
constexpr double Inf = std::numeric_limits<double>::infinity();

TEST(FormulaFold, OneTableOfFormulas)
{
    // The host's clock stands at 14:25, so @Hour*60+@Minute is 840 + 25 = 865. Its table of user
    // functions is empty, which is why rows that call names such as 2* or -SIN expect vkNone.
    TFakeFormulaHost scene;
    // AddObject numbers objects in the order they are added, so Ball has identity 1 and Box 2. The
    // rows rely on this: Ball alone gives 1, and both Ball+1 and 1+Ball give 2. An object added
    // before Ball would change these results.
    scene.AddObject(QStringLiteral("Ball"));
    scene.AddObject(QStringLiteral("Box"));
    // The two variables of -1 put a negative number to the right of ^, : and %. Written out, the
    // sign would end the product group, as the row 2^-1 shows, and the row would test a
    // subtraction instead.
    TFakeVariables locals = {Variable(QStringLiteral("$a"), 2), Variable(QStringLiteral("$b"), 3),
                             Variable(QStringLiteral("$n"), -1), Variable(QStringLiteral("$m"), -1)};
    // This pair holds the nesting limit from both sides. With 50 brackets the inner 2 survives and
    // the *3 added in the table makes 6; with 51 the whole formula is dropped, the *3 included, so
    // the result is 0 and not 3 or 6.
    const QString deep = QString(50, u'(') + "2" + QString(50, u')');
    const QString tooDeep = QString(51, u'(') + "2" + QString(51, u')');
    // Cut to 500 digits this is still about 1.1e499, far above the largest double of about
    // 1.8e308. Such a literal must read as 0, unlike a power that overflows, which gives infinity.
    const QString longDigits(600, u'1');
    // Used both quoted and bare. In quotes the first MaxOperandLength characters stay as the text;
    // bare, it is a name that finds no object and counts as 0, so adding 1 gives 1.
    const QString longText(600, u'x');
    // Each row holds a formula, the kind, number and text expected of it, and the reason. Some
    // traced: 10/4*2 is 2.5, then 5; 2*3^2 is 6, then 36; $a>1&$b<2 goes from 2>1 to 1, from 1&3
    // to 1, and 1<2 is true. For % the operand 99999999999999999999 stops at 9223372036854775807,
    // which leaves 7 after division by 10. The smallest 64-bit integer divided by -1 has no 64-bit
    // result, so that row expects 2^63 as a double.
    test::ExpectCases(
        scene,
        {
            // Product groups first, then strictly left to right.
            {"1+2*3", vkNumber, 7, {}, "the product group 2*3 goes first"},
            {"(1+2)*3", vkNumber, 9, {}, "after ) the * acts at chain level"},
            {"10-2-3", vkNumber, 5, {}, "left to right"},
            {"2*3^2", vkNumber, 36, {}, "a product group runs left to right, ^ has no precedence"},
            {"10/4*2", vkNumber, 5, {}, "left to right inside the group"},
            {"1+2>2", vkBoolean, 1, {}, "(1+2)>2"},
            {"$a>1&$b<2", vkBoolean, 1, {}, "((($a>1)&$b)<2) with $a 2 and $b 3"},
            {"($a>1)&($b<2)", vkBoolean, 0, {}, "conditions in brackets: 1&0"},
            {"$a*$b", vkNumber, 6, {}, "names in a product group"},
            {"-5+3", vkNumber, -2, {}, "a leading - is a sign"},
            {"5--3", vkNumber, 8, {}, "the second - signs the 3"},
            // Powers.
            {"2^3", vkNumber, 8, {}, "repeated multiplication"},
            {"2^0", vkNumber, 1, {}, "power 0"},
            {"2^$n", vkNumber, 2, {}, "a negative power gives the base"},
            {"2^-1", vkNumber, 0, {}, "the - ends the group 2^0 (empty piece 0), then 1 is subtracted"},
            {"1^99999999999", vkNumber, 1, {}, "a huge power ends at once"},
            {"2^99999999999", vkNumber, Inf, {}, "and runs out of range"},
            // Whole-number operators round halves to even.
            {"7%3", vkNumber, 1, {}, "remainder"},
            {"-7%3", vkNumber, -1, {}, "sign of the dividend"},
            {"7.5%2", vkNumber, 0, {}, "7.5 rounds to 8"},
            {"7:2", vkNumber, 3, {}, "integer division"},
            {"-7:2", vkNumber, -3, {}, "truncated toward zero"},
            {"2.5:1", vkNumber, 2, {}, "2.5 rounds to 2"},
            {"3.5:1", vkNumber, 4, {}, "3.5 rounds to 4"},
            {"-2.5:1", vkNumber, -2, {}, "-2.5 rounds to -2"},
            {"0.5:1", vkNumber, 0, {}, "0.5 rounds to 0"},
            {"-0.5:1", vkNumber, 0, {}, "-0.5 rounds to 0"},
            {"1.5:1", vkNumber, 2, {}, "1.5 rounds to 2"},
            {"-1.5:1", vkNumber, -2, {}, "-1.5 rounds to -2"},
            {"2.5000001:1", vkNumber, 3, {}, "just above a half rounds up"},
            {"-3.4999999:1", vkNumber, -3, {}, "just below a half rounds down"},
            {"4503599627370495.5:1",
             vkNumber,
             4503599627370496.0,
             {},
             "the last half below 2^52 goes to the even one"},
            {"4503599627370494.5:1", vkNumber, 4503599627370494.0, {}, "and the one before to its even neighbour"},
            {"9007199254740993:1", vkNumber, 9007199254740992.0, {}, "beyond 2^53 the number is already whole"},
            {"2.5&7", vkNumber, 2, {}, "& rounds its operands"},
            {"2^2.5", vkNumber, 4, {}, "a power of 2.5 is a power of 2"},
            {"1/0", vkNumber, 1, {}, "a zero divisor keeps the left value"},
            {"5%0", vkNumber, 5, {}, "likewise for %"},
            {"5:0", vkNumber, 5, {}, "likewise for :"},
            {"5%0.4", vkNumber, 5, {}, "a divisor that rounds to 0"},
            {"-99999999999999999999:$m", vkNumber, 9223372036854775808.0, {}, "the smallest integer over -1"},
            {"-99999999999999999999%$m", vkNumber, 0, {}, "and its remainder"},
            {"99999999999999999999%10", vkNumber, 7, {}, "operands beyond 64 bits stop at its ends"},
            {"6&3", vkNumber, 2, {}, "bitwise and"},
            {"6|3", vkNumber, 7, {}, "bitwise or"},
            {"6~3", vkNumber, 5, {}, "exclusive or"},
            {"(0)!0", vkNumber, -1, {}, "! after ) is not of the right side"},
            {"5!3", vkNumber, 0, {}, "! inside an operand run is part of a name"},
            // Comparisons.
            {"0.1+0.2=0.3", vkBoolean, 1, {}, "tolerance 0.001"},
            {"1=1.0005", vkBoolean, 1, {}, "= has the tolerance"},
            {"1#1.0005", vkBoolean, 1, {}, "# has none"},
            {"1<=0.9995", vkBoolean, 1, {}, "<= has the tolerance"},
            {"1>0.9995", vkBoolean, 0, {}, "> too"},
            {"2>=2", vkBoolean, 1, {}, ">= is one operator"},
            {"1<>2", vkBoolean, 1, {}, "<> is < and a separator"},
            {"1<>1", vkBoolean, 0, {}, "so it is no not-equal"},
            {"1>(2>1)", vkBoolean, 1, {}, "a Boolean on the right leaves the value"},
            {"(1>0)>5", vkBoolean, 0, {}, "a Boolean on the left compares its 1"},
            {"\"b\">\"a\"", vkBoolean, 1, "b", "texts compare by code; the first text stays"},
            {"\"B\">\"a\"", vkBoolean, 0, "B", "case matters"},
            {"\"a\">=\"a\"", vkBoolean, 1, "a", ">= after a closing quote"},
            {"\"5\"=\"5\"", vkBoolean, 1, "5", "equal texts"},
            {"5=\"5\"", vkBoolean, 0, {}, "a number operand has an empty text"},
            {"Ball=Ball", vkBoolean, 1, {}, "the same object"},
            {"Ball#Box", vkBoolean, 1, {}, "different objects"},
            // Kinds: the first operand decides.
            {"\"abc\"+\"def\"", vkText, 0, "abcdef", "texts are joined by +"},
            {"\"abc\"+1", vkText, 1, "abc", "a text stays that text"},
            {"1+\"abc\"", vkNumber, 1, "abc", "a number stays that number; the text rides along"},
            {"\"x\"-1", vkText, 1, "x", "the - is the string's operator and the sign of -1"},
            {"Ball+1", vkObject, 2, {}, "a number added to an object adds to its identity number"},
            {"1+Ball", vkNumber, 2, {}, "an object added makes a number"},
            {"Ball", vkObject, 1, {}, "an object carries its identity number"},
            // Names.
            {"1e3", vkNumber, 0, {}, "a letter makes it a name that matches no object"},
            {"-$a", vkNumber, 0, {}, "the whole text is an object name; negation is 0-$a"},
            {"0-$a", vkNumber, -2, {}, "negation"},
            {"PI", vkNumber, 0, {}, "without brackets it is a name"},
            {"PI()", vkNumber, std::numbers::pi, {}, "a function"},
            {"pi()", vkNumber, std::numbers::pi, {}, "names compare without case"},
            {"2*(1+2)", vkNone, 0, {}, "a call of the user function 2*"},
            {"-SIN(1)", vkNone, 0, {}, "a call of the user function -SIN"},
            {"0-SIN(0)", vkNumber, 0, {}, "a negated call"},
            {"(1)2", vkNumber, 1, {}, "the 2 after ) is taken as an operator that is none"},
            {"@Hour*60+@Minute", vkNumber, 14 * 60 + 25, {}, "minutes since midnight"},
            {"@Object", vkNumber, 0, {}, "no value of its own"},
            {"@Result", vkNumber, 0, {}, "no value of its own"},
            {"@NoSuchValue", vkNumber, 0, {}, "an @ name outside the table"},
            {"THIS", vkNumber, 0, {}, "no object in a scene script"},
            {"NULL", vkNumber, 0, {}, "names no object"},
            // Text that is not well formed.
            {"(1+2", vkNumber, 3, {}, "a missing ) at the end"},
            {"((1+2)*3", vkNumber, 9, {}, "one of two missing"},
            {"SIN(0", vkNumber, 0, {}, "an open call"},
            {"1+2)", vkNumber, 3, {}, "a ) with nothing open"},
            {"1,2", vkNumber, 1, {}, "a , outside a call adds nothing"},
            {"(1,2)", vkNumber, 1, {}, "nor inside a plain group"},
            {"\"abc", vkNumber, 0, {}, "an open string adds no token"},
            {"1+\"abc", vkNumber, 1, {}, "nor after an operand"},
            {"1+", vkNumber, 1, {}, "a trailing operator"},
            {"+", vkNumber, 0, {}, "an operator alone"},
            {"1..5+1", vkNumber, 2, {}, "a second point ends the number"},
            {"-", vkNumber, 0, {}, "a sign alone"},
            {deep + "*3", vkNumber, 6, {}, "fifty levels of brackets"},
            {tooDeep + "*3", vkNumber, 0, {}, "fifty-one give an empty formula"},
            {"1+" + QString(100000, u'('), vkNumber, 0, {}, "and so do a hundred thousand"},
            {longDigits, vkNumber, 0, {}, "an operand is cut at 500 digits, beyond the range of a number"},
            {'"' + longText + '"', vkText, 0, longText.first(MaxOperandLength), "a string is cut at 500"},
            {longText + "+1", vkNumber, 1, {}, "a long name matches no object"},
        },
        &locals);
}

// A product character before "(" belongs to the called name, so a number
// times a call is a call of a user function that does not exist; after ")"
// every operator acts at chain level. The lessons write the call first or
// the number in brackets.
TEST(FormulaFold, OperatorsBeforeAndAfterACall)
{
    TFakeFormulaHost scene;
    // XPos is 2, the same number the plain calls get from ABS(2), so the rows with a property
    // expect the same 220 as those with a literal.
    scene.AddObject(QStringLiteral("Ball")).properties[pnXPos] = {vkNumber, 2, {}};
    // With $s at 5 the condition $s>4 holds and IIF gives 4, so the product is 440. The other
    // branch would give 5 and 550, so a wrong choice shows in the number.
    TFakeVariables locals = {Variable(QStringLiteral("$s"), 5)};
    // The same operators stand once before a call and once after it. The vkNone rows find no
    // function of the joined name, so not even the 110 survives as a value. For the bitwise rows,
    // 110 is 1101110 in binary: & 2 keeps only that bit and gives 2, | 1 sets the lowest and gives
    // 111, ~ 2 clears a set bit and gives 108. 1+IIF(1,2,3) takes the 2 and gives 3; taking the
    // other branch would give 4.
    test::ExpectCases(scene,
                      {
                          // A product operator before a call names it.
                          {"110*ABS(2)", vkNone, 0, {}, "the user function 110*ABS"},
                          {"8/ABS(2)", vkNone, 0, {}, "the user function 8/ABS"},
                          {"8%ABS(3)", vkNone, 0, {}, "the user function 8%ABS"},
                          {"8:ABS(3)", vkNone, 0, {}, "the user function 8:ABS"},
                          {"2^ABS(3)", vkNone, 0, {}, "the user function 2^ABS"},
                          {"110*IIF($s>4,4,$s)", vkNone, 0, {}, "the user function 110*IIF"},
                          {"110*IIF(1,ABS(2),3)", vkNone, 0, {}, "whatever its arguments"},
                          {"110*ABS(Ball.XPos)", vkNone, 0, {}, "a property as argument changes nothing"},
                          {"110*(IIF(1,2,3))", vkNone, 0, {}, "the user function 110*"},
                          // Every other operator before a call ends the operand.
                          {"110+ABS(2)", vkNumber, 112, {}, "+"},
                          {"110-ABS(2)", vkNumber, 108, {}, "- after an operand"},
                          {"110&ABS(2)", vkNumber, 2, {}, "&"},
                          {"110|ABS(1)", vkNumber, 111, {}, "|"},
                          {"110~ABS(2)", vkNumber, 108, {}, "~"},
                          {"110=ABS(110)", vkBoolean, 1, {}, "="},
                          {"110#ABS(2)", vkBoolean, 1, {}, "#"},
                          {"110>ABS(2)", vkBoolean, 1, {}, ">"},
                          {"110<ABS(2)", vkBoolean, 0, {}, "<"},
                          {"110>=ABS(110)", vkBoolean, 1, {}, ">="},
                          {"110<=ABS(2)", vkBoolean, 0, {}, "<="},
                          {"1+IIF(1,2,3)", vkNumber, 3, {}, "a call with arguments"},
                          // After ")" every operator acts on the call's result.
                          {"ABS(2)*110", vkNumber, 220, {}, "*"},
                          {"ABS(2)/4", vkNumber, 0.5, {}, "/"},
                          {"ABS(8)%3", vkNumber, 2, {}, "%"},
                          {"ABS(7):2", vkNumber, 3, {}, ":"},
                          {"ABS(2)^3", vkNumber, 8, {}, "^"},
                          {"ABS(2)+110", vkNumber, 112, {}, "+"},
                          {"ABS(2)-110", vkNumber, -108, {}, "-"},
                          {"ABS(6)&3", vkNumber, 2, {}, "&"},
                          {"ABS(6)|3", vkNumber, 7, {}, "|"},
                          {"ABS(6)~3", vkNumber, 5, {}, "~"},
                          {"ABS(2)=2", vkBoolean, 1, {}, "="},
                          {"ABS(2)#2", vkBoolean, 0, {}, "#"},
                          {"ABS(2)>1", vkBoolean, 1, {}, ">"},
                          {"ABS(2)<1", vkBoolean, 0, {}, "<"},
                          {"ABS(2)>=2", vkBoolean, 1, {}, ">="},
                          {"ABS(2)<=1", vkBoolean, 0, {}, "<="},
                          {"IIF($s>4,4,$s)*110", vkNumber, 440, {}, "a call with a condition"},
                          {"IIF(1,ABS(-2),3)*110", vkNumber, 220, {}, "a nested call"},
                          {"ABS(Ball.XPos)*110", vkNumber, 220, {}, "a property as argument"},
                          // The ways to write a number times a call, and a property read.
                          {"(110)*ABS(2)", vkNumber, 220, {}, "the number in brackets"},
                          {"IIF(1,(110)*ABS(2),3)", vkNumber, 220, {}, "also inside an argument"},
                          {"110*Ball.XPos", vkNumber, 220, {}, "a property read is a plain operand of a product"},
                          {"Ball.XPos*110", vkNumber, 220, {}, "on either side"},
                      },
                      &locals);
}

TEST(FormulaFold, AFormulaWithoutTokensLeavesTheOutputs)
{
    TFakeFormulaHost scene;
    for (const QString& text : {QStringLiteral(""), QStringLiteral("   "), QStringLiteral("\"open")}) {
        const std::unique_ptr<TFormula> formula = ParseFormula(text);
        // The outputs start from values no formula here could produce. The Evaluate helper starts
        // from 0 and an empty text, where outputs left alone and outputs cleared would look the
        // same, so this test calls EvaluateFormula itself.
        double value = 7;
        QString st = QStringLiteral("kept");
        TDGObjBase* obj = nullptr;
        EXPECT_EQ(EvaluateFormula(scene, nullptr, nullptr, *formula, value, st, obj), vkNumber);
        EXPECT_EQ(value, 7);
        EXPECT_EQ(st, QStringLiteral("kept"));
    }
}

// A formula that is one product group leaves in the outputs what the group
// gives as a first operand, alone or in brackets: a first operand that is a
// text or nothing keeps the caller's number, and only a text changes the
// text.
TEST(FormulaFold, AProductAloneLeavesTheOutputsAsAGroupWould)
{
    TFakeFormulaHost scene;
    test::TFakeObject& ball = scene.AddObject(QStringLiteral("Ball"));
    // AddObject gave Ball identity 1; 4 makes the number in Ball*2 an 8, which cannot be mistaken
    // for the 2 of the formula or the 7 already in the output.
    ball.identity = 4;
    // The property carries a 5 but has no kind. Ball.XPos*2 must therefore leave the caller's 7: a
    // 10 would mean the 5 was used, a 14 that the 7 itself was multiplied.
    ball.properties[pnXPos] = {vkNone, 5, {}};
    TFakeVariables locals = {Variable(QStringLiteral("$s"), QStringLiteral("ab")),
                             Variable(QStringLiteral("$n"), 3)};
    struct Case {
        const char* formula;
        TValueKind kind;
        double value;
        const char* st;
        bool object;
    };
    // In $n*2^2 the group runs left to right, (3*2)^2 = 36, where a higher precedence of ^ would
    // give 12. In $s*2 the text replaces "kept" while the number stays 7.
    const Case cases[] = {
        {"$n*2", vkNumber, 6, "kept", false},  {"$n*2^2", vkNumber, 36, "kept", false},
        {"$s*2", vkText, 7, "ab", false},      {"Ball.XPos*2", vkNone, 7, "kept", false},
        {"Ball*2", vkObject, 8, "kept", true},
    };
    for (const Case& c : cases) {
        // Each formula runs bare and in brackets, since a bracketed group is evaluated as a
        // formula inside another and must leave the same outputs.
        for (const QString& text : {QString::fromLatin1(c.formula), '(' + QString::fromLatin1(c.formula) + ')'}) {
            SCOPED_TRACE(text.toStdString());
            const std::unique_ptr<TFormula> formula = ParseFormula(text);
            formula->Prepare(&scene);
            double value = 7;
            QString st = QStringLiteral("kept");
            TDGObjBase* obj = nullptr;
            EXPECT_EQ(EvaluateFormula(scene, nullptr, test::Locals(locals), *formula, value, st, obj), c.kind);
            EXPECT_EQ(value, c.value);
            EXPECT_EQ(st, QString::fromLatin1(c.st));
            // Only Ball*2 returns an object: the product changes the number to 8, but the
            // reference to Ball stays beside it.
            EXPECT_EQ(obj, c.object ? test::Ref(ball) : nullptr);
        }
    }
}

// A "$" operand reads the same as the first operand, where the fold starts
// from it, and after an operator, where it is joined; every kind a variable
// can hold, on either side.
TEST(FormulaFold, VariablesOfEveryKindOnEitherSide)
{
    TFakeFormulaHost scene;
    test::TFakeObject& ball = scene.AddObject(QStringLiteral("Ball"));
    // Set before the variables are built, because Variable reads the identity at that moment. The
    // 4 also makes a leak visible: $o+1 must give 1, where an object variable that carried its
    // identity would give 5.
    ball.identity = 4;
    // The Variable helpers make only numbers, texts and objects. This one sets any kind with any
    // number, such as $z, which has no kind but holds a 5 that must show up in some rows and not
    // in others.
    const auto ofKind = [](const QString& name, TValueKind kind, double value) {
        TVariableItem item;
        item.Name = name;
        item.VarType = kind;
        item.Value = value;
        return item;
    };
    TFakeVariables locals = {
        Variable(QStringLiteral("$n"), 3),          Variable(QStringLiteral("$s"), QStringLiteral("hi")),
        Variable(QStringLiteral("$o"), ball),       ofKind(QStringLiteral("$d"), vkDateTime, 10),
        ofKind(QStringLiteral("$b"), vkBoolean, 1), ofKind(QStringLiteral("$z"), vkNone, 5)};
    // The rows separate what a variable gives as first operand from what it gives when joined.
    // $z+1 starts from 0 and gives 1, so the 5 is not taken; 1+$z also stays 1, yet 1-$z is 1-5 =
    // -4. The Boolean behaves alike: 1+$b stays 1 while 2-$b is 1. A date and time keeps its kind
    // only in first place: $d+1 is a vkDateTime of 11, 1+$d a plain number 11. With a number
    // first, + brings the text of $s along and - does not.
    test::ExpectCases(
        scene,
        {
            {"$n+1", vkNumber, 4, {}, "a number"},
            {"$d+1", vkDateTime, 11, {}, "a date and time is a number that keeps its kind"},
            {"$b+1", vkBoolean, 2, {}, "a Boolean first is its number"},
            {"$z+1", vkNone, 1, {}, "a variable of no kind leaves the number, which the fold then adds to"},
            {"$s+1", vkText, 1, "hi", "a text leaves the number too"},
            {"$o+1", vkObject, 1, {}, "an Object variable carries no number"},
            {"1+$n", vkNumber, 4, {}, "a number joined"},
            {"3=$n", vkBoolean, 1, {}, "and compared"},
            {"$n#$n", vkBoolean, 0, {}, "with itself"},
            {"1+$d", vkNumber, 11, {}, "a date and time joined is a number"},
            {"1+$b", vkNumber, 1, {}, "a Boolean joined adds nothing"},
            {"2-$b", vkNumber, 1, {}, "but takes part in the arithmetic"},
            {"1+$z", vkNumber, 1, {}, "nor does a variable of no kind"},
            {"1-$z", vkNumber, -4, {}, "though its number does"},
            {"\"a\"+$s", vkText, 0, "ahi", "a text joined to a text"},
            {"1+$s", vkNumber, 1, "hi", "a text joined to a number rides along"},
            {"\"hi\"=$s", vkBoolean, 1, "hi", "equal texts"},
            {"\"a\"<$s", vkBoolean, 1, "a", "texts in order"},
            {"1-$s", vkNumber, 1, "", "a text is 0 in the arithmetic"},
            {"1+$o", vkNumber, 1, {}, "an object joined makes a number, with no number of its own"},
            {"1>$o", vkBoolean, 1, {}, "and compares as 0"},
            {"Ball=$o", vkBoolean, 1, {}, "the same object"},
            {"Ball#$o", vkBoolean, 0, {}, "is not another"},
            {"1+$missing", vkNumber, 1, {}, "a missing variable joined reads 0"},
        },
        &locals);
    // All rows share one host and so one log. A single entry shows that the missing variable was
    // reported once and that no other row logged anything.
    EXPECT_EQ(scene.log, QStringList({"Variable not found: $missing"}));
}

TEST(FormulaFold, JoinedTextStopsAtTheCap)
{
    TFakeFormulaHost scene;
    // Two characters short of the cap, so of "bcdef" only "bc" fits and nothing is left for the
    // "g".
    TFakeVariables locals = {Variable(QStringLiteral("$s"), QString(MaxFormulaText - 2, u'a'))};
    const test::TEvaluated e = Evaluate(scene, u"$s+\"bcdef\"+\"g\"", &locals);
    ASSERT_EQ(e.st.size(), MaxFormulaText);
    // The ending shows that a piece is cut and its front kept. Had the whole piece been refused,
    // the "g" would have fitted and the text would end in "aag".
    EXPECT_TRUE(e.st.endsWith(u"aabc"));
}

}  // namespace
}  // namespace kv
