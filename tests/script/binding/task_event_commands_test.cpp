/*
 * Runs scripts that ask the host for something and compares what the scene's handlers receive with
 * expected lines. The constructor installs handlers that turn each call into one line in `heard`,
 * while refusals show up in the fixture's `log`. Run adds a "Runner" object with the script, plays
 * the scene and clicks it; Reset then empties the scene and puts Ball back for the next script.
 * Flags of the scene are not part of that reset, so tests set them or build on them.
 */
#include "bound_scene_fixture.h"

#include "script/interpreter/event_variables.h"

namespace kv::test {
namespace {

// Scripts of a scene file that ask for scene tasks and raise host events;
// what reaches the scene's handlers is written down as lines.
struct TaskEventCommandsTest : TBoundSceneFixture {
    TaskEventCommandsTest()
    {
        data = dir.path() + u'/';
        scene->SetDataPath(data);
        scene->OnSceneTask = [this](TDGScene*, uint8_t id, double p1, double p2, const QString& text) {
            // The text comes last, so a task without one leaves a blank at the end of its line, as
            // in "task 3 0 0 ".
            heard.append(QStringLiteral("task %1 %2 %3 %4").arg(id).arg(p1).arg(p2).arg(text));
        };
        scene->OnUserEvent = [this](TDGScene* sender, TDGObjBase* obj, int32_t a, int32_t b) {
            // The first field is 1 when the sender is this very scene, and 0 otherwise.
            heard.append(
                QStringLiteral("user %1 %2 %3 %4").arg(sender == scene.get()).arg(Named(obj)).arg(a).arg(b));
        };
        scene->OnStringEvent = [this](TDGScene* sender, TDGObjBase* obj, int32_t a, const QString& text) {
            heard.append(
                QStringLiteral("string %1 %2 %3 %4").arg(sender == scene.get()).arg(Named(obj)).arg(a).arg(text));
        };
        scene->OnError = [this](QObject*, int code, const QString& msg) {
            heard.append(QStringLiteral("error %1 %2").arg(code).arg(msg));
        };
        Add(QStringLiteral("Ball"));
    }

    // The scene as it was before the last run: stopped, with Ball alone.
    void Reset()
    {
        // Emptying removes the runner together with Ball, so Ball has to be added again for
        // scripts that name it.
        scene->Empty();
        scene->SetPlaying(false);
        Add(QStringLiteral("Ball"));
    }

    static QString Named(TDGObjBase* obj) { return obj ? obj->ObjName() : QStringLiteral("-"); }

    void Run(const QString& text)
    {
        // Added before Play, since that is when the script gets bound to the scene.
        TDGObjBase& runner = Add(QStringLiteral("Runner"), {{msClick, text}});
        Play();
        runner.Macro(msClick)->Execute(&runner, msClick);
    }

