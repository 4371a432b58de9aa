#include "scene/player/player_fixture.h"

namespace kv::test {
namespace {

using PlayerLifetimes = TPlayerFixture;

// The main scene, with an object for each of `mainActs` acting by that
// script, playing; then the sub scene loaded by a task, with an object for
// each of `subActs` acting by that script and drawing by "draw <name>".
void Start(TPlayerFixture& f, const QStringList& mainActs, const QStringList& subActs = {})
{
    const QString main = f.WriteScene(QStringLiteral("a.gmf"), [](TDGScene&) {});
    ASSERT_EQ(f.player.LoadFromFile(main), 0);
    for (const QString& act : mainActs)
        f.player.MainScene().AddObject(f.Object(act, 0, 0, 8, 8, {{msAction, act}}));
    f.player.SetActive(true);
    if (subActs.isEmpty())
        return;
    const QString sub = f.WriteScene(QStringLiteral("s.gmf"), [](TDGScene&) {});
    f.player.DoSceneTask(&f.player.MainScene(), stLoadSubScene, 0, 0, sub);
    f.Frames(1);
    for (const QString& act : subActs)
        f.player.SubScene().AddObject(
            f.Object(act, 0, 0, 8, 8, {{msAction, act}, {msDraw, QStringLiteral("draw ") + act}}));
    f.Frames(1);
    ASSERT_EQ(f.player.SubScene().ObjectList().size(), size_t(subActs.size()));
}

TEST_F(PlayerLifetimes, ASubSceneClearedByItsOwnScriptGoesAfterTheScriptReturns)
{
    Start(*this, {QStringLiteral("main")}, {QStringLiteral("s1"), QStringLiteral("s2")});
    bool aliveAfterTheCall = false;
    steps[QStringLiteral("s1")] = [&](TScriptRun& run) {
        player.SubScene().SceneTask(stClearSubScene, 0, 0, {});
        // Still whole under the script that asked: its own object included.
        aliveAfterTheCall =
            run.Obj->ObjName() == QStringLiteral("s1") && player.SubScene().ObjectList().size() == 2;
    };
    runs.clear();
    Frames(1);
    EXPECT_TRUE(aliveAfterTheCall);
    // Closed at once: the rest of its pass, its drawing and later frames see nothing of it.
    EXPECT_EQ(runs, QStringList({"main", "s1"}));
    EXPECT_TRUE(player.SubScene().ObjectList().empty());
    EXPECT_TRUE(player.SubScene().SceneFilename.isEmpty());
    runs.clear();
    Frames(1);
    EXPECT_EQ(runs, QStringList({"main"}));
}

TEST_F(PlayerLifetimes, ClearSubSceneThenLoadSubSceneInOneScriptKeepsTheNewOne)
{
    Start(*this, {QStringLiteral("main")}, {QStringLiteral("s1"), QStringLiteral("s2")});
    const QString sub = player.SubScene().SceneFilename;
    player.SubScene().Scripts().Set(smOnClose, Script(QStringLiteral("sub closed")));
    player.SubScene().AttachSceneScripts();
    steps[QStringLiteral("main")] = [&](TScriptRun&) {
        player.MainScene().SceneTask(stClearSubScene, 0, 0, {});
        player.MainScene().SceneTask(stLoadSubScene, 0, 0, sub);
    };
    runs.clear();
    Frames(1);
    // Cleared at once (its close script inside the asking script), so the
    // sub scene neither acted nor drew in that frame; the same file, no
    // longer the sub scene's, loads again after the drawing.
    EXPECT_EQ(runs, QStringList({"main", "sub closed"}));
    EXPECT_EQ(player.SubScene().SceneFilename, sub);
    EXPECT_TRUE(player.SubScene().ObjectList().empty());
    EXPECT_FALSE(player.SubScene().Closed);
    EXPECT_TRUE(player.ModalSub());
}

TEST_F(PlayerLifetimes, ANestedFrameFreesNothingUnderTheWaitingScript)
{
    Start(*this, {QStringLiteral("victim"), QStringLiteral("waiter")});
    const QString file = player.MainScene().SceneFilename;
    TDGScene& scene = player.MainScene();
    TDGObjRef victim = scene.ObjectList()[0].get();
    TDGObjRef waiter = scene.ObjectList()[1].get();
    int nested = 0;
    bool waiterLived = false;
    steps[QStringLiteral("waiter")] = [&](TScriptRun& run) {
        if (nested++ > 0)
            return;
        scene.DeleteThis(victim.Get());
        scene.DeleteThis(run.Obj);
        scene.SceneTask(stLoadScene, 0, 0, file);
        clock.Advance(30);
        player.ProcessLoop();
        waiterLived = waiter.Get() == run.Obj && victim.Get() != nullptr;
    };
    Frames(1);
    EXPECT_EQ(nested, 2);  // the nested frame ran
    EXPECT_TRUE(waiterLived);
    // The outermost frame then carries out what waited: the load replaced
    // the scene, and both marked objects went with the scene they were in.
    EXPECT_EQ(victim.Get(), nullptr);
    EXPECT_EQ(waiter.Get(), nullptr);
    EXPECT_TRUE(player.MainScene().ObjectList().empty());
}

TEST_F(PlayerLifetimes, ASubSceneClearedBeforeItsScriptWaitsStaysWholeUntilTheScriptEnds)
{
    Start(*this, {QStringLiteral("main")}, {QStringLiteral("s1")});
    bool whole = false;
    int nested = 0;
    steps[QStringLiteral("s1")] = [&](TScriptRun& run) {
        player.SubScene().SceneTask(stClearSubScene, 0, 0, {});
        clock.Advance(30);
        player.ProcessLoop();
        whole = run.Obj->ObjName() == QStringLiteral("s1") && player.SubScene().ObjectList().size() == 1;
    };
    steps[QStringLiteral("main")] = [&](TScriptRun&) { ++nested; };
    Frames(1);
    EXPECT_EQ(nested, 2);  // the nested frame ran the main scene, not the closed sub scene
    EXPECT_TRUE(whole);
    EXPECT_TRUE(player.SubScene().ObjectList().empty());
}

TEST_F(PlayerLifetimes, ProcessLoopRunsAFrameAtMostEvery30Ms)
{
    Start(*this, {QStringLiteral("act")});
    struct Case {
        int64_t advance;
        bool frame;
    };
    // The first call always runs one; a later one only when 30 ms of the
    // clock passed since the call before, whether that call ran one or not.
    const Case cases[] = {{0, true}, {10, false}, {19, false}, {30, true}, {29, false}, {1, false}, {30, true}};
    for (const Case& c : cases) {
        clock.Advance(c.advance);
        runs.clear();
        player.ProcessLoop();
        EXPECT_EQ(runs.size(), c.frame ? 1 : 0) << c.advance;
    }
}

TEST_F(PlayerLifetimes, TheTimerNeverEntersARunningFrame)
{
    Start(*this, {QStringLiteral("act")});
    int depth = 0;
    int deepest = 0;
    steps[QStringLiteral("act")] = [&](TScriptRun&) {
        deepest = std::max(deepest, ++depth);
        EXPECT_TRUE(player.Working());
        player.Tick();
        --depth;
    };
    Frames(3);
    EXPECT_EQ(deepest, 1);
    EXPECT_FALSE(player.Working());
}

TEST_F(PlayerLifetimes, PausedThePlayerRunsNoFramesAndResumeGoesOn)
{
    Start(*this, {QStringLiteral("act")});
    player.Pause();
    runs.clear();
    Frames(3);
    EXPECT_TRUE(runs.isEmpty());
    player.Resume();
    Frames(2);
    EXPECT_EQ(runs.size(), 2);
}

TEST_F(PlayerLifetimes, AnObjectThatDeletesItselfFinishesItsScriptAndIsDrawnOnce)
{
    const QString file = WriteScene(QStringLiteral("a.gmf"), [](TDGScene&) {});
    bool lookedUp = true;
    steps[QStringLiteral("die")] = [&](TScriptRun& run) {
        player.MainScene().DeleteThis(run.Obj);
        // Gone from lookups at once, still whole until the next pass.
        lookedUp = player.MainScene().GetObjectName(QStringLiteral("o")) != nullptr;
        EXPECT_EQ(run.Obj->ObjName(), QStringLiteral("o"));
    };
    ASSERT_EQ(player.LoadFromFile(file), 0);
    player.MainScene().AddObject(Object(QStringLiteral("o"), 0, 0, 8, 8,
                                        {{msAction, QStringLiteral("die")}, {msDraw, QStringLiteral("draw")}}));
    player.SetActive(true);
    runs.clear();
    Frames(2);
    EXPECT_FALSE(lookedUp);
    EXPECT_EQ(runs, QStringList({"die", "draw"}));
    EXPECT_TRUE(player.MainScene().ObjectList().empty());
}

}  // namespace
}  // namespace kv::test
