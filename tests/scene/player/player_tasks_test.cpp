#include "scene/player/player_fixture.h"

#include <QFile>
#include <utility>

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
    f.player.MainScene().AddObject(f.Object(
        QStringLiteral("o"), 0, 0, 10, 10, {{msAction, QStringLiteral("act")}, {msDraw, QStringLiteral("draw")}}));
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

// A copy of a scene file cut in half: its signature reads, its records do not.
QString Damaged(TPlayerFixture& f, const QString& whole, const QString& name)
{
    QFile in(whole);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    QFile out(f.Path(name));
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes.left(bytes.size() / 2));
    return out.fileName();
}

// A lesson the pupil asks for that the host refuses, that fails its name
// check, or that is missing or damaged changes nothing of the scene that
// asked: it goes on acting and drawing, its close script does not run, and
// the host hears of the failure as the scene's error, with a log line that
// names the file and why. A good lesson still opens after it.
TEST_F(PlayerTasks, ALoadThatIsRefusedOrDoesNotReadLeavesTheScenePlaying)
{
    const QString a = Scene(*this, QStringLiteral("a"));
    const QString b = Scene(*this, QStringLiteral("b"));
    const QString missing = Path(QStringLiteral("missing.gmf"));
    const QString damaged = Damaged(*this, b, QStringLiteral("damaged.gmf"));
    // A copy under another name fails the name check that every scene gets.
    const QString renamed = Path(QStringLiteral("renamed.gmf"));
    ASSERT_TRUE(QFile::copy(b, renamed));
    QString asked;
    bool allow = true;
    player.OnPrepareLoad = [&](QObject*, const QString& file, bool& canLoad) {
        if (file != a)
            canLoad = allow;
    };
    QStringList log;
    player.OnLog = [&](QObject*, const QString& line) { log.append(line); };
    steps[QStringLiteral("act")] = [&](TScriptRun&) {
        if (!asked.isEmpty())
            player.MainScene().SceneTask(stLoadScene, 0, 0, std::exchange(asked, QString()));
    };
    Start(*this, a);
    player.MainScene().SetAutoCheckFileSecurity(true);
    player.MainScene().Scripts().Set(smOnClose, Script(QStringLiteral("close a")));
    player.MainScene().AttachSceneScripts();

    struct Case {
        const char* name;
        bool allowed;
        QString file;
        QString error;
        const char* reason;
    };
    const Case cases[] = {
        {"refused", false, missing, {}, ""},
        {"missing", true, missing, QStringLiteral("1 ") + missing, "cannot be opened"},
        {"damaged", true, damaged, QStringLiteral("1 ") + damaged + QStringLiteral(": byte "), ": byte "},
        {"under another name", true, renamed, QStringLiteral("1 ") + renamed + QStringLiteral(": its name"),
         "does not match"},
    };
    for (const Case& c : cases) {
        allow = c.allowed;
        asked = c.file;
        errors.clear();
        log.clear();
        runs.clear();
        Frames(1);
        EXPECT_TRUE(player.Active()) << c.name;
        EXPECT_TRUE(player.TimerRunning()) << c.name;
        EXPECT_FALSE(player.Waiting()) << c.name;
        EXPECT_EQ(player.MainScene().SceneFilename, a) << c.name;
        EXPECT_NE(player.MainScene().GetObjectName(u"o"), nullptr) << c.name;
        EXPECT_EQ(runs, QStringList({"act", "draw"})) << c.name;
        if (c.error.isEmpty()) {
            EXPECT_TRUE(errors.isEmpty()) << c.name;
            EXPECT_TRUE(log.isEmpty()) << c.name;
        } else {
            ASSERT_EQ(errors.size(), 1) << c.name;
            EXPECT_TRUE(errors[0].startsWith(c.error)) << c.name << ": " << errors[0].toStdString();
            ASSERT_EQ(log.size(), 1) << c.name;
            EXPECT_TRUE(log[0].contains(c.file)) << log[0].toStdString();
            EXPECT_TRUE(log[0].contains(QLatin1String(c.reason))) << log[0].toStdString();
        }
        runs.clear();
        Frames(1);
        EXPECT_EQ(runs, QStringList({"act", "draw"})) << c.name << ": plays on";
    }

    asked = b;
    runs.clear();
    Frames(1);
    EXPECT_EQ(player.MainScene().SceneFilename, b);
    EXPECT_TRUE(player.Active());
    EXPECT_EQ(runs, QStringList({"act", "draw", "close a", "init b"}));
}

