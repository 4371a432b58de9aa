/*
 * Checks how a parsed script is tied to a scene. Analyze takes the scene and the object the script
 * belongs to, and gives each line its target object, style, property number, procedure and
 * formulas. Bound parses and analyses in one step, and most tests then read the fields of the
 * resulting items. Others analyse a list twice, attach it through the scene layer, copy it or
 * remove a bound object, to show which results are rebuilt, carried over or dropped.
 */
#include "scene/object/fake_scene.h"
#include "scene/object/property_names.h"
#include "script/formula/formula.h"
#include "script/macro/fake_macro_scene.h"
#include "script/macro/macro_item.h"
#include "script/macro/script_macro_engine.h"
#include "script/macro/script_macro_list.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

struct Resolved {
    TDGObjBase* obj;
    uint8_t style;
    uint16_t fnc;
    QString field;
};

// The members are built in the order they stand: engine takes the address of scene, and ball and
// table come out of scene, so scene has to be first. self is not added to the scene; a script
// reaches it only as THIS.
class MacroAnalyze : public ::testing::Test {
protected:
    test::TFakeMacroScene scene;
    TScriptMacroEngine engine{&scene};
    TDGObjBase& ball = scene.Add(QStringLiteral("Ball"));
    TDGObjBase& table = scene.Add(QStringLiteral("Table"));
    TDGObjBase self;

    // A text that does not parse records a failure and gives null. EXPECT is used because ASSERT
    // returns without a value and so cannot stand in a function that returns a list.
    std::unique_ptr<TScriptMacroList> Bound(const QString& text)
    {
        auto list = engine.Parse(text, false);
        EXPECT_TRUE(list) << qPrintable(text);
        if (list)
            list->Analyze(&scene, &self);
        return list;
    }
};

TEST_F(MacroAnalyze, TargetsResolveToObjectsPropertiesAndVariables)
{
    struct Case {
        const char* text;
        Resolved want;
    };
    // A name that finds nothing is no error: Hide Nobody binds just as Show NULL does, and an
    // unknown property gives 0, the same as no property. CURRENT and $v have no object yet either,
    // but their style tells them apart. A field name loses its $, so Table.$Score gives "Score".
    const Case cases[] = {
        {"Ball.XPos := 5", {&ball, osNamed, pnXPos, {}}},
        {"ball . xpos := 5", {&ball, osNamed, pnXPos, {}}},
        {"Ball.NoSuchName := 1", {&ball, osNamed, 0, {}}},
        {"Hide Ball", {&ball, osNamed, 0, {}}},
        {"Hide Nobody", {nullptr, osNamed, 0, {}}},
        {"Hide THIS", {&self, osThis, 0, {}}},
        {"this.Visible := 0", {&self, osThis, pnVisible, {}}},
        {"Hide CURRENT", {nullptr, osCurrent, 0, {}}},
        {"$v.XPos := 5", {nullptr, osVariable, pnXPos, {}}},
        {"$v := 1", {nullptr, osVariable, FncPlainVariable, {}}},
        {"$v.$Name := 1", {nullptr, osVariable, pnODFField, "Name"}},
        {"Table.$Score := 2", {&table, osNamed, pnODFField, "Score"}},
        {"@Value1 := 2", {nullptr, osNamed, pnValue1, {}}},
        {"Show NULL", {nullptr, osNamed, 0, {}}},
    };
    for (const Case& c : cases) {
        auto list = Bound(QString::fromUtf8(c.text));
        ASSERT_TRUE(list);
        const TMacroItem& item = *list->GetItem(0);
        EXPECT_EQ(item.Obj0.Get(), c.want.obj) << c.text;
        EXPECT_EQ(item.objStyle0, c.want.style) << c.text;
        EXPECT_EQ(item.Fnc0, c.want.fnc) << c.text;
        EXPECT_EQ(item.Fieldname, c.want.field) << c.text;
        EXPECT_EQ(item.FParent, &scene) << c.text;
    }
}

TEST_F(MacroAnalyze, ResolvingAgainGivesTheSameBinding)
{
    auto list = Bound(QStringLiteral("$v.XPos := 5"));
    list->Analyze(&scene, &self);
    const TMacroItem& item = *list->GetItem(0);
    EXPECT_EQ(item.Name, QStringLiteral("$v.XPos"));
    EXPECT_EQ(item.objStyle0, osVariable);
    EXPECT_EQ(item.Fnc0, pnXPos);
    ASSERT_TRUE(item.Formula1);
    // The formula is built anew by the second pass; a count of 2 would mean that the "5" had been
    // appended to the first one.
    EXPECT_EQ(item.Formula1->Count(), 1);
}

