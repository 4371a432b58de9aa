/*
 * Checks what a frame does to the objects of a scene and in which order: the acting pass, the
 * changes queued by scripts, and the drawing. Further tests cover starting and stopping play,
 * scrolling, and how much of the picture is redrawn. A script is known by its text: running it
 * adds the text to `runs` and calls the function stored under it in `steps`, which lets a test
 * change the scene in the middle of a pass. Objects given before play starts are in the list at
 * once, while those inserted by a script wait for the next frame.
 */
#include "scene/player/player_fixture.h"
#include "scene/render/frame_renderer.h"

#include <QFile>

namespace kv::test {
namespace {

struct PlayerPasses : TPlayerFixture {
    // A playing main scene from an empty file; objects come from `add`
    // before play starts, so that they are in the list at once.
    void Start(const std::function<void(TDGScene&)>& add = {})
    {
        ASSERT_EQ(player.LoadFromFile(WriteScene(QStringLiteral("a.gmf"), [](TDGScene&) {})), 0);
        // Calling an empty `std::function` throws, and the default argument is an empty one.
        if (add)
            add(player.MainScene());
        player.SetActive(true);
    }

    // Gives null for a name no object has, which the moves test uses for an origin that is gone.
    // An object marked for deletion is no longer found either, though it is still in the list.
    TDGObjBase* Named(const QString& name) { return player.MainScene().GetObjectName(name); }

