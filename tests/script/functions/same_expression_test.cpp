/*
 * Compares a typed answer with a list of accepted ones parted by semicolons, first by calling
 * IsSameExpress and then through the ISSAMEEXPRESS function. The order of terms may differ, but
 * nothing is calculated, so a different sum is not accepted for having the same value.
 */
#include "script/functions/same_expression.h"

#include "../formula_cases.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(SameExpression, TypedAnswersAgainstAcceptedOnes)
{
    struct Case {
        QString answer, accepted;
        bool same;
    };
    // Factors may change places in a plain product, as in 4*3*2, but not inside a sum: 3*2+4 does
    // not match 2*3+4 and needs its own entry in the list. Brackets and "^" do not count, while
    // upper and lower case do. An empty or blank text on either side matches nothing.
    const Case cases[] = {
        {"3+2=5", "2+3=5;5=2+3", true},
        {"2 + 3 = 5", "2+3=5;5=2+3", true},
        {"5=2+3", "2+3=5;5=2+3", true},
        {"3-2=5", "2+3=5;5=2+3", false},
        {"3+2=6", "2+3=5", false},
        {"(3)+2=5", "2+3=5", true},
        {"4*3*2=24", "2*3*4=24", true},
        {"3*2+4=10", "2*3+4=10", false},
        {"3*2+4=10", "4+2*3=10;3*2+4=10", true},
        {"3+2", "2+3", true},
        {"2^2=4", "22=4", true},
        {"[5]", "5", true},
        {"5", "5;6", true},
        {"6", "5;6", true},
        {"7", "5;6", false},
        {"", "5", false},
        {"5", "", false},
        {"  ", " ", false},
        {"=5", "=5", true},
        {"A+b=1", "b+a=1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSameExpress(c.answer, c.accepted), c.same)
            << c.answer.toStdString() << " against " << c.accepted.toStdString();
    // The formula function turns the answer into the number 1 or 0, and arguments it cannot use
    // also give 0.
    test::TFakeFormulaHost scene;
    test::ExpectCases(scene,
                      {
                          {"ISSAMEEXPRESS(\"3+2=5\",\"2+3=5\")", vkNumber, 1, {}, ""},
                          {"ISSAMEEXPRESS(\"3+2=5\",5)", vkNumber, 0, {}, "not a text"},
                          {"ISSAMEEXPRESS(\"5\")", vkNumber, 0, {}, "a wrong count"},
                      });
}

}  // namespace
}  // namespace kv
