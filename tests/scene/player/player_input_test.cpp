/*
 * Sends presses, touches, moves and keys to a player and checks which scene and which object get
 * them. Each test loads a main scene and a sub scene through `Start`, and most then add rectangle
 * objects with `Add` and run a frame before the input goes in. Presses and releases are read back
 * from `runs`, where a script that runs leaves its text, such as "down main"; typed keys are read
 * from the objects themselves. The order in `runs` matters too, since it shows which scene was
 * asked first.
 */
#include "scene/object/shown_object.h"
#include "scene/player/player_fixture.h"
#include "scene/touch/touch_item.h"

namespace kv::test {
namespace {

// A test object that takes the pointer over its whole rectangle, may want
// typed keys, and notes the keys it is given.
class THitObject : public TRecordingObject {
public:
    bool PtInObject(float x, float y) override
    {
        // The left and top edges belong to the object, the right and bottom ones do not: at 20 and
        // 4 wide it takes x from 20 up to, but not including, 24. The point is in scene units,
        // with scale and zoom already undone by the player.
        return x >= Fx && x < Fx + float(FWidth) && y >= Fy && y < Fy + float(FHeight);
    }
    bool NeedsKeys() const override { return WantsKeys; }
    // Notes the key whatever `WantsKeys` says, so an object that leaves it false can still show
    // that a key was passed to it.
    void KeyDown(uint16_t key, int32_t) override { Keys.push_back(key); }

    bool WantsKeys = false;
    std::vector<uint16_t> Keys;
};

struct PlayerInput : TPlayerFixture {
    // Main scene 64 × 48 with `mainObjects`; the sub scene loaded by a task
    // with `subObjects`, above or below.
    void Start(bool subBelow)
    {
        const QString file = WriteScene(QStringLiteral("a.gmf"), [](TDGScene&) {});
        ASSERT_EQ(player.LoadFromFile(file), 0);
        // This one flag settles both the drawing order and whether the sub scene is modal: below
        // the main scene it is not.
        player.MainScene().SubSceneBelow = subBelow;
        player.SetActive(true);
        const QString sub = WriteScene(QStringLiteral("s.gmf"), [](TDGScene&) {});
        player.DoSceneTask(&player.MainScene(), stLoadSubScene, 0, 0, sub);
        // The frame carries out the load asked for by the task. Tests add objects and scripts to
        // the sub scene right after `Start`, so it has to be loaded by then.
        Frames(1);
    }

    THitObject* Add(TDGScene& scene, const QString& name, QRect r)
    {
        auto obj = std::make_unique<THitObject>();
        SetUpShownObject(*obj, TestKind, name, r);
        obj->ChangeIgnoreClick(false);
        obj->SetMacro(msMouseDown, Script(QStringLiteral("down ") + name));
        obj->SetMacro(msMouseUp, Script(QStringLiteral("up ") + name));
        // The scene takes ownership in the next step, so the pointer is fetched before the move.
        // It is valid only as long as the scene keeps the object.
        THitObject* raw = obj.get();
        scene.AddObject(std::move(obj));
        return raw;
    }

    void SceneScript(TDGScene& scene, uint8_t id, const QString& text)
    {
        scene.Scripts().Set(id, Script(text));
        scene.AttachSceneScripts();
    }