// A sub scene that does not read leaves the one before in play; a good one
// still replaces it after that.
TEST_F(PlayerTasks, ASubSceneThatDoesNotReadLeavesTheOneBeforePlaying)
{
    const QString a = Scene(*this, QStringLiteral("a"));
    const QString s = Scene(*this, QStringLiteral("s"));
    const QString t = Scene(*this, QStringLiteral("t"));
    const QString missing = Path(QStringLiteral("missing.gmf"));
    QStringList log;
    player.OnLog = [&](QObject*, const QString& line) { log.append(line); };
    Start(*this, a);
    player.MainScene().SceneTask(stLoadSubScene, 0, 0, s);
    Frames(1);
    player.SubScene().AddObject(Object(QStringLiteral("p"), 0, 0, 8, 8, {{msAction, QStringLiteral("sub act")}}));
    Frames(1);

    player.MainScene().SceneTask(stLoadSubScene, 0, 0, missing);
    Frames(1);
    EXPECT_EQ(player.SubScene().SceneFilename, s);
    EXPECT_TRUE(player.ModalSub());
    EXPECT_EQ(errors, QStringList{QStringLiteral("2 ") + missing});
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(missing)) << log[0].toStdString();
    runs.clear();
    Frames(1);
    EXPECT_EQ(runs, QStringList({"act", "sub act", "draw"}));

    player.MainScene().SceneTask(stLoadSubScene, 0, 0, t);
    runs.clear();
    Frames(1);
    EXPECT_EQ(player.SubScene().SceneFilename, t);
    EXPECT_EQ(runs, QStringList({"act", "sub act", "draw", "init t"}));
}

TEST_F(PlayerTasks, ASceneNameTakesTheExtensionOfTheHostsLastLoad)
{
    const QString a = Scene(*this, QStringLiteral("a"));
    const QString b = Scene(*this, QStringLiteral("b"));
    struct Case {
        const char* asked;
    };
    // Missing from the folder asked for, it is taken from the main scene's.
    const Case cases[] = {{"b"}, {"b.txt"}, {"nowhere/b.gmf"}};
    for (const Case& c : cases) {
        QString asked = Path(QString::fromLatin1(c.asked)).replace(u'/', u'\\');
        steps[QStringLiteral("act")] = [&](TScriptRun&) {
            player.MainScene().SceneTask(stLoadScene, 0, 0, asked);
        };
        Start(*this, a);
        Frames(1);
        EXPECT_EQ(player.MainScene().SceneFilename, b) << c.asked;
        player.SetActive(false);
    }
}

TEST_F(PlayerTasks, DataTasksRoundTheirNumbersHalfToEven)
{
    const QString a = WriteScene(QStringLiteral("a.gmf"), [&](TDGScene& scene) {
        scene.Scripts().Set(smOnApp, Script(QStringLiteral("app")));
    });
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
    const QString a = WriteScene(QStringLiteral("a.gmf"), [&](TDGScene& scene) {
        scene.Scripts().Set(smOnApp, Script(QStringLiteral("app")));
    });
    double left = 0;
    steps[QStringLiteral("app")] = [&](TScriptRun& run) { run.Value2 = left; };
    ASSERT_EQ(player.LoadFromFile(a), 0);
    player.SetActive(true);
    struct Case {
        double left;
        int32_t answer;
    };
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
