// Names, variables, "@" values and user-function calls.

#include "../formula_cases.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::Evaluate;
using test::ExpectCases;
using test::TFakeFormulaHost;
using test::TFakeObject;
using test::TFakeVariables;
using test::Variable;

// Ball and Box get the identity numbers 1 and 2 in the order they are added, which is what the
// object rows expect as value. Their XPos differ, 12.5 and 40, so a row that reads the wrong
// object fails.
TEST(FormulaOperands, ObjectsAndTheirProperties)
{
    TFakeFormulaHost scene;
    TFakeObject& ball = scene.AddObject(QStringLiteral("Ball"));
    TFakeObject& box = scene.AddObject(QStringLiteral("Box"));
    ball.properties[pnXPos] = {vkNumber, 12.5, {}};
    ball.properties[pnVisible] = {vkBoolean, 1, {}};
    // Ball.Name must read this text, while Ball.$Name reads the field set below; the two texts
    // differ so that a mixed-up lookup shows.
    ball.properties[135] = {vkText, 0, QStringLiteral("Ball")};
    ball.fields[QStringLiteral("Name")] = {vkText, 0, QStringLiteral("Lan")};
    box.properties[pnXPos] = {vkNumber, 40, {}};
    // The current object is Box while the formulas below run as Ball, which keeps CURRENT and THIS
    // apart.
    scene.current = &box;
    ExpectCases(scene,
                {
                    {"Ball.XPos", vkNumber, 12.5, {}, "a property by number"},
                    {"ball.xpos", vkNumber, 12.5, {}, "names without case"},
                    {"Ball.Visible", vkBoolean, 1, {}, "the property's own kind"},
                    {"Ball.Name", vkText, 0, "Ball", "a text property"},
                    {"Ball.Width", vkNumber, 0, {}, "a number the object does not answer"},
                    {"Ball.NoSuchName", vkNumber, 0, {}, "a member outside the table is 0, not the object"},
                    {"Ball.", vkObject, 1, {}, "an empty member is the object"},
                    {"Ball.$Name", vkText, 0, "Lan", "a field of the database object"},
                    {"Ball.$Age", vkNone, 0, {}, "a field it lacks"},
                    {"Ball.@Hour", vkNumber, 14, {}, "an @ member is the scene value"},
                    {"Nothing.XPos", vkNumber, 0, {}, "no such object"},
                    {"THIS", vkObject, 1, {}, "the object whose script runs"},
                    {"this.XPos", vkNumber, 12.5, {}, "and its property"},
                    {"CURRENT", vkObject, 2, {}, "the scene's current object"},
                    {"Current.XPos", vkNumber, 40, {}, "and its property"},
                },
                nullptr, test::Ref(ball));
    scene.current = nullptr;
    ExpectCases(scene, {{"CURRENT.XPos", vkNumber, 0, {}, "no current object"}});
}

// Prepare looks names up and stores the object it finds in the tree; EvaluateFormula only follows
// what was stored. A tree must therefore be prepared again before it can notice a renamed object
// or another scene.
TEST(FormulaOperands, ObjectsAreBoundWhenPreparedNotWhenEvaluated)
{
    TFakeFormulaHost scene;
    TFakeObject& ball = scene.AddObject(QStringLiteral("Ball"));
    ball.properties[pnXPos] = {vkNumber, 3, {}};
    const auto formula = ParseFormula(u"Ball.XPos");
    // Evaluates the one parsed tree without preparing it, so a different result can only come from
    // a Prepare call or the rename between two reads.
    const auto read = [&] {
        double value = 0;
        QString st;
        TDGObjBase* obj = nullptr;
        EvaluateFormula(scene, nullptr, nullptr, *formula, value, st, obj);
        return value;
    };
    formula->Prepare(nullptr);
    EXPECT_EQ(read(), 0) << "without a scene names bind to nothing";
    formula->Prepare(&scene);
    // The tree keeps its object, so renaming leaves the read at 3. The next Prepare searches for
    // Ball anew, finds no such name and drops the old binding, which gives 0.
    ball.object->SetObjName(QStringLiteral("Renamed"));
    EXPECT_EQ(read(), 3) << "the object bound at preparation";
    formula->Prepare(&scene);
    EXPECT_EQ(read(), 0) << "prepared again, the name finds nothing";
}