TEST_F(MacroAnalyze, WhichLinesGetFormulas)
{
    // Declared before any line is bound, since Do looks up its procedure during Analyze.
    scene.procs.AddProcedure(u"Sub Twice(x Number)");
    struct Case {
        const char* text;
        bool formula1, formula2;
    };
    // A parameter alone does not bring a formula: Case 1,2 gets none, and Do Nobody 4 has an
    // argument but no procedure to take it.
    const Case cases[] = {
        {"SetXPos THIS 1, 2", true, true}, {"Show Ball", false, false}, {"Case 1,2", false, false},
        {"Var $x Number", false, false},   {"Do Twice 4", true, false}, {"Do Twice", false, false},
        {"Do Nobody 4", false, false},     {"// note", false, false},
    };
    for (const Case& c : cases) {
        auto list = Bound(QString::fromUtf8(c.text));
        const TMacroItem& item = *list->GetItem(0);
        EXPECT_EQ(bool(item.Formula1), c.formula1) << c.text;
        EXPECT_EQ(bool(item.Formula2), c.formula2) << c.text;
    }
    auto call = Bound(QStringLiteral("Do twice 4"));
    EXPECT_EQ(call->GetItem(0)->FProc, scene.procs.GetProc(u"Twice"));
    // The arguments compile as one call, whose argument holders the procedure binds.
    ASSERT_EQ(call->GetItem(0)->Formula1->Count(), 1);
    EXPECT_EQ(call->GetItem(0)->Formula1->Items(0)->ttkType, ttProc);
    EXPECT_EQ(Bound(QStringLiteral("Do Nobody 4"))->GetItem(0)->FProc, nullptr);
}

TEST_F(MacroAnalyze, LogLinesActOnlyWhileDebugging)
{
    auto list = Bound(QStringLiteral("Log $a+1"));
    // Refers into the list, whose items stay in place when it is analysed again, so the checks
    // after the second Analyze read the new state through it.
    const TMacroItem& item = *list->GetItem(0);
    EXPECT_TRUE(item.Skipped());
    EXPECT_FALSE(item.Formula1);
    // A skipped line still prints, so its text is not lost while debugging is off.
    EXPECT_EQ(list->Decode(), QStringLiteral("Log $a + 1"));
    scene.debugging = true;
    list->Analyze(&scene, &self);
    EXPECT_FALSE(item.Skipped());
    EXPECT_TRUE(item.Formula1);
}

TEST_F(MacroAnalyze, TheSceneSeamAttachesToTheEnginesScene)
{
    std::unique_ptr<TMacroList> script = engine.ParseMacroText(QStringLiteral("Hide Ball\r\nHide THIS"));
    ASSERT_TRUE(script);
    // The engine knows the script side of its scene; the services are the
    // scene layer's side of the same scene.
    test::TFakeScene services;
    // The cast is unchecked; it holds because a script engine made the list.
    auto& list = static_cast<TScriptMacroList&>(*script);
    list.Attach(services, &self);
    EXPECT_EQ(list.FParent, &scene);
    EXPECT_EQ(list.GetItem(0)->Obj0.Get(), &ball);
    EXPECT_EQ(list.GetItem(1)->Obj0.Get(), &self);
}

TEST_F(MacroAnalyze, ACopyHoldsTheLinesUnresolved)
{
    auto list = Bound(QStringLiteral("SetXPos Ball 1, 2 // move\r\nShow THIS"));
    // Numbers the lines from 3 as it prints them, which gives the copy something other than 0 to
    // carry over.
    list->Decode(3);
    std::unique_ptr<TMacroList> copy = list->Copy();
    auto& lines = static_cast<TScriptMacroList&>(*copy);
    ASSERT_EQ(lines.Count(), 2);
    const TMacroItem& first = *lines.GetItem(0);
    EXPECT_EQ(first.Parameter2, QStringLiteral("2"));
    EXPECT_EQ(first.Comment, QStringLiteral(" // move"));
    // The object reference is carried over, while the formula and the parent are not; those need
    // an Analyze of the copy itself.
    EXPECT_EQ(first.Obj0.Get(), &ball);
    EXPECT_FALSE(first.Formula1);
    EXPECT_EQ(first.FParent, nullptr);
    // The copy names the lines its source named, so that a clone logs them.
    EXPECT_EQ(first.LineIndex, 3);
    EXPECT_EQ(copy->Decode(), list->Decode());
}

TEST_F(MacroAnalyze, ABoundObjectThatGoesIsForgotten)
{
    TDGObjBase& gone = scene.Add(QStringLiteral("Gone"));
    auto list = Bound(QStringLiteral("Hide Gone"));
    EXPECT_EQ(list->GetItem(0)->Obj0.Get(), &gone);
    // Destroys the object added last, so nothing may be added to the scene after "Gone", and the
    // reference gone must not be used from here on.
    scene.objects.pop_back();
    EXPECT_EQ(list->GetItem(0)->Obj0.Get(), nullptr);
}

TEST(MacroAnalyzeWithoutScene, NamesBindToNothing)
{
    TScriptMacroEngine engine;
    auto list = engine.Parse(QStringLiteral("Hide Ball\r\nDo Twice 4\r\nSetXPos THIS $a"), false);
    TDGObjBase self;
    // THIS comes from the second argument and not from a scene, so it binds even here, and
    // formulas are still compiled.
    list->Analyze(nullptr, &self);
    EXPECT_EQ(list->GetItem(0)->Obj0.Get(), nullptr);
    EXPECT_EQ(list->GetItem(1)->FProc, nullptr);
    EXPECT_EQ(list->GetItem(2)->Obj0.Get(), &self);
    EXPECT_TRUE(list->GetItem(2)->Formula1);
}

}  // namespace
}  // namespace kv
