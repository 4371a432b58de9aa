#include "scene/player/player_fixture.h"

namespace kv::test {
namespace {

using PlayerTasks = TPlayerFixture;

// A scene file whose start script is "init <name>".
QString Scene(TPlayerFixture& f, const QString& name)
{
    return f.WriteScene(name + QStringLiteral(".gmf"), [&](TDGScene& scene) {
        scene.Scripts().Set(smOnInit, f.Script(QStringLiteral("init ") + name));
    });
}

// Loads the file as the main scene, gives it an object acting with "act"
// and drawing with "draw", and starts the player.
void Start(TPlayerFixture& f, const QString& file)
{
    ASSERT_EQ(f.player.LoadFromFile(file), 0);
    f.player.MainScene().AddObject(f.Object(QStringLiteral("o"), 0, 0, 10, 10,
                                            {{msAction, QStringLiteral("act")}, {msDraw, QStringLiteral("draw")}}));
    f.player.SetActive(true);
}

TEST_F(PlayerTasks, ALoadWaitsUntilTheFrameIsDrawn)
{
    const QString a = Scene(*this, QStringLiteral("a"));
    const QString b = Scene(*this, QStringLiteral("b"));
    steps[QStringLiteral("act")] = [&](TScriptRun&) { player.MainScene().SceneTask(stLoadScene, 0, 0, b); };
    Start(*this, a);
    runs.clear();
    Frames(1);
    // The old scene acts and draws in the frame that asked; the new one has
    // started when the frame ends.
    EXPECT_EQ(runs, QStringList({"act", "draw", "init b"}));
    EXPECT_EQ(player.MainScene().SceneFilename, b);
    EXPECT_TRUE(player.Active());
}

TEST_F(PlayerTasks, TheSecondOfTwoLoadsStays)
{
    const QString a = Scene(*this, QStringLiteral("a"));
    const QString b = Scene(*this, QStringLiteral("b"));
    const QString c = Scene(*this, QStringLiteral("c"));
    steps[QStringLiteral("act")] = [&](TScriptRun&) {
        player.MainScene().SceneTask(stLoadScene, 0, 0, b);
        player.MainScene().SceneTask(stLoadScene, 0, 0, c);
    };
    Start(*this, a);
    runs.clear();
    Frames(1);
    // Both in order; the old scene's object is gone.
    EXPECT_EQ(runs, QStringList({"act", "draw", "init b", "init c"}));
    EXPECT_EQ(player.MainScene().SceneFilename, c);
    EXPECT_TRUE(player.MainScene().ObjectList().empty());
}

TEST_F(PlayerTasks, ARefusedLoadLeavesTheSceneAndAFailedOneStopsThePlayer)
{
    const QString a = Scene(*this, QStringLiteral("a"));
    QString asked;
    bool allow = true;
    player.OnPrepareLoad = [&](QObject*, const QString& file, bool& canLoad) {
        if (file != a)
            canLoad = allow;
    };
    steps[QStringLiteral("act")] = [&](TScriptRun&) { player.MainScene().SceneTask(stLoadScene, 0, 0, asked); };
    Start(*this, a);

    asked = Path(QStringLiteral("missing.gmf"));
    allow = false;
    Frames(1);
    EXPECT_EQ(player.MainScene().SceneFilename, a);
    EXPECT_TRUE(player.Active());

    allow = true;
    Frames(1);
    EXPECT_FALSE(player.Active());
    EXPECT_FALSE(player.TimerRunning());
    EXPECT_EQ(player.MainScene().ObjectList().size(), 0u);
    EXPECT_EQ(errors.size(), 1);
    runs.clear();
    Frames(2);
    EXPECT_TRUE(runs.isEmpty());
}

TEST_F(PlayerTasks, ASceneNameTakesTheExtensionOfTheHostsLastLoad)
{
    const QString a = Scene(*this, QStringLiteral("a"));
    const QString b = Scene(*this, QStringLiteral("b"));
    struct Case { const char* asked; };
    // Missing from the folder asked for, it is taken from the main scene's.
    const Case cases[] = {{"b"}, {"b.txt"}, {"nowhere/b.gmf"}};
    for (const Case& c : cases) {
        QString asked = Path(QString::fromLatin1(c.asked)).replace(u'/', u'\\');
        steps[QStringLiteral("act")] = [&](TScriptRun&) { player.MainScene().SceneTask(stLoadScene, 0, 0, asked); };
        Start(*this, a);
        Frames(1);
        EXPECT_EQ(player.MainScene().SceneFilename, b) << c.asked;
        player.SetActive(false);
    }
}

TEST_F(PlayerTasks, DataTasksRoundTheirNumbersHalfToEven)
{
    const QString a = WriteScene(QStringLiteral("a.gmf"),
                                 [&](TDGScene& scene) { scene.Scripts().Set(smOnApp, Script(QStringLiteral("app"))); });
    QList<std::pair<double, double>> got;
    qsizetype seenInsideTheScript = -1;
    steps[QStringLiteral("app")] = [&](TScriptRun& run) { got.append({run.Value1, run.Value2}); };
    steps[QStringLiteral("act")] = [&](TScriptRun&) {
        player.MainScene().SceneTask(stSetData, 2.5, 3.5, {});
        player.MainScene().SceneTask(stSetData, -2.5, 0.5, {});
        seenInsideTheScript = got.size();
    };
    Start(*this, a);
    player.RunFrame();
    EXPECT_EQ(seenInsideTheScript, 0);
    EXPECT_EQ(got, (QList<std::pair<double, double>>{{2, 4}, {-2, 0}}));
}

TEST_F(PlayerTasks, SetAppDataExAnswersTheScriptsValueRoundedHalfToEven)
{
    const QString a = WriteScene(QStringLiteral("a.gmf"),
                                 [&](TDGScene& scene) { scene.Scripts().Set(smOnApp, Script(QStringLiteral("app"))); });
    double left = 0;
    steps[QStringLiteral("app")] = [&](TScriptRun& run) { run.Value2 = left; };
    ASSERT_EQ(player.LoadFromFile(a), 0);
    player.SetActive(true);
    struct Case { double left; int32_t answer; };
    const Case cases[] = {{2.6, 3}, {-2.5, -2}, {3.5, 4}, {0.5, 0}};
    for (const Case& c : cases) {
        left = c.left;
        EXPECT_EQ(player.SetAppDataEx(1, 7), c.answer) << c.left;
    }
}

TEST_F(PlayerTasks, BothScenesAskTheHostThroughThePlayer)
{
    player.OnQueryValue = [](QObject*, const QString& id, float& value) {
        if (id == QStringLiteral("Version"))
            value = 5.5f;
    };
    player.OnQueryString = [](QObject*, const QString& id, QString& value) { value = id + QStringLiteral("!"); };
    for (TDGScene* scene : {&player.MainScene(), &player.SubScene()}) {
        EXPECT_EQ(scene->QueryValue(QStringLiteral("Version")), 5.5f);
        EXPECT_EQ(scene->QueryValue(QStringLiteral("Other")), 0.0f);
        EXPECT_EQ(scene->QueryString(QStringLiteral("Name")), QStringLiteral("Name!"));
    }
    player.OnQueryValue = nullptr;
    EXPECT_EQ(player.MainScene().QueryValue(QStringLiteral("Version")), 0.0f);
}

}  // namespace
}  // namespace kv::test
