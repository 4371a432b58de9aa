// Which operands a run may evaluate without asking afterwards whether it
// lives: only those made of numbers, texts and plain "$" variables.

#include "script/formula/formula.h"
#include "script/formula/formula_parser.h"
#include "script/formula/runs_no_script.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(RunsNoScript, OnlyNumbersTextsAndPlainVariablesInAnyGrouping)
{
    const struct {
        const char* formula;
        bool runsNoScript;
    } cases[] = {
        {"$a + 3", true},
        {"$b % 2 = 1", true},
        {"($a + (1 - $c)) * 4", true},
        // Text before a bracket names a user function to call, "2*" too.
        {"2*($a + 1)", false},
        {"\"Câu \" + $n", true},
        {"ABS($a)", false},
        {"1 + STR($a)", false},
        {"(1 + ABS($a)) * 2", false},
        {"THIS.XPos + 1", false},
        {"Ball", false},
        {"$v.XPos", false},
        {"@Value1 + 1", false},
        {"Half", false},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<TFormula> formula = ParseFormula(QString::fromUtf8(c.formula));
        ASSERT_TRUE(formula) << c.formula;
        formula->Prepare(nullptr);
        EXPECT_EQ(RunsNoScript(*formula), c.runsNoScript) << c.formula;
    }
}

}  // namespace
}  // namespace kv