// The value of a name tells which list answered: $x is 1, 2 or 3, $g is 20 or 30, and $total
// exists only in the last list.
TEST(FormulaOperands, VariablesAreLookedUpInLocalsGlobalsThenApplication)
{
    TFakeFormulaHost scene;
    TFakeObject& ball = scene.AddObject(QStringLiteral("Ball"));
    ball.properties[pnXPos] = {vkNumber, 7, {}};
    TFakeVariables locals = {Variable("$x", 1), Variable("$s", QStringLiteral("hi")), Variable("$o", ball),
                             Variable("$n", 5)};
    scene.globals = {Variable("$x", 2), Variable("$g", 20)};
    scene.appVariables = {Variable("$x", 3), Variable("$g", 30), Variable("$total", 300)};
    ExpectCases(scene,
                {
                    {"$x", vkNumber, 1, {}, "locals first"},
                    {"$g", vkNumber, 20, {}, "then the scene's"},
                    {"$TOTAL", vkNumber, 300, {}, "then the player's, without case"},
                    {"$s", vkText, 0, "hi", "a String variable"},
                    {"$s+\"!\"", vkText, 0, "hi!", "joined"},
                    {"$o", vkObject, 0, {}, "an Object variable gives its object only"},
                    {"$o.XPos", vkNumber, 7, {}, "a property of the variable's object"},
                    {"$o.NoSuchName", vkNumber, 0, {}, "a member outside the table"},
                    {"$n.XPos", vkNumber, 0, {}, "a variable without an object"},
                    {"$missing+1", vkNumber, 1, {}, "a missing variable reads 0"},
                    {"$missing.XPos", vkNumber, 0, {}, "with its member too"},
                },
                &locals);
    // ExpectCases compares kind, number and text but not the object pointer, so the object of $o
    // is checked here.
    EXPECT_EQ(Evaluate(scene, u"$o", &locals).obj, test::Ref(ball));
    // One line for each of the two $missing rows: a member adds no second message. Comparing the
    // whole list also shows that no other row reported anything.
    EXPECT_EQ(scene.log, QStringList({"Variable not found: $missing", "Variable not found: $missing"}));
    scene.log.clear();
    // No locals are passed here. The scene's globals still hold $x as 2, yet $x+1 gives 1 and not
    // 3, so a null variable list skips the other lists too.
    ExpectCases(scene,
                {
                    {"$x+1", vkNumber, 1, {}, "without a variable list a $ name is 0"},
                    {"$x.@Hour", vkNumber, 14, {}, "and an @ member still its scene value"},
                });
    EXPECT_TRUE(scene.log.isEmpty()) << "and is not reported";
}

// Prepare may run more than once on a tree, so it must not use up the .XPos part while binding;
// otherwise the second pass could not reach the 9 stored under pnXPos.
TEST(FormulaOperands, PreparingAgainKeepsTheMemberOfAVariable)
{
    TFakeFormulaHost scene;
    TFakeObject& ball = scene.AddObject(QStringLiteral("Ball"));
    ball.properties[pnXPos] = {vkNumber, 9, {}};
    TFakeVariables locals = {Variable("$o", ball)};
    const auto formula = ParseFormula(u"$o.XPos");
    for (int prepared = 1; prepared <= 2; ++prepared) {
        formula->Prepare(&scene);
        double value = 0;
        QString st;
        TDGObjBase* obj = nullptr;
        EXPECT_EQ(EvaluateFormula(scene, nullptr, test::Locals(locals), *formula, value, st, obj), vkNumber);
        EXPECT_EQ(value, 9) << "prepared " << prepared << " times";
    }
}

TEST(FormulaOperands, TheSceneValues)
{
    TFakeFormulaHost scene;
    // Each number gets its own value n + 0.5, so reading a neighbouring entry by mistake fails the
    // comparison.
    for (const int n :
         {pnValue1,    pnValue2,   pnValue3,         pnEventValue1, pnEventValue2, pnPositionX,   pnPositionY,
          pnCurrentX,  pnCurrentY, pnThisIsSubScene, pnViewWidth,   pnViewHeight,  pnEnableSizeX, pnEnableSizeY,
          pnBoundLeft, pnBoundTop, pnBoundRight,     pnBoundBottom, pnIsPhone,     pnSceneWidth,  pnSceneHeight})
        scene.sceneNumbers[n] = n + 0.5;
    for (const int n : {pnEventString, pnDataPath, pnCharPath, pnScenePath})
        scene.sceneTexts[n] = QStringLiteral("text %1").arg(n);
    int sceneValues = 0;
    for (int n = 1; n <= PropertyNameCount; ++n) {
        const QString name = PropertyName(n);
        if (!name.startsWith(u'@'))
            continue;
        ++sceneValues;
        SCOPED_TRACE(name.toStdString());
        // Names found in neither map are evaluated here but not compared; the table below states
        // what they give.
        const test::TEvaluated e = Evaluate(scene, name);
        if (scene.sceneNumbers.count(n)) {
            EXPECT_EQ(e.kind, vkNumber);
            EXPECT_EQ(e.value, n + 0.5);
        } else if (scene.sceneTexts.count(n)) {
            EXPECT_EQ(e.kind, vkText);
            EXPECT_EQ(e.st, QStringLiteral("text %1").arg(n));
        }
    }
    // 21 numbers and 4 texts from the maps plus the 10 other names in the table below make 35. A
    // new @ name changes the sum and so draws attention to this test.
    EXPECT_EQ(sceneValues, 35);
    ExpectCases(scene,
                {
                    {"@Hour", vkNumber, 14, {}, "the local time"},
                    {"@Minute", vkNumber, 25, {}, ""},
                    {"@Second", vkNumber, 36, {}, ""},
                    {"@Milisecond", vkNumber, 789, {}, ""},
                    {"@DecimalChar", vkText, 0, ",", "a Vietnamese desktop writes 2,5"},
                    {"@Testing", vkNumber, 0, {}, "nothing turns it on"},
                    {"@Designing", vkNumber, 0, {}, "nor this"},
                    {"@Object", vkNumber, 0, {}, "script commands give it its meaning"},
                    {"@Result", vkNumber, 0, {}, "likewise"},
                    {"@ODFField", vkNone, 0, {}, "a field with no object"},
                    {"@value1", vkNumber, int(pnValue1) + 0.5, {}, "without case"},
                });
    scene.locale = QLocale::c();
    ExpectCases(scene, {{"@DecimalChar", vkText, 0, ".", "the C locale writes 2.5"}});
}

