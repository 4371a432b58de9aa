/*
 * Runs scripts against a real scene and checks that what they read and write is the scene's own
 * state: objects, stored procedures, globals, event values, random numbers and folders. A typical
 * test adds objects with click scripts, calls Play, which binds them, and then Click. The outcome
 * is read from the scene or from the adapter that ScriptSceneOf returns for it. Objects and
 * procedures have to be added before Play, or their scripts are not bound when the click comes.
 */
#include "bound_scene_fixture.h"

#include "script/binding/dg_script_scene.h"
#include "script/interpreter/event_variables.h"
#include "script/interpreter/run_state.h"
#include "script/interpreter/test_script_scene.h"
#include "script/macro/script_macro_list.h"
#include "script/variables/variable_list.h"

#include <QRandomGenerator>
#include <cmath>

namespace kv::test {
namespace {

using TDGScriptSceneTest = TBoundSceneFixture;

// Executes the click script directly, without mouse input or a hit test, so hidden or covered
// objects can be clicked too. The object must have been given an msClick script.
void Click(TDGObjBase& obj)
{
    obj.Macro(msClick)->Execute(&obj, msClick);
}

TEST_F(TDGScriptSceneTest, ScriptsSetPropertiesAndCallTheStoredProcedures)
{
    Add(QStringLiteral("Ball"));
    // Twice has return kind 0 and is called as a command with Do, leaving its outcome in @Value2.
    // Half returns a number through @Result and is called inside an expression.
    AddProc(QStringLiteral("Twice"), {{QStringLiteral("$x"), vkNumber}}, 0,
            QStringLiteral("@Value2 := $x * 2\nBall.XPos := @Value2"));
    AddProc(QStringLiteral("Half"), {{QStringLiteral("$x"), vkNumber}}, vkNumber,
            QStringLiteral("@Result := $x / 2"));
    TDGObjBase& button =
        Add(QStringLiteral("Button"),
            {{msClick, QStringLiteral("Do Twice 20\n$h := Half(10)\nBall.YPos := $h\nHide Ball")}});
    Play();
    // Twice gets 20 and stores 40 in @Value2 and XPos; Half gets 10 and its 5 goes through $h to
    // YPos.
    Click(button);
    EXPECT_EQ(Obj(QStringLiteral("Ball")).XPos(), 40);
    EXPECT_EQ(Obj(QStringLiteral("Ball")).YPos(), 5);
    EXPECT_FALSE(Obj(QStringLiteral("Ball")).Visible());
    TDGScriptScene& bound = ScriptSceneOf(*scene);
    EXPECT_EQ(bound.SceneNumber(pnValue2), 40);
    // The result of Half must be gone from the list once its call is over, or the list would grow
    // with the calls.
    EXPECT_EQ(bound.UserFunctionResultList().Count(), 0);
    EXPECT_EQ(&bound.Scene(), scene.get());
    EXPECT_EQ(bound.DGScene(), scene.get());
}

TEST_F(TDGScriptSceneTest, GlobalsLiveAcrossScriptsUntilTheSceneBindsAgain)
{
    // The init script runs within Play, so $score is already 1 at the first click.
    scene->Scripts().Set(smOnInit, Script(QStringLiteral("Global $score Number\n$score := 1")));
    Add(QStringLiteral("Ball"));
    TDGObjBase& button =
        Add(QStringLiteral("Button"), {{msClick, QStringLiteral("$score := $score + 1\nBall.XPos := $score")}});
    Play();
    // $score goes from 1 to 2 and 3, which shows that separate runs of the button's script share
    // one variable.
    Click(button);
    Click(button);
    EXPECT_EQ(Obj(QStringLiteral("Ball")).XPos(), 3);
    // Starting again declares the globals anew, not a second one behind the first.
    scene->BeforePlay();
    // The init script has set $score back to 1, so this click gives 2; a surviving global would
    // give 4.
    Click(button);
    EXPECT_EQ(Obj(QStringLiteral("Ball")).XPos(), 2);
    EXPECT_EQ(ScriptSceneOf(*scene).GlobalVarList().Count(), 1);
}

TEST_F(TDGScriptSceneTest, TheMainProcedureAndTheEventValuesAreTheScenes)
{
    scene->Scripts().Set(smProc, Script(QStringLiteral("Hide Ball\n@EventValue1 := 7\n@EventString := \"done\"")));
    Add(QStringLiteral("Ball"));
    TDGObjBase& button =
        Add(QStringLiteral("Button"), {{msClick, QStringLiteral("CallMainProc\nSetCurrent Ball")}});
    Play();
    // The button's script only calls the main procedure and then sets the current object. The
    // hidden ball and the event values therefore come from the smProc script, and the current
    // object shows that the caller went on after the call.
    Click(button);
    EXPECT_FALSE(Obj(QStringLiteral("Ball")).Visible());
    EXPECT_EQ(scene->EventValues().Value1, 7);
    EXPECT_EQ(scene->EventValues().String, QStringLiteral("done"));
    EXPECT_EQ(scene->CurrentObj(), &Obj(QStringLiteral("Ball")));
}

// The interpreter's tests run on a stand-in for the scene: what a script
// reads and writes of the scene's "@" values must come out the same there.
TEST_F(TDGScriptSceneTest, TheTestStandInReadsAndWritesTheSceneValuesAsTheSceneDoes)
{
    // The values stay from one row to the next, on both.
    struct Case {
        const char* script;
        const char* result;  // $r afterwards
    };
    // The order of the rows matters. Row three adds the 4 that row one left in @Value1 (7 + 4 =
    // 11), and the last row uses the @CurrentY of row four (6 * 10 + 9 = 69). In row two 2.5 is
    // kept as the whole number 2, hence 20. @EventValue2 is set by no row and counts as 0.
    const Case cases[] = {
        {"@Value1 := 4\n$r := @Value1 + 1", "5"},
        {"@Value2 := 2.5\n$r := @Value2 * 10", "20"},
        {"@Value3 := 7\n$r := @Value3 + @Value1", "11"},
        {"@CurrentX := 3\n@CurrentY := 9\n$r := @CurrentX * 10 + @EventValue2", "30"},
        {"@EventValue1 := 6\n$r := @EventValue1 * 10 + @CurrentY", "69"},
    };
    TDGObjBase& button = Add(QStringLiteral("Button"));
    Play();
    TTestScriptScene standIn;
    TDGObjBase& standInButton = standIn.Add(QStringLiteral("Button"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const QString text = QString::fromUtf8(c.script);
        // New variable lists for each row: $r can't be left over from an earlier one, only the "@"
        // values carry on.
        TVariableList onScene, onStandIn;
        std::unique_ptr<TMacroList> script = Script(text);
        ASSERT_TRUE(script);
        // Play bound the scene's scripts before this one was compiled, so it has to be attached by
        // hand.
        script->Attach(*scene, &button);
        static_cast<TScriptMacroList&>(*script).ExecuteCustom(&button, onScene, QStringLiteral("OnTest"));
        standIn.Compile(text, &standInButton)->ExecuteCustom(&standInButton, onStandIn, QStringLiteral("OnTest"));
        EXPECT_EQ(Shown(onScene, QStringLiteral("$r")).toStdString(), c.result);
        EXPECT_EQ(Shown(onStandIn, QStringLiteral("$r")).toStdString(), c.result);
    }
}

// Only scripts use the scene's handle table: what it refuses goes out as the
// running script's messages do, naming the line under way.
TEST_F(TDGScriptSceneTest, WhatTheHandleTableRefusesNamesTheScriptLine)
{
    TDGObjBase& button =
        Add(QStringLiteral("Button"), {{msClick, QStringLiteral("$a := 1\n$f := FILECREATE(\"../x.txt\")")}});
    Play();
    button.Macro(msClick)->Decode(0);
    Click(button);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("1: \"File name refused"))) << log[0].toStdString();
}

TEST_F(TDGScriptSceneTest, ScriptsRunOnlyWhileTheScenePlays)
{
    TDGObjBase& button = Add(QStringLiteral("Button"), {{msClick, QStringLiteral("Hide THIS")}});
    Play();
    // The script stays attached to the button; only the playing state changes, so that alone must
    // hold it back.
    scene->SetPlaying(false);
    Click(button);
    EXPECT_TRUE(button.Visible());
}

TEST_F(TDGScriptSceneTest, WithoutAPlayerThereAreNoApplicationVariables)
{
    TDGObjBase& button =
        Add(QStringLiteral("Button"), {{msClick, QStringLiteral("AppVar $total Number\n$total := 4")}});
    Play();
    Click(button);
    // The click above has to get through its AppVar line although there is no list to hold $total.
    EXPECT_EQ(ScriptSceneOf(*scene).AppVarList(), nullptr);
}

TEST_F(TDGScriptSceneTest, RandomNumbersComeFromTheScenesSeededSource)
{
    Add(QStringLiteral("Ball"));
    TDGObjBase& button =
        Add(QStringLiteral("Button"), {{msClick, QStringLiteral("Ball.XPos := RND(0, 1000000)")}});
    Play();
    const auto draw = [&](quint32 seed) {
        // Seeding right before the click makes the script's draw the first one after the seed.
        scene->RandomSource().seed(seed);
        Click(button);
        return Obj(QStringLiteral("Ball")).XPos();
    };
    QRandomGenerator same(5);
    // Repeats the draw by hand: the first double of a generator with the same seed, scaled to the
    // range and rounded. Whole numbers up to 1000000 fit a float exactly, so comparing for
    // equality is sound.
    EXPECT_EQ(draw(5), float(std::nearbyint(1000000 * same.generateDouble())));
    EXPECT_EQ(draw(5), draw(5));
    EXPECT_NE(draw(5), draw(6));
}

// Paths a script names for the scene's folders stay inside the data folder.
TEST_F(TDGScriptSceneTest, FoldersNamedByScriptsStayInsideTheDataFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Unit2/Pictures")));
    const QString data = dir.path() + u'/';
    struct Case {
        const char* name;
        TPropertyNumber what;
        QString text;
        QString dataPath, scenePath;
        bool refused;
    };
    // A folder that is merely absent and one that is refused both leave the scene path empty; only
    // the log line tells them apart. "Unit9" logs nothing, "../x" logs one line. Accepted paths
    // come out with forward slashes and a closing slash: "Unit2\Pictures" becomes
    // "Unit2/Pictures/".
    const Case cases[] = {
        {"a sub-folder of the data folder", pnScenePath, QStringLiteral("Unit2"), data, data + "Unit2/", false},
        {"a folder that does not exist leaves the scene folder",
         pnScenePath,
         QStringLiteral("Unit9"),
         data,
         {},
         false},
        {"a scene folder above the data folder", pnScenePath, QStringLiteral("../x"), data, {}, true},
        {"an absolute scene folder", pnScenePath, QStringLiteral("/etc"), data, {}, true},
        {"the data folder moves into its own folder",
         pnDataPath,
         data + "Unit2\\Pictures",
         data + "Unit2/Pictures/",
         {},
         false},
        {"the data folder does not climb out", pnDataPath, data + "../x", data, {}, true},
        {"the data folder does not leave for another", pnDataPath, QStringLiteral("/tmp"), data, {}, true},
    };
    TDGScriptScene& bound = ScriptSceneOf(*scene);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both paths are put back for each row, because an accepted data folder moves the base.
        // Otherwise the last two rows would start from Unit2/Pictures/ and not from the folder
        // they expect.
        scene->SetDataPath(data);
        scene->SetScenePath({});
        log.clear();
        bound.SetSceneText(c.what, c.text);
        EXPECT_EQ(scene->DataPath, c.dataPath);
        EXPECT_EQ(scene->ScenePath(), c.scenePath);
        EXPECT_EQ(log.size(), c.refused ? 1 : 0) << log.join(u'\n').toStdString();
    }
}

TEST_F(TDGScriptSceneTest, TheAdapterGoesWithItsScene)
{
    TDGObjBase& button = Add(QStringLiteral("Button"), {{msClick, QStringLiteral("Global $g Number")}});
    AddProc(QStringLiteral("P"), {}, 0, QStringLiteral("Hide THIS"));
    Play();
    Click(button);
    TDGScriptScene& bound = ScriptSceneOf(*scene);
    // Asking again gives the same adapter, so references to it stay good while the scene lives.
    EXPECT_EQ(&ScriptSceneOf(*scene), &bound);
    EXPECT_EQ(bound.ProcList().Count(), 1);
    // The shared pointer keeps the run state readable after the scene is gone. `bound` refers to
    // the adapter that goes with the scene and must not be used after the reset.
    const std::shared_ptr<TScriptRunState> state = bound.RunState();
    scene.reset();
    EXPECT_FALSE(state->SceneAlive);
}

}  // namespace
}  // namespace kv::test