    // The names run from the back to the front: the last one is drawn on top.
    QStringList Order()
    {
        QStringList names;
        for (const auto& obj : player.MainScene().ObjectList())
            names.append(obj->ObjName());
        return names;
    }
};

TEST_F(PlayerPasses, AHiddenObjectNeitherActsNorDrawsAndAnInactiveOneOnlyDraws)
{
    Start([&](TDGScene& scene) {
        for (const char* name : {"shown", "hidden", "inactive"})
            scene.AddObject(Object(QString::fromLatin1(name), 0, 0, 8, 8,
                                   {{msAction, QStringLiteral("act ") + QString::fromLatin1(name)},
                                    {msDraw, QStringLiteral("draw ") + QString::fromLatin1(name)}}));
        // The two flags are separate: hiding stops both the action and the drawing, deactivating
        // stops the action alone. The objects share one place, so position cannot explain a
        // difference.
        scene.GetObjectName(QStringLiteral("hidden"))->ChangeVisible(false);
        scene.GetObjectName(QStringLiteral("inactive"))->ChangeActive(false);
    });
    runs.clear();
    Frames(1);
    EXPECT_EQ(runs, QStringList({"act shown", "draw shown", "draw inactive"}));
}

TEST_F(PlayerPasses, AnObjectOutsideTheViewIsNotDrawn)
{
    // The view is 64 × 48. "in" covers x 60 to 68, so 4 of its columns show and it is drawn. "out"
    // starts at x 64, the first column past the view, and "above" ends at y -8 + 8 = 0, just
    // before the first row: touching an edge is not enough.
    Start([&](TDGScene& scene) {
        scene.AddObject(Object(QStringLiteral("in"), 60, 40, 8, 8, {{msDraw, QStringLiteral("draw in")}}));
        scene.AddObject(Object(QStringLiteral("out"), 64, 0, 8, 8, {{msDraw, QStringLiteral("draw out")}}));
        scene.AddObject(Object(QStringLiteral("above"), 0, -8, 8, 8, {{msDraw, QStringLiteral("draw above")}}));
    });
    runs.clear();
    Frames(1);
    EXPECT_EQ(runs, QStringList({"draw in"}));
}

TEST_F(PlayerPasses, AnInsertedObjectTakesPartFromTheNextPass)
{
    Start([&](TDGScene& scene) {
        scene.AddObject(Object(QStringLiteral("base"), 0, 0, 8, 8, {{msAction, QStringLiteral("clone")}}));
        scene.AddObject(Object(QStringLiteral("top"), 0, 0, 8, 8));
    });
    int clones = 0;
    steps[QStringLiteral("clone")] = [&](TScriptRun& run) {
        // The action script runs again in the second frame; the counter lets only its first run
        // insert a copy.
        if (clones++ == 0)
            player.MainScene().InsertObjectAbove(
                run.Obj,
                Object(QStringLiteral("copy"), 0, 0, 8, 8,
                       {{msAction, QStringLiteral("act copy")}, {msDraw, QStringLiteral("draw copy")}}));
    };
    runs.clear();
    Frames(1);
    EXPECT_EQ(runs, QStringList({"clone"}));
    // The whole frame is over, drawing included, and the copy is still not in the list. It joins
    // at the start of the next frame, early enough to act and be drawn there.
    EXPECT_EQ(Order(), QStringList({"base", "top"}));
    runs.clear();
    Frames(1);
    EXPECT_EQ(Order(), QStringList({"base", "copy", "top"}));
    EXPECT_EQ(runs, QStringList({"clone", "act copy", "draw copy"}));
}

TEST_F(PlayerPasses, ACloneBornDuringThePassWaitsForTheNextAndTakesNoOnesTurn)
{
    // The clone lands right after its model, below the object that makes
    // it: neither that object nor the one above may lose or gain a turn.
    Start([&](TDGScene& scene) {
        scene.AddObject(Object(QStringLiteral("leaf"), 0, 0, 8, 8, {{msAction, QStringLiteral("act leaf")}}));
        scene.AddObject(Object(QStringLiteral("maker"), 0, 0, 8, 8, {{msAction, QStringLiteral("clone")}}));
        scene.AddObject(Object(QStringLiteral("last"), 0, 0, 8, 8, {{msAction, QStringLiteral("act last")}}));
    });
    int clones = 0;
    steps[QStringLiteral("clone")] = [&](TScriptRun&) {
        // Put into the list at once, the clone would take index 1 and push "maker" to 2, where a
        // walk by index would give it a second turn.
        if (clones++ == 0)
            player.MainScene().NewFrom(Named(QStringLiteral("leaf")));
    };
    runs.clear();
    Frames(1);
    EXPECT_EQ(runs, QStringList({"act leaf", "clone", "act last"}));
    // The script counts each of its runs, so 1 means that "maker" had one turn in this pass.
    EXPECT_EQ(clones, 1);
    runs.clear();
    Frames(1);
    // The clone has its model's action script, hence the second "act leaf", and its place right
    // after the model puts it before "clone".
    EXPECT_EQ(runs, QStringList({"act leaf", "act leaf", "clone", "act last"}));
}

TEST_F(PlayerPasses, AnInsertionAboveAnObjectDeletedMeanwhileStillLandsInTheList)
{
    Start([&](TDGScene& scene) {
        scene.AddObject(Object(QStringLiteral("doomed"), 0, 0, 8, 8, {{msAction, QStringLiteral("replace")}}));
        scene.AddObject(Object(QStringLiteral("other"), 0, 0, 8, 8));
    });
    bool once = false;
    steps[QStringLiteral("replace")] = [&](TScriptRun& run) {
        // `std::exchange` returns the old value and stores true, so the first run goes on and
        // later ones leave here.
        if (std::exchange(once, true))
            return;
        // The object whose script is running is only marked here, so it can still be named as the
        // reference in the insertion that follows.
        player.MainScene().DeleteThis(run.Obj);
        player.MainScene().InsertObjectAbove(run.Obj, Object(QStringLiteral("heir"), 0, 0, 8, 8));
    };
    // The first frame runs the script, the second carries out what it queued. Had the reference
    // still been found, "heir" would stand before "other".
    Frames(2);
    // The deletion comes first, so the reference is gone when the
    // insertion is carried out: the new object goes on top.
    EXPECT_EQ(Order(), QStringList({"other", "heir"}));
}

TEST_F(PlayerPasses, AnObjectDeletedWhileItWaitsToBeInsertedNeverJoinsTheList)
{
    // An exercise holder that replaces its exercise twice in one script
    // deletes exercises that are still queued.
    Start([&](TDGScene& scene) {
        scene.AddObject(Object(QStringLiteral("maker"), 0, 0, 8, 8, {{msAction, QStringLiteral("insert")}}));
    });
    bool once = false;
    TDGObjRef waiting;
    steps[QStringLiteral("insert")] = [&](TScriptRun& run) {
        if (std::exchange(once, true))
            return;
        auto obj = Object(QStringLiteral("short-lived"), 0, 0, 8, 8);
        // Taken before the object is moved into the queue. The reference turns null once the
        // object is freed, so it can be asked at the end, which a plain pointer could not.
        waiting = obj.get();
        player.MainScene().InsertObjectAbove(run.Obj, std::move(obj));
        player.MainScene().DeleteThis(waiting.Get());
        player.MainScene().InsertObjectAbove(run.Obj, Object(QStringLiteral("kept"), 0, 0, 8, 8));
    };
    // Both insertions name "maker" as their reference; the deleted object drops out without
    // disturbing the one queued after it.
    Frames(2);
    EXPECT_EQ(Order(), QStringList({"maker", "kept"}));
    EXPECT_EQ(waiting.Get(), nullptr) << "freed, not left in the list marked for deletion";
}

TEST_F(PlayerPasses, QueuedMovesApplyInOrderAfterTheActions)
{
    Start([&](TDGScene& scene) {
        for (const char* name : {"a", "b", "c", "d"})
            scene.AddObject(Object(QString::fromLatin1(name), 0, 0, 8, 8));
        // Only "a" gets the script, so the moves of a case are queued once per frame.
        scene.GetObjectName(QStringLiteral("a"))->SetMacro(msAction, Script(QStringLiteral("move")));
    });
    struct Case {
        const char* name;
        std::vector<std::tuple<uint8_t, const char*, const char*>> moves;
        QStringList order;
    };
    // In the first case a, b, c, d becomes a, c, d, b when b goes to the front, and then c, d, b,
    // a when a follows. Applied the other way round, the moves would end with b on top. In the
    // last case the origin is null, and the object stays where it is.
    const Case cases[] = {
        {"two to the front: the second on top", {{0, "b", ""}, {0, "a", ""}}, {"c", "d", "b", "a"}},
        {"to the back", {{1, "d", ""}}, {"d", "a", "b", "c"}},
        {"above another", {{2, "a", "c"}}, {"b", "c", "a", "d"}},
        {"below another", {{3, "d", "b"}}, {"a", "d", "b", "c"}},
        {"a freed origin changes nothing", {{2, "a", "nobody"}}, {"a", "b", "c", "d"}},
    };
    // Bringing a, b, c and d to the front in turn puts each above the one before, so the order is
    // restored whatever the last case left.
    for (const Case& c : cases) {
        // Back to a, b, c, d.
        for (const char* name : {"a", "b", "c", "d"})
            player.MainScene().BringToFront(Named(QString::fromLatin1(name)));
        // Replaces the step of the case before. It holds `c` by reference, so its frame has to run
        // within the same turn of the loop.
        steps[QStringLiteral("move")] = [&](TScriptRun&) {
            for (const auto& [pos, obj, origin] : c.moves)
                player.MainScene().PrepareMove(pos, Named(QString::fromLatin1(obj)),
                                               Named(QString::fromLatin1(origin)));
            // Nothing moves inside the pass.
            EXPECT_EQ(Order(), QStringList({"a", "b", "c", "d"})) << c.name;
        };
        Frames(1);
        EXPECT_EQ(Order(), c.order) << c.name;
    }
}

TEST_F(PlayerPasses, DeletingTheFocusedObjectClearsTheFocusAtOnce)
{
    Start([&](TDGScene& scene) { scene.AddObject(Object(QStringLiteral("f"), 0, 0, 8, 8)); });
    TDGScene& scene = player.MainScene();
    scene.SetFocus(Named(QStringLiteral("f")));
    ASSERT_NE(scene.FocusedObj(), nullptr);
    // Three stages follow: the focus goes at once, the next frame takes the object off the list,
    // and `HasDeletedObjects` stays set through that frame until the one after it.
    scene.DeleteThis(Named(QStringLiteral("f")));
    EXPECT_EQ(scene.FocusedObj(), nullptr);
    EXPECT_EQ(scene.ObjectList().size(), 1u);
    Frames(1);
    EXPECT_TRUE(scene.ObjectList().empty());
    EXPECT_TRUE(scene.HasDeletedObjects);
    Frames(1);
    EXPECT_FALSE(scene.HasDeletedObjects);
}

TEST_F(PlayerPasses, TheSubSceneDrawsAboveUnlessTheMainSceneSaysBelow)
{
    for (const bool below : {false, true}) {
        // The turn before left the player active, and `Start` has to load and add objects while
        // play is stopped.
        player.SetActive(false);
        Start([&](TDGScene& scene) {
            scene.AddObject(Object(QStringLiteral("m"), 0, 0, 8, 8, {{msDraw, QStringLiteral("draw main")}}));
            scene.SubSceneBelow = below;
        });
        player.DoSceneTask(&player.MainScene(), stLoadSubScene, 0, 0,
                           WriteScene(QStringLiteral("s.gmf"), [](TDGScene&) {}));
        Frames(1);
        player.SubScene().AddObject(
            Object(QStringLiteral("s"), 0, 0, 8, 8, {{msDraw, QStringLiteral("draw sub")}}));
        // Of the three frames the first loads the sub scene, the second takes in its new object,
        // and the third is the one measured.
        Frames(1);
        runs.clear();
        Frames(1);
        // What is drawn later covers what was drawn before, so the last entry belongs to the scene
        // on top.
        EXPECT_EQ(runs, below ? QStringList({"draw sub", "draw main"}) : QStringList({"draw main", "draw sub"}));
        player.DoSceneTask(&player.MainScene(), stClearSubScene, 0, 0, {});
    }
}

TEST_F(PlayerPasses, StartingPlayNumbersTheObjectsThenRunsTheStartScript)
{
    const QString file = WriteScene(QStringLiteral("a.gmf"), [&](TDGScene& scene) {
        scene.Scripts().Set(smOnInit, Script(QStringLiteral("init")));
    });
    ASSERT_EQ(player.LoadFromFile(file), 0);
    for (const char* name : {"x", "y"})
        player.MainScene().AddObject(Object(QString::fromLatin1(name), 0, 0, 8, 8));
    std::vector<int32_t> indexes;
    // The numbers are read inside the start script itself, which proves that they were given
    // before it ran. They start at 1, not 0.
    steps[QStringLiteral("init")] = [&](TScriptRun&) {
        for (const auto& obj : player.MainScene().ObjectList())
            indexes.push_back(obj->ObjIndex());
    };
    player.SetActive(true);
    EXPECT_EQ(indexes, (std::vector<int32_t>{1, 2}));
}

TEST_F(PlayerPasses, StartingAndStoppingRunTheMainScenesScriptsBeforeTheSubScenes)
{
    for (const char* name : {"main", "sub"}) {
        const QString n = QString::fromLatin1(name);
        const QString file = WriteScene(n + QStringLiteral(".gmf"), [&](TDGScene& scene) {
            scene.Scripts().Set(smOnInit, Script(QStringLiteral("init ") + n));
            scene.Scripts().Set(smOnClose, Script(QStringLiteral("close ") + n));
        });
        // The two loads report success differently: the player's returns 0, the scene's own
        // returns true.
        if (n == QStringLiteral("main"))
            ASSERT_EQ(player.LoadFromFile(file), 0);
        else
            ASSERT_TRUE(player.SubScene().LoadFromFile(file));
    }
    // The callbacks write to the same list as the scripts, so one comparison shows that each comes
    // after the scripts of both scenes.
    player.OnFinishInit = [&](QObject*) { runs.append(QStringLiteral("finished")); };
    player.OnSceneClosed = [&](QObject*) { runs.append(QStringLiteral("closed")); };
    player.SetActive(true);
    EXPECT_EQ(runs, QStringList({"init main", "init sub", "finished"}));
    player.SetActive(true);  // already active: nothing
    runs.clear();
    player.SetActive(false);
    EXPECT_EQ(runs, QStringList({"close main", "close sub", "closed"}));
}

TEST_F(PlayerPasses, ASceneFileUnderAnotherNameStaysInert)
{
    const QString file = WriteScene(QStringLiteral("a.gmf"), [&](TDGScene& scene) {
        scene.Scripts().Set(smOnInit, Script(QStringLiteral("init")));
        scene.Scripts().Set(smOnApp, Script(QStringLiteral("app")));
    });
    const QString renamed = Path(QStringLiteral("renamed.gmf"));
    ASSERT_TRUE(QFile::copy(file, renamed));
    // The check has to be switched on before the load. A scene with the wrong name still loads
    // with result 0; `ValidFilename` is what tells the difference.
    player.MainScene().SetAutoCheckFileSecurity(true);
    ASSERT_EQ(player.LoadFromFile(renamed), 0);
    ASSERT_FALSE(player.MainScene().ValidFilename());
    player.SetActive(true);
    // Its scripts were never bound: none runs, and the answer is the value given.
    EXPECT_EQ(player.SetAppDataEx(1, 5), 5);
    // The list is not cleared anywhere in this test, so it covers the start script as well as the
    // one for app data.
    EXPECT_TRUE(runs.isEmpty());
}

TEST_F(PlayerPasses, ScrollingMovesEveryObjectInsideTheSceneAndTellsItsScript)
{
    Start([&](TDGScene& scene) { scene.AddObject(Object(QStringLiteral("o"), 10, 10, 4, 4)); });
    TDGScene& scene = player.MainScene();
    scene.Scripts().Set(smOnScroll, Script(QStringLiteral("scrolled")));
    scene.AttachSceneScripts();
    std::pair<double, double> told;
    steps[QStringLiteral("scrolled")] = [&](TScriptRun& run) { told = {run.Value1, run.Value2}; };
    struct Case {
        const char* name;
        int width;
        float dx;
        float offset;
        float objX;
    };
    // The view is 64 wide.
    const Case cases[] = {
        {"inside", 128, 20, -20, -10},
        {"past the end", 128, 100, -64, -54},
        {"back past the start", 128, -100, 0, 10},
        {"a scene as wide as its view", 64, 5, 0, 10},
    };
    for (const Case& c : cases) {
        // Setting the size drops the offset without moving objects: undo it first.
        scene.SetPositionX(0);
        scene.SetDibAttr(c.width, 48);
        const float before = scene.PositionX();
        // A value no case expects: where the scene cannot move, the script must still run and
        // report 0, and a script that did not run would leave the 1s.
        told = {1, 1};
        scene.Scroll(nullptr, c.dx, 0);
        EXPECT_EQ(scene.PositionX(), c.offset) << c.name;
        EXPECT_EQ(Named(QStringLiteral("o"))->XPos(), c.objX) << c.name;
        // The script is told the distance really moved, not the one asked for: -64 for a scroll by
        // 100.
        EXPECT_EQ(told, (std::pair<double, double>{c.offset - before, 0})) << c.name;
    }
}

TEST_F(PlayerPasses, OnlyFramesThatCannotTrustTheirDamageAreRedrawnWhole)
{
    Start([&](TDGScene& scene) {
        scene.AddObject(Object(QStringLiteral("o"), 10, 10, 4, 4, {{msDraw, QStringLiteral("draw")}}));
    });
    TDGScene& scene = player.MainScene();
    // Twice the width of the view, or the scroll below would have no room to move.
    scene.SetDibAttr(128, 48);
    const QRegion whole(0, 0, scene.ViewWidth(), scene.ViewHeight());
    // Each call runs a frame and waits for its picture, so two calls in a row describe two
    // successive frames.
    const auto damage = [&] {
        Frames(1);
        return player.Renderer().Wait().Damage;
    };
    // Takes the frame that follows the start and the change of size; its damage is not looked at.
    // Nothing changes after it, so the next one must be empty.
    damage();
    EXPECT_TRUE(damage().isEmpty());
    // One scroll costs one whole redraw, and the frame after it is back to no damage.
    scene.Scroll(nullptr, 8, 0);
    EXPECT_EQ(damage(), whole);
    EXPECT_TRUE(damage().isEmpty());
    // A fade in of two fills, and the frame that shows the scene again.
    scene.FadeIn(50, 0);
    EXPECT_EQ(damage(), whole);
    EXPECT_EQ(damage(), whole);
    EXPECT_EQ(damage(), whole);
    EXPECT_TRUE(damage().isEmpty());
    // The zoom is a plain field, set without a call that could report the change; the next frame
    // has to notice it by itself.
    scene.Zoom = 2;
    EXPECT_EQ(damage(), whole);
}

}  // namespace
}  // namespace kv::test