TEST(FormulaOperands, UserFunctionsRunThroughAResultFrame)
{
    TFakeFormulaHost scene;
    scene.functions["HALF"] = {vkNumber, [](TUserFunctionResultInfo& r, const std::vector<double>& a) {
                                   r.ufValue = a.empty() ? -1 : a[0] / 2;
                               }};
    scene.functions["GREETING"] = {vkText, [](TUserFunctionResultInfo& r, const std::vector<double>& a) {
                                       r.ufStValue = QStringLiteral("hi %1").arg(a.size());
                                   }};
    // Without a body nothing writes to the frame, so its starting 0 comes back; the call still
    // counts as a run.
    scene.functions["SILENT"] = {vkNumber, nullptr};
    scene.functions["FUNC1"] = {vkNumber,
                                [](TUserFunctionResultInfo& r, const std::vector<double>&) { r.ufValue = 11; }};
    // Both names share one body, so their different results come from the name alone: FUNC1 is
    // parsed as a user function, FUNC2 as a code of its own.
    scene.functions["FUNC2"] = scene.functions["FUNC1"];
    TFakeVariables locals = {Variable("$a", 8)};
    ExpectCases(scene,
                {
                    {"Half(8)", vkNumber, 4, {}, "the body's @Result"},
                    {"half($a)+1", vkNumber, 5, {}, "arguments in the caller's context"},
                    {"Half()", vkNumber, -1, {}, "no argument"},
                    {"Greeting( )", vkText, 0, "hi 0", "a String function, spaces removed"},
                    {"Greeting(1,2)", vkText, 0, "hi 2", "two arguments"},
                    {"Silent(1)", vkNumber, 0, {}, "a body that never sets @Result"},
                    {"Missing(1)", vkNone, 0, {}, "no function of that name"},
                    {"FUNC1()", vkNumber, 11, {}, "FUNC1 calls the function of that name"},
                    {"FUNC2(1)", vkNone, 0, {}, "FUNC2 binds no function"},
                    {"PROC(1,2)", vkNumber, 0, {}, "the holder of a procedure call line"},
                },
                &locals);
    // Half runs three times, Greeting twice, Silent and FUNC1 once each, which makes 7. Missing,
    // FUNC2 and PROC run nothing.
    EXPECT_EQ(scene.procedureRuns, 7);
    EXPECT_EQ(scene.results.Count(), 0) << "every frame is removed";
}

// A function whose body evaluates a call of itself stops at the depth of
// the result list instead of exhausting the stack.
TEST(FormulaOperands, CallsNestedWithoutEndStop)
{
    TFakeFormulaHost scene;
    scene.functions["DEEP"] = {vkNumber, [&](TUserFunctionResultInfo& r, const std::vector<double>&) {
                                   r.ufValue = Evaluate(scene, u"Deep()+1").value;
                               }};
    const test::TEvaluated e = Evaluate(scene, u"Deep()");
    EXPECT_EQ(e.kind, vkNumber);
    // The call past the limit gives 0, so the innermost body that runs returns 0 + 1 and each
    // level above adds 1. With a limit of 3 the results would be 1, 2 and 3.
    EXPECT_EQ(e.value, TUserFunctionResultList::MaxDepth);
    EXPECT_EQ(scene.procedureRuns, TUserFunctionResultList::MaxDepth);
    // Only the refused call reports, so unwinding through the outer levels adds no further lines.
    EXPECT_EQ(scene.log, QStringList({"Calls nested too deep: Deep"}));
    EXPECT_EQ(scene.results.Count(), 0);
}

}  // namespace
}  // namespace kv
