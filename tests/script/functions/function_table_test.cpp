/*
 * Checks the table that maps function codes to their implementations, then runs scene functions
 * over a host without a scene. The first two tests walk the whole code range, so a function code
 * added inside that range is covered without a change here. The last one fixes what a formula gets
 * when there is no scene to ask.
 */
#include "script/functions/formula_functions.h"

#include "../formula_cases.h"
#include "script/formula/function_names.h"

#include <gtest/gtest.h>
#include <set>

namespace kv {
namespace {

TEST(FunctionTable, EveryBuiltInFunctionIsRegistered)
{
    // The counter is an int, so it can pass ttLastFunction even if that is the largest value a
    // uint8_t holds; the cast is made at the call.
    for (int code = ttFirstFunction; code <= ttLastFunction; ++code)
        EXPECT_NE(FormulaFunctions().Get(uint8_t(code)), nullptr) << code;
    // Codes that are no built-in function must give null instead of some neighbouring entry:
    // fnProc, and the code just before the range.
    EXPECT_EQ(FormulaFunctions().Get(fnProc), nullptr);
    EXPECT_EQ(FormulaFunctions().Get(ttFirstFunction - 1), nullptr);
}

// The functions whose text may come from files, tables or the host.
TEST(FunctionTable, TheFunctionsOfOutsideTextAreMarked)
{
    // The comparison below works both ways: a listed code without the mark fails, and so does a
    // marked code that is not listed. A new function that reads outside text has to be added here
    // as well.
    const std::set<int> outside = {fnFileReadLn,  fnFileReadText, fnFileReadUText, fnFileFindInfo,
                                   fnGetMemoText, fnGetTableData, fnQueryString,   fnItems};
    for (int code = ttFirstFunction; code <= ttLastFunction; ++code)
        EXPECT_EQ(FormulaFunctions().ReadsOutside(uint8_t(code)), outside.count(code) == 1) << code;
}

// A host that stands in for a scene file has no scene: its functions give
// their empty results and call no user function twice.
TEST(FunctionTable, SceneFunctionsOverAStandInHostGiveTheirEmptyResults)
{
    test::TFakeFormulaHost scene;
    // Gives the name Ball an object to stand for, so the zeros of INTERSECT and COLLIDED do not
    // come from an unknown name.
    scene.AddObject(QStringLiteral("Ball"));
    // The empty result depends on the function: -1 for SOUNDIDOF and ADDCURSOR, 0 or an empty text
    // for others. FILEEXISTS gives 0 for a name and -1 without one. PLATFORMNAME needs no scene
    // and still answers.
    test::ExpectCases(scene,
                      {
                          {"SOUNDIDOF(\"x\")", vkNumber, -1, {}, ""},
                          {"ADDCURSOR(1,1,1,1,1)", vkNumber, -1, {}, ""},
                          {"GETOBJCOUNT(0)", vkNumber, 0, {}, ""},
                          {"INTERSECT(Ball,Ball)", vkNumber, 0, {}, "its objects are no scene objects"},
                          {"COLLIDED(Ball,Ball)", vkNumber, 0, {}, ""},
                          {"FILECREATE(\"a.txt\")", vkNumber, 0, {}, ""},
                          {"FILEEXISTS(\"a.txt\")", vkNumber, 0, {}, ""},
                          {"FILEEXISTS()", vkNumber, -1, {}, ""},
                          {"FILEREADLN(1)", vkText, 0, {}, ""},
                          {"ITEMS(Ball,1)", vkText, 0, {}, ""},
                          {"QUERYSTRING(\"Version\")", vkText, 0, {}, ""},
                          {"DIBFROMJPGLIB(1,2)", vkNumber, 0, {}, ""},
                          {"DIBTEXTWIDTH(\"abc\")", vkNumber, 0, {}, ""},
                          {"PLATFORMNAME()", vkText, 0, "WINDOWS", ""},
                      });
}

}  // namespace
}  // namespace kv