    QStringList Click(QPointF pt)
    {
        // Drops what setup and earlier frames logged, so the list returned holds this press and
        // release alone.
        runs.clear();
        TMouseGestureInfo gesture;
        player.GestureDown(pt);
        player.GestureUp(pt, gesture);
        return runs;
    }
};

TEST_F(PlayerInput, TheSceneOnTopTakesPressesFirstAndTheReleaseFollowsItsPress)
{
    struct Case {
        const char* name;
        bool subBelow;
        QPointF at;
        QStringList runs;
    };
    // (40, 40) lies in the second main object, x 30 to 50 and y 30 to 45, and right of the sub
    // object, which ends at x 20. The sub scene above is asked first, has no object there and runs
    // its own press script before the main object gets the press. At (5, 40) both main objects
    // miss, so the main scene, on top, runs its press script before the sub object is reached.
    const Case cases[] = {
        // A modal sub scene's release goes to the main scene as well, which
        // had no press of its own and runs its release script.
        {"above, on both", false, {10, 10}, {"down sub", "up sub", "main release"}},
        {"above, on the main object only", false, {40, 40}, {"sub press", "down main", "up main"}},
        {"below, on both", true, {10, 10}, {"down main", "up main"}},
        // The sub scene below is not modal, but its object that took the
        // press is released.
        {"below, on the sub object only", true, {5, 40}, {"main press", "down sub", "up sub", "main release"}},
    };
    for (const Case& c : cases) {
        // One player serves all the cases, so play stops and the sub scene of the case before is
        // removed before `Start` loads both again.
        player.SetActive(false);
        player.DoSceneTask(&player.MainScene(), stClearSubScene, 0, 0, {});
        Start(c.subBelow);
        Add(player.MainScene(), QStringLiteral("main"), QRect(0, 0, 60, 20));
        Add(player.MainScene(), QStringLiteral("main"), QRect(30, 30, 20, 15));
        Add(player.SubScene(), QStringLiteral("sub"), QRect(0, 0, 20, 48));
        SceneScript(player.MainScene(), smOnMouseDown, QStringLiteral("main press"));
        SceneScript(player.MainScene(), smOnMouseUp, QStringLiteral("main release"));
        // The sub scene gets no release script, so its part in a release shows only as "up sub".
        SceneScript(player.SubScene(), smOnMouseDown, QStringLiteral("sub press"));
        Frames(1);
        EXPECT_EQ(player.ModalSub(), !c.subBelow) << c.name;
        EXPECT_EQ(Click(c.at), c.runs) << c.name;
    }
}

TEST_F(PlayerInput, PointsAreDividedByTheScaleAndMappedThroughTheZoomAsTheScenesAreDrawn)
{
    struct Case {
        const char* name;
        QSize control;
        float zoom;
        TPointF centre;
        QPointF at;
        // With the sub scene above, the main scene is drawn through the
        // zoom; with it below, both are drawn without.
        bool hitsAbove, hitsBelow;
    };
    // The target covers 20 to 24 both ways. A 128 × 96 control has scale 2, so 42 becomes 21 and
    // hits, while 21 becomes 10.5 and misses. Zoom 2 around (32, 24) maps (10, 18) to 32 + (10 -
    // 32) / 2 = 21 and 24 + (18 - 24) / 2 = 21, a hit; without the zoom the same point misses.
    const Case cases[] = {
        {"plain", {64, 48}, 1, {}, {21, 21}, true, true},
        {"control twice the scene", {128, 96}, 1, {}, {42, 42}, true, true},
        {"control twice the scene, scene point", {128, 96}, 1, {}, {21, 21}, false, false},
        {"zoom 2 at the corner", {64, 48}, 2, {0, 0}, {42, 42}, true, false},
        {"zoom 2 at the centre", {64, 48}, 2, {32, 24}, {10, 18}, true, false},
        {"zoom 2, the unzoomed point", {64, 48}, 2, {0, 0}, {21, 21}, false, true},
    };
    for (const bool subBelow : {false, true}) {
        player.SetActive(false);
        player.DoSceneTask(&player.MainScene(), stClearSubScene, 0, 0, {});
        Start(subBelow);
        // The sub scene stays empty, so even when it is above, a press passes through it to this
        // target.
        Add(player.MainScene(), QStringLiteral("target"), QRect(20, 20, 4, 4));
        Frames(1);
        for (const Case& c : cases) {
            player.ControlResize(c.control, QRect(QPoint(), c.control));
            // Set for each case, the unzoomed ones too, because the scene keeps the values of the
            // case before.
            player.MainScene().Zoom = c.zoom;
            player.MainScene().ZoomCenter = c.centre;
            Frames(1);  // the draw pass places the zoomed picture
            EXPECT_EQ(Click(c.at).contains(QStringLiteral("down target")), subBelow ? c.hitsBelow : c.hitsAbove)
                << c.name << (subBelow ? ", sub scene below" : ", sub scene above");
        }
    }
}

// A control laid out to a width or height of 0 has no pointer positions:
// dividing by a scale of 0 would make them infinite.
TEST_F(PlayerInput, AControlWithNoAreaKeepsTheLastScaleAndTakesNoPointer)
{
    Start(false);
    Add(player.MainScene(), QStringLiteral("target"), QRect(20, 20, 4, 4));
    Frames(1);
    player.ControlResize({128, 96}, QRect(0, 0, 128, 96));
    const QSize empty[] = {{0, 96}, {128, 0}, {0, 0}};
    for (const QSize size : empty) {
        // With the kept scale of 2, the point (42, 42) used below would be (21, 21), inside the
        // target. The refusals therefore come from the missing area and not from a point that
        // misses. One side of 0 is enough.
        player.ControlResize(size, QRect(QPoint(), size));
        EXPECT_EQ(player.SceneScale(), (TPointF{2, 2})) << size.width() << " x " << size.height();
        TDGTouchItem finger(true);
        TMouseGestureInfo gesture;
        EXPECT_FALSE(player.GestureMove(QPointF(42, 42)));
        EXPECT_FALSE(player.TouchDown(finger, QPointF(42, 42)));
        player.TouchUp(finger, QPointF(42, 42), gesture);
        EXPECT_TRUE(Click(QPointF(42, 42)).isEmpty()) << size.width() << " x " << size.height();
    }
    player.ControlResize({128, 96}, QRect(0, 0, 128, 96));
    EXPECT_TRUE(Click(QPointF(42, 42)).contains(QStringLiteral("down target")));
}

TEST_F(PlayerInput, AHeldKeyRepeatsEveryFrameAndItsReleaseRunsOnce)
{
    Start(false);
    SceneScript(player.MainScene(), TSceneScripts::KeyDown(2), QStringLiteral("right down"));
    SceneScript(player.MainScene(), TSceneScripts::KeyUp(2), QStringLiteral("right up"));
    SceneScript(player.SubScene(), TSceneScripts::KeyDown(2), QStringLiteral("sub right down"));
    runs.clear();
    // Set once: the repeats come from the frames that find the key still down, not from further
    // calls.
    player.SetKeyState(2, true);
    // One second of the clock.
    Frames(33);
    EXPECT_EQ(runs.count(QStringLiteral("right down")), 33);
    player.SetKeyState(2, false);
    Frames(2);
    EXPECT_EQ(runs.count(QStringLiteral("right up")), 1);
    EXPECT_EQ(runs.count(QStringLiteral("right down")), 33);
    // The sub scene is above and has a script for the same key, yet a held key goes to the main
    // scene.
    EXPECT_EQ(runs.count(QStringLiteral("sub right down")), 0);
    // Out of range ids change nothing.
    player.SetKeyState(0, true);
    player.SetKeyState(11, true);
    runs.clear();
    Frames(1);
    EXPECT_TRUE(runs.isEmpty());
}

TEST_F(PlayerInput, EnterAndEscapeLeaveAModalTypingFocusForTheMainScene)
{
    Start(false);
    THitObject* typing = Add(player.SubScene(), QStringLiteral("typing"), QRect(0, 0, 10, 10));
    THitObject* mainFocus = Add(player.MainScene(), QStringLiteral("main"), QRect(0, 0, 10, 10));
    Frames(1);
    // Both scenes hold a focused object at the same time. Only the one in the sub scene asks for
    // typed keys.
    typing->WantsKeys = true;
    player.SubScene().SetFocus(typing);
    player.MainScene().SetFocus(mainFocus);
    struct Case {
        uint16_t key;
        bool reachesMain;
    };
    const Case cases[] = {{'A', false}, {13, true}, {27, true}, {37, false}};
    for (const Case& c : cases) {
        // Emptied for each case, or a key passed on earlier would count again. The keys of
        // `typing` pile up instead, which is why its last one is compared.
        mainFocus->Keys.clear();
        player.KeyDown(c.key, 0);
        EXPECT_EQ(typing->Keys.back(), c.key);
        EXPECT_EQ(!mainFocus->Keys.empty(), c.reachesMain) << c.key;
    }
}

TEST_F(PlayerInput, ATouchOnAnObjectFreedSinceGetsNothing)
{
    Start(false);
    THitObject* obj = Add(player.MainScene(), QStringLiteral("gone"), QRect(30, 0, 10, 10));
    Frames(1);
    TDGTouchItem finger(true);
    ASSERT_TRUE(player.TouchDown(finger, QPointF(32, 2)));
    EXPECT_EQ(finger.Control.Get(), obj);
    // Only marks the object; the frame after it frees it. From then on `obj` dangles and must not
    // be used, while the finger's own reference can tell that its object is gone.
    player.MainScene().DeleteThis(obj);
    Frames(1);
    // The press has logged "down gone" by now; what follows is about the release alone.
    runs.clear();
    TMouseGestureInfo gesture;
    EXPECT_FALSE(player.TouchMove(finger, QPointF(33, 3)));
    player.TouchUp(finger, QPointF(33, 3), gesture);
    EXPECT_FALSE(runs.contains(QStringLiteral("up gone")));
}

// A mouse's release is followed by the scene letting go of the pointer; a
// finger's is not, so the object dragged by the finger lets go itself.
TEST_F(PlayerInput, AFingerLiftedFromADraggedObjectLetsThePointerGo)
{
    Start(false);
    THitObject* dragged = Add(player.MainScene(), QStringLiteral("dragged"), QRect(0, 0, 10, 10));
    Add(player.MainScene(), QStringLiteral("other"), QRect(40, 30, 10, 10));
    dragged->SetFloatWhenClick(true);
    Frames(1);
    TDGTouchItem finger(true);
    TMouseGestureInfo gesture;
    ASSERT_TRUE(player.TouchDown(finger, QPointF(5, 5)));
    EXPECT_EQ(player.MainScene().CaptureMouseObj(), dragged);
    // The finger moves 10 to the right of where it pressed, and the object goes from x 0 to 10
    // with it.
    player.TouchMove(finger, QPointF(15, 5));
    EXPECT_EQ(dragged->XPos(), 10);
    player.TouchUp(finger, QPointF(15, 5), gesture);
    EXPECT_EQ(player.MainScene().CaptureMouseObj(), nullptr);
    // The dragged object now covers x 10 to 20, far from this click, so it could get in the way
    // only by still holding the pointer.
    EXPECT_EQ(Click(QPointF(45, 35)), (QStringList{QStringLiteral("down other"), QStringLiteral("up other")}));
}

TEST_F(PlayerInput, TheCursorShapeFollowsTheHotObject)
{
    Start(false);
    THitObject* hot = Add(player.MainScene(), QStringLiteral("hot"), QRect(0, 0, 10, 10));
    Frames(1);
    hot->ChangeSensitive(true);
    hot->SetHotCursor(1);
    player.SetUseDibCursor(true);
    player.GestureMove(QPointF(5, 5));
    EXPECT_EQ(player.DibCursorID(), 1);
    EXPECT_EQ(player.ControlCursor(), Qt::BlankCursor);
    player.GestureMove(QPointF(40, 40));
    EXPECT_EQ(player.DibCursorID(), 0);
    // The hand cursor is checked after another move onto the object, as the last one had left it.
    player.SetUseDibCursor(false);
    player.GestureMove(QPointF(5, 5));
    EXPECT_EQ(player.ControlCursor(), Qt::PointingHandCursor);
}

}  // namespace
}  // namespace kv::test
