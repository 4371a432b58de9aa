/*
 * Runs a table of formulas against one fake host and compares the kind, number and text of each
 * result; rows share the host, so what one row changes there is seen by the next.
 */
#pragma once

#include "fake_formula_host.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kv::test {

// One formula and what it must give: its kind, number and text.
struct TFormulaCase {
    QString formula;
    TValueKind kind;
    double value;
    QString text;
    const char* because = "";
};

inline void ExpectCases(TFakeFormulaHost& scene, std::initializer_list<TFormulaCase> cases,
                        TFakeVariables* locals = nullptr, TDGObjBase* self = nullptr)
{
    for (const TFormulaCase& c : cases) {
        const TEvaluated e = Evaluate(scene, c.formula, locals, self);
        SCOPED_TRACE(c.formula.left(60).toStdString() + " " + c.because);
        EXPECT_EQ(e.kind, c.kind);
        // Infinity minus infinity is NaN, which fits no tolerance, so infinite expectations are
        // compared exactly.
        if (std::isfinite(c.value))
            EXPECT_NEAR(e.value, c.value, 1e-9);
        else
            EXPECT_EQ(e.value, c.value);
        EXPECT_EQ(e.st, c.text);
    }
}

}  // namespace kv::test
