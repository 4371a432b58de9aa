/*
 * Plays scene files from disk through a real player and checks what their scripts did. Each test
 * first writes its scenes with WriteScene into the fixture's temporary folder, points the player
 * at that folder and loads one file. Except in the test of compile messages, it then activates the
 * player and steps the clock with Frames. Results come from the numbers a TShowObject collects for
 * its Tag, from the log callback or from the loaded scene. Loading builds new objects, so a test
 * looks them up in the player after the load.
 */
#include "played_scenes_fixture.h"

#include "platform/audio_sounds.h"
#include "scene/media/sound_entry.h"
#include "scene/object/raw_macro_list.h"
#include "scene/scene/scene_procedure.h"
#include "script/interpreter/event_variables.h"

namespace kv::test {
namespace {

using TwoScenesTest = TPlayedScenesFixture;

TEST_F(TwoScenesTest, AClickOnTheMenuLoadsTheLessonWhoseStartScriptShowsValuesAndPlaysASound)
{
    const QString menu = WriteScene(QStringLiteral("Menu.gmf"), [this](TDGScene& scene) {
        scene.AddObject(Object(QStringLiteral("Go"), QRect(0, 0, 32, 32), msClick,
                               QStringLiteral("AppVar $total Number\n$total := 5\nLoadScene \"Second.gmf\"")));
    });
    WriteScene(QStringLiteral("Second.gmf"), [this](TDGScene& scene) {
        // 4410 samples at 44100 a second on one channel make 100 ms. The six frames at the end of
        // the test move the clock by 180 ms, so the sound is over by then.
        scene.AddSound(EncodeSound(std::vector<int16_t>(4410, 4096), 44100, 1, WavFormat));
        // $v becomes 42 and is shown before $total, which still holds the 5 that the menu's script
        // assigned. The 9 given to PlayMSSound comes back as @EventValue1, so the sound-end script
        // shows 42 + 9 = 51.
        scene.Scripts().Set(smOnInit,
                            engine.ParseMacroText(QStringLiteral("Global $v Number\n$v := 6 * 7\n"
                                                                 "Shown.Tag := $v\nShown.Tag := $total\n"
                                                                 "PlayMSSound Shown 0, 9")));
        scene.AddObject(Object(QStringLiteral("Shown"), QRect(0, 0, 16, 16), msSoundEnd,
                               QStringLiteral("THIS.Tag := $v + @EventValue1")));
    });
    // The menu's script names Second.gmf without a folder, so the data path must be the folder
    // WriteScene wrote to.
    player.SetDataPath(dir.path());
    ASSERT_EQ(player.LoadFromFile(menu), 0);
    player.SetActive(true);
    Frames(1);

    Click(QPointF(10, 10));
    Frames(1);

    TDGScene& lesson = player.MainScene();
    EXPECT_TRUE(lesson.SceneFilename.endsWith(QStringLiteral("Second.gmf"))) << lesson.SceneFilename.toStdString();
    EXPECT_TRUE(player.Active());
    auto* shown = dynamic_cast<TShowObject*>(lesson.GetObjectName(QStringLiteral("Shown")));
    ASSERT_TRUE(shown);
    // The global of the lesson, and the player's variable from the menu.
    EXPECT_EQ(shown->Shown, (std::vector<double>{42, 5}));
    EXPECT_EQ(lesson.GetObjectName(QStringLiteral("Go")), nullptr);

    // The sound lasts 100 ms; its end runs the object's sound-end script
    // with the sound's id, the global still declared.
    Frames(6);
    EXPECT_EQ(shown->Shown, (std::vector<double>{42, 5, 51}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(TwoScenesTest, ARunThatTheStartScriptStartsGoesOnOneLineAFrame)
{
    const QString file = WriteScene(QStringLiteral("Thread.gmf"), [this](TDGScene& scene) {
        auto count = std::make_unique<TSceneProcedure>();
        count->Name = QStringLiteral("Count");
        count->Body = engine.ParseMacroText(QStringLiteral("Shown.Tag := 1\nShown.Tag := 2\nShown.Tag := 3"));
        scene.ProcList().push_back(std::move(count));
        scene.Scripts().Set(smOnInit, engine.ParseMacroText(QStringLiteral("DoThread Count")));
        // Nothing clicks in this test; a 0 among the shown values would mean that the click script
        // ran.
        scene.AddObject(
            Object(QStringLiteral("Shown"), QRect(0, 0, 16, 16), msClick, QStringLiteral("THIS.Tag := 0")));
    });
    player.SetDataPath(dir.path());
    ASSERT_EQ(player.LoadFromFile(file), 0);
    player.SetActive(true);
    auto* shown = dynamic_cast<TShowObject*>(player.MainScene().GetObjectName(QStringLiteral("Shown")));
    ASSERT_TRUE(shown);
    std::vector<size_t> lines;
    for (int frame = 0; frame < 5; ++frame) {
        Frames(1);
        lines.push_back(shown->Shown.size());
    }
    // The frames drive the run: never more than one line a frame, and all
    // of it within the frames the player ran.
    for (size_t k = 1; k < lines.size(); ++k)
        EXPECT_LE(lines[k], lines[k - 1] + 1);
    // The loop starts at the second frame, so the first needs its own bound. It also covers a line
    // run during activation, since Shown is never cleared.
    EXPECT_LE(lines.front(), 1u);
    EXPECT_EQ(shown->Shown, (std::vector<double>{1, 2, 3}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Scripts read from a file are never shown as text in the player, yet what
// they log names the line under way, as an author counts the script's lines
// in its text form.
TEST_F(TwoScenesTest, WhatAScriptReadFromAFileLogsNamesItsLine)
{
    const QString file = WriteScene(QStringLiteral("Lines.gmf"), [this](TDGScene& scene) {
        auto sum = std::make_unique<TSceneProcedure>();
        sum->Name = QStringLiteral("Add");
        sum->Body = engine.ParseMacroText(QStringLiteral("$n := 1\n$n := $n + $nothing"));
        scene.ProcList().push_back(std::move(sum));
        scene.Scripts().Set(smOnInit,
                            engine.ParseMacroText(QStringLiteral("$a := 1\nLog $a\nDo Add\n$b := $missing")));
    });
    QStringList log;
    player.OnLog = [&](QObject*, const QString& msg) { log.append(msg); };
    player.SetDataPath(dir.path());
    ASSERT_EQ(player.LoadFromFile(file), 0);
    player.SetActive(true);
    Frames(2);
    // Lines count from 0 here: Log $a is the second line and is logged as 1. The entry from Add
    // stands between the two of the start script, and a missing variable does not end the run.
    EXPECT_EQ(log,
              QStringList({QStringLiteral("1: 1.00"), QStringLiteral("1: \"Variable not found: $nothing\""),
                           QStringLiteral("3: \"Variable not found: $missing\"")}))
        << log.join(u'\n').toStdString();
}

// A scene file whose scripts do not compile still plays; each script that
// does not compile is told once, with whose it is and the line the compiler
// stopped at.
TEST_F(TwoScenesTest, EachScriptThatDoesNotCompileIsLoggedOnceWithWhoseItIsAndTheLine)
{
    TRawMacroEngine raw;
    // The raw engine keeps text that does not compile, so the broken scripts reach the file and
    // meet the compiler only when the player loads it.
    const QString file = WriteScene(QStringLiteral("Broken.gmf"), raw, [&](TDGScene& scene) {
        scene.AddObject(Object(QStringLiteral("Ball"), QRect(0, 0, 16, 16), msClick,
                               QStringLiteral("Show Ball\nFor x = 1 to 2\nEndFor"), raw));
        scene.AddObject(
            Object(QStringLiteral("Good"), QRect(0, 0, 16, 16), msClick, QStringLiteral("Hide Ball"), raw));
        scene.Scripts().Set(smOnInit, raw.ParseMacroText(QStringLiteral("Hide Good\n\nFrobnicate Ball")));
        auto proc = std::make_unique<TSceneProcedure>();
        proc->Name = QStringLiteral("Sum");
        proc->Body = raw.ParseMacroText(QStringLiteral("Show Ball ("));
        scene.ProcList().push_back(std::move(proc));
    });
    QStringList log;
    player.OnLog = [&](QObject*, const QString& msg) { log.append(msg); };
    player.SetDataPath(dir.path());
    ASSERT_EQ(player.LoadFromFile(file), 0);
    // The messages are complete after the load, before any frame. Sorting keeps their order out of
    // the check.
    log.sort();
    // Unlike the log of a running script, these lines count from 1, and empty ones count too:
    // Frobnicate follows a blank line and is at 3.
    EXPECT_EQ(log,
              QStringList({
                  "The script of object 'Ball', event 1 does not compile at its line 2; it does not run",
                  "The script of procedure 'Sum' does not compile at its line 1; it does not run",
                  "The script of the scene, event 32 does not compile at its line 3; it does not run",
              }))
        << log.join(u'\n').toStdString();
    TDGScene& scene = player.MainScene();
    EXPECT_EQ(scene.GetObjectName(QStringLiteral("Ball"))->Macro(msClick), nullptr);
    EXPECT_NE(scene.GetObjectName(QStringLiteral("Good"))->Macro(msClick), nullptr);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

}  // namespace
}  // namespace kv::test