    QTemporaryDir dir;
    QString data;
    QStringList heard;
};

struct Case {
    const char* name;
    const char* script;
    bool subScene;
    QStringList heard;  // "$D" stands for the data folder
    qsizetype logLines;
};

// Names are passed on as full paths in the data folder, with "Unit\Second.gmf" turned into
// "Unit/Second.gmf"; a refused one raises no task and leaves one log line. Commands with a single
// number put it first and leave the second at 0, as in "task 8 5 0 hi". RaiseEvent turns 2.5 into
// 2 and 3.5 into 4. In a sub scene the load and clear commands are dropped without a log line.
const Case cases[] = {
    {"LoadScene asks for a scene of the data folder",
     "LoadScene \"Second.gmf\"",
     false,
     {"task 1 0 0 $DSecond.gmf"},
     0},
    {"a scene in a folder of the data folder",
     "LoadScene \"Unit\\Second.gmf\"",
     false,
     {"task 1 0 0 $DUnit/Second.gmf"},
     0},
    {"a scene name that climbs out is refused", "LoadScene \"..\\x.gmf\"", false, {}, 1},
    {"an absolute scene name is refused", "LoadScene \"/etc/x.gmf\"", false, {}, 1},
    {"LoadSubScene asks for task 2", "LoadSubScene \"Pop\"", false, {"task 2 0 0 $DPop"}, 0},
    {"ClearSubScene asks for task 3", "ClearSubScene", false, {"task 3 0 0 "}, 0},
    {"ScenePause and SceneResume", "ScenePause\nSceneResume", false, {"task 4 0 0 ", "task 5 0 0 "}, 0},
    {"SetData hands both numbers on", "SetData NULL 3, 4.5", false, {"task 6 3 4.5 "}, 0},
    {"SetSubData", "SetSubData NULL 1, 2", false, {"task 7 1 2 "}, 0},
    {"SetDataString hands on the number and the text",
     "SetDataString NULL 5, \"hi\"",
     false,
     {"task 8 5 0 hi"},
     0},
    {"SetSubDataString", "SetSubDataString NULL 6, \"yo\"", false, {"task 9 6 0 yo"}, 0},
    {"a sub scene loads and clears nothing", "LoadScene \"A\"\nLoadSubScene \"B\"\nClearSubScene", true, {}, 0},
    {"a sub scene still pauses and sets data",
     "ScenePause\nSetData NULL 1, 2",
     true,
     {"task 4 0 0 ", "task 6 1 2 "},
     0},
    {"RaiseEvent rounds its numbers, halves to even", "RaiseEvent Ball 2.5, 3.5", false, {"user 1 Ball 2 4"}, 0},
    {"RaiseEvent without an object", "RaiseEvent NULL 1, 2", false, {"user 1 - 1 2"}, 0},
    {"RaiseString", "RaiseString Ball 7, \"go\"", false, {"string 1 Ball 7 go"}, 0},
    {"RaiseError", "RaiseError NULL 12, \"bad\"", false, {"error 12 bad"}, 0},
};

TEST_F(TaskEventCommandsTest, CommandsRaiseTheScenesTasksAndEvents)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        log.clear();
        // Set for every row, because Reset leaves the flag as the row before had it.
        scene->ThisIsSubScene = c.subScene;
        Run(QString::fromUtf8(c.script));
        QStringList expected;
        for (const QString& line : c.heard)
            expected.append(QString(line).replace(QStringLiteral("$D"), data));
        EXPECT_EQ(heard, expected);
        EXPECT_EQ(log.size(), c.logLines) << log.join(u'\n').toStdString();
        Reset();
    }
}

TEST_F(TaskEventCommandsTest, EventsWithoutHandlersAreNotRaised)
{
    scene->OnUserEvent = nullptr;
    scene->OnStringEvent = nullptr;
    scene->OnError = nullptr;
    scene->OnSceneTask = nullptr;
    // Hide Ball stands last on purpose: the ball is hidden only if the script got past all four
    // commands that have no handler to call.
    Run(QStringLiteral(
        "RaiseEvent Ball 1, 2\nRaiseString Ball 1, \"x\"\nRaiseError NULL 1, \"x\"\nScenePause\nHide Ball"));
    EXPECT_FALSE(Obj(QStringLiteral("Ball")).Visible());
}

TEST_F(TaskEventCommandsTest, MoveSubSceneBelowActsOnlyInTheMainScene)
{
    Run(QStringLiteral("MoveSubSceneBelow NULL 1"));
    EXPECT_TRUE(scene->SubSceneBelow);
    Reset();
    scene->ThisIsSubScene = true;
    // Asks for the opposite of the first run. The flag is still true from then, as Reset doesn't
    // touch it, so it stays true only if a sub scene ignores the command.
    Run(QStringLiteral("MoveSubSceneBelow NULL 0"));
    EXPECT_TRUE(scene->SubSceneBelow);
}

}  // namespace
}  // namespace kv::test
