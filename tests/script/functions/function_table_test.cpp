#include "script/functions/formula_functions.h"

#include "../formula_cases.h"
#include "script/formula/function_names.h"

#include <gtest/gtest.h>
#include <set>

namespace kv {
namespace {

// The functions that depend on their arguments alone are built; the ones of
// the scene, objects, files and tables stand in the table without one.
TEST(FunctionTable, TheSixtyThreeFunctionsOfArgumentsAreRegistered)
{
    const std::set<int> built = {
        fnInt, fnRound, fnSin, fnCos, fnTan, fnCotan, fnAbs, fnPi, fnArcTan, fnArcSin, fnArcCos, fnSqr, fnSqrt,
        fnLn, fnRadian, fnLeft, fnRight, fnIif, fnLen, fnSpace, fnReplicate, fnUpper, fnLower, fnHex, fnBin, fnAt,
        fnRat, fnSubstr, fnReplace, fnStr, fnVal, fnLTrim, fnRTrim, fnTrim, fnVUpper, fnVLower, fnToday,
        fnDateStr, fnStrDate, fnDay, fnMonth, fnYear, fnDow, fnRgb, fnHls, fnNot, fnLeadStr, fnChr, fnOrd,
        fnStrings, fnShuffleStr, fnRnd, fnPtInRect, fnSetCharInString, fnValueOf, fnEndLinePointOfAngle,
        fnAngleOfLine, fnLineLength, fnStrDelete, fnNow, fnHexToDec, fnRndNumbers, fnIsSameExpress,
    };
    ASSERT_EQ(built.size(), 63u);
    for (int code = ttFirstFunction; code <= ttLastFunction; ++code)
        EXPECT_EQ(FormulaFunctions().Get(uint8_t(code)) != nullptr, built.count(code) == 1) << code;
    EXPECT_EQ(FormulaFunctions().Get(fnProc), nullptr);
    EXPECT_EQ(FormulaFunctions().Get(ttFirstFunction - 1), nullptr);
}

TEST(FunctionTable, AFunctionNotBuiltYetIsKindNoneAndReadsNoArgument)
{
    test::TFakeFormulaHost scene;
    scene.AddObject(QStringLiteral("Ball"));
    scene.functions["COUNT"] = {vkNumber, nullptr};
    test::ExpectCases(scene, {
        {"GETOBJECT(\"Ball\")", vkNone, 0, {}, ""},
        {"SOUNDIDOF(Count())", vkNone, 0, {}, ""},
        {"fileexists(\"x\",Count())", vkNone, 0, {}, ""},
    });
    EXPECT_EQ(scene.procedureRuns, 0);
}

}  // namespace
}  // namespace kv
