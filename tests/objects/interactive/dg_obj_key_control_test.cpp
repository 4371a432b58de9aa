/*
 * Drives a key pad with mouse gestures and checks which keys its scene sees held. A press or a
 * slide only chooses a region; the key goes down in the pad's next ActionStep, while a release or
 * a slide onto another region lets the old key go at once. So a test has to tick between a press
 * and a check that the key is held. The first tests log the calls in a recording scene, later ones
 * read the KeyBuffer of real scenes, and the last plays a whole scene with key scripts.
 */
#include "objects/interactive/key_control/dg_obj_key_control.h"

#include "graphics/draw/dib_context.h"
#include "objects/interactive/mover_scene.h"
#include "objects/support/picture_scene.h"
#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "scene/object/mouse_gesture_info.h"
#include "scene/object/raw_macro_list.h"
#include "scene/scene/dg_scene.h"
#include "scene/scene/object_registry.h"
#include "scene/scene/scene_scripts.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kv::test {
namespace {

// A scene that writes down the keys a pad holds and lets go: "+2" for key 2
// held, "-2" for key 2 let go.
struct TKeyScene : TPictureScene {
    // Every call is logged, not merged into a state, so a repeated key down or an unmatched
    // release shows up as an extra entry.
    void SetKeyState(int key, bool down) override { Keys.push_back((down ? u'+' : u'-') + QString::number(key)); }
    QStringList Keys;
};

// A 60 × 20 pad at (100, 50): Left over x 0 .. 19, Right over 40 .. 59, a
// region of key 7 over 20 .. 29, and a Space region under the Left one
// that it covers, so that the first listed wins.
struct TPadScene {
    TPadScene()
    {
        pad->SetSize(60, 20);
        pad->SetPosition(100, 50);
        // Each text is left, top, right, bottom, then a tab and the key. Setting Region again adds
        // a region instead of replacing the last one, so the order here gives the indices 0 to 3
        // that RegionAt returns.
        for (const char* region : {"0,0,20,20\t1", "40,0,60,20\t2", "20,0,30,20\t7", "0,0,60,10\t5"})
            pad->SetPropFromText(u"Region", QString::fromUtf8(region));
        pad->ChangeVisible(true);
        pad->ChangeActive(true);
        pad->BeforePlay();
    }
    // Steps the pad alone, without the scene; this is the call in which a chosen key goes down.
    void Tick() { pad->ActionStep(context, false); }

    // Must stay declared before pad: members are initialised in declaration order, and pad's
    // initialiser adds the object to this scene.
    TKeyScene scene;
    TDGObjKeyControl* pad = scene.Add<TDGObjKeyControl>(QStringLiteral("Pad"));
    TDGDibContext context{1, 1};
};

struct KeyPad : ::testing::Test, TPadScene {};

TEST_F(KeyPad, PressingSlidingAndReleasingHoldAndLetGoTheRegionsKeys)
{
    // What the pad does, step by step; x is relative to the pad, y is 15,
    // below the Space region.
    enum TStep { Down, Move, Up, Tick, Hide };
    // In the sliding case, x 5 lies in the region of key 1 and the tick gives "+1". The move to 45
    // gives "-1" before any further tick, the next tick gives "+2", and the release gives "-2".
    const struct {
        const char* Name;
        std::vector<std::pair<TStep, int>> Steps;
        QStringList Keys;
    } cases[] = {
        {"a key is held from the next tick and let go on release",
         {{Down, 5}, {Tick, 0}, {Tick, 0}, {Up, 5}, {Tick, 0}},
         {"+1", "-1"}},
        {"released before the tick: held and let go at once", {{Down, 5}, {Up, 5}, {Tick, 0}}, {"-1"}},
        {"sliding lets the old key go at once and holds the new one at the tick",
         {{Down, 5}, {Tick, 0}, {Move, 45}, {Tick, 0}, {Up, 45}},
         {"+1", "-1", "+2", "-2"}},
        {"between regions nothing is held; sliding onto one holds its key",
         {{Down, 35}, {Tick, 0}, {Move, 50}, {Tick, 0}, {Up, 50}},
         {"+2", "-2"}},
        {"leaving every region keeps the key", {{Down, 50}, {Tick, 0}, {Move, 35}, {Tick, 0}}, {"+2"}},
        {"a region of key 7 takes the press but sends nothing", {{Down, 25}, {Tick, 0}, {Up, 25}}, {}},
        {"sliding onto key 7 lets the old key go", {{Down, 5}, {Tick, 0}, {Move, 25}, {Tick, 0}}, {"+1", "-1"}},
        {"hiding the pad lets the key go", {{Down, 45}, {Tick, 0}, {Hide, 0}, {Tick, 0}}, {"+2", "-2"}},
        {"moves without a press hold nothing", {{Move, 5}, {Tick, 0}, {Move, 45}, {Tick, 0}}, {}},
    };
    for (const auto& c : cases) {
        // A new pad and scene for each case, because some cases end with a key still held and
        // would leak it into the next log.
        TPadScene f;
        TMouseGestureInfo gesture;
        for (const auto& [step, x] : c.Steps) {
            // Mouse calls take scene coordinates: with the pad at (100, 50), x 45 becomes 145 and
            // y 15 becomes 65.
            const float sx = 100.0f + float(x), sy = 65;
            switch (step) {
            // Even the press at x 35, between the regions, must be taken, since the slide that
            // follows depends on it.
            case Down: EXPECT_TRUE(f.pad->MouseDown(sx, sy)) << c.Name; break;
            case Move: f.pad->MouseMove(sx, sy); break;
            case Up: f.pad->MouseUp(sx, sy, gesture); break;
            case Tick: f.Tick(); break;
            case Hide: f.pad->ChangeVisible(false); break;
            }
        }
        // Comparing the whole list checks the order too, and that a second tick with the key still
        // held sends no second "+1".
        EXPECT_EQ(f.scene.Keys, c.Keys) << c.Name;
    }
}

TEST_F(KeyPad, TheFirstListedRegionWinsAndEdgesBelongToTheNextRegion)
{
    // X and Y are scene coordinates and Region is the index in listing order, or -1 for none.
    // Right edges are exclusive: 140 is 40 in the pad and starts region 1, while 160 is 60 and
    // lies outside it.
    const struct {
        float X, Y;
        int Region;
    } cases[] = {
        {105, 52, 0},     // Left and Space both hold it: Left is listed first
        {125, 52, 2},     // key 7 before Space
        {135, 52, 3},     // only Space
        {135, 65, -1},    // below Space, between regions
        {119.4f, 60, 0},  // rounded to 19, still Left
        {119.5f, 60, 2},  // halves to even: 20 is key 7's
        {140, 60, 1},     // left edge inside
        {160, 60, -1},    // right edge outside
        {99, 55, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pad->RegionAt(c.X, c.Y), c.Region) << c.X << ", " << c.Y;
    // The whole rectangle takes the mouse though no picture shows there.
    EXPECT_TRUE(pad->PtInObject(159, 69));
    // The pad covers x 100 to 159 and y 50 to 69, so the point above is its last pixel and this
    // one is just past the right edge.
    EXPECT_FALSE(pad->PtInObject(160, 60));
    // RegionAt gives -1 for this point, yet the press is taken: the rectangle decides, not the
    // regions.
    EXPECT_TRUE(pad->MouseDown(135, 65));
    // Hidden or inactive, a pad takes no press.
    pad->ChangeActive(false);
    // The point lies in the Left region, so the refusal comes from the inactive state and not from
    // the position.
    EXPECT_FALSE(pad->MouseDown(105, 55));
}

TEST(KeyControlObject, RegionLinesReadTolerantlyAndWriteBack)
{
    TDGObjKeyControl pad;
    EXPECT_EQ(pad.Style(), 61);
    EXPECT_FALSE(pad.IgnoreClick());
    for (const char* line : {"1,2,3,4\t3", "5,6\t2", "7,8,9,10", "1,2,3,4\tup", ""})
        pad.SetPropFromText(u"Region", QString::fromUtf8(line));
    // Missing numbers read as 0, as does a key that is missing or not a number. The empty line
    // adds no region, so five lines give four.
    const std::vector<TKeyRegionInfo> expected = {
        {{1, 2, 3, 4}, 3}, {{5, 6, 0, 0}, 2}, {{7, 8, 9, 10}, 0}, {{1, 2, 3, 4}, 0}};
    EXPECT_EQ(pad.Regions(), expected);
    // Writing fills in what was missing, so a short line does not come back as it was read:
    // "5,6\t2" returns as "5,6,0,0\t2".
    EXPECT_EQ(PropLinesOf(pad).filter(QStringLiteral("Region:")),
              QStringList({"Region:1,2,3,4\t3", "Region:5,6,0,0\t2", "Region:7,8,9,10\t0", "Region:1,2,3,4\t0"}));
    TDGObjKeyControl clone(BlankObject);
    clone.CopyFrom(pad);
    EXPECT_EQ(clone.Regions(), expected);
    EXPECT_EQ(clone.CurrentKey(), 0);
}

TEST(KeyControlObject, APadInASubSceneHoldsTheMainScenesKeys)
{
    TManualClock clock;
    TAudioMixer mixer(clock);
    TRawMacroEngine engine;
    TObjectRegistry registry;
    TDGScene main(mixer, engine, registry, TCanvasQuality::HighQuality);
    TDGScene sub(mixer, engine, registry, TCanvasQuality::HighQuality);
    // Both runs set MainScene, so only ThisIsSubScene can decide which scene's buffer gets the
    // key.
    for (const bool subScene : {false, true}) {
        sub.ThisIsSubScene = subScene;
        sub.MainScene = &main;
        // The scenes outlive the loop's runs, so the buffers are cleared to keep one run's key out
        // of the next.
        main.KeyBuffer.fill(false);
        sub.KeyBuffer.fill(false);
        TDGObjKeyControl pad;
        // The pad is a local that learns its scene without being handed over to it, and it is
        // destroyed at the end of each run, before the scenes.
        pad.ChangeParent(&sub);
        pad.SetSize(20, 20);
        pad.SetPropFromText(u"Region", u"0,0,20,20\t4");
        pad.ChangeVisible(true);
        pad.ChangeActive(true);
        TDGDibContext context(1, 1);
        ASSERT_TRUE(pad.MouseDown(5, 5));
        pad.ActionStep(context, false);
        EXPECT_EQ(main.KeyBuffer[4], subScene) << subScene;
        EXPECT_EQ(sub.KeyBuffer[4], !subScene) << subScene;
        TMouseGestureInfo gesture;
        pad.MouseUp(5, 5, gesture);
        EXPECT_FALSE(main.KeyBuffer[4]);
        EXPECT_FALSE(sub.KeyBuffer[4]);
    }
}

// The held key lives in the main scene's buffer, which outlives the pad. If the pad did not clear
// it on its way out, no later mouse up could.
TEST(KeyControlObject, APadThatGoesWhileAKeyIsHeldLetsItGo)
{
    TManualClock clock;
    TAudioMixer mixer(clock);
    TRawMacroEngine engine;
    TObjectRegistry registry;
    TDGScene main(mixer, engine, registry, TCanvasQuality::HighQuality);
    const struct {
        const char* Name;
        // The pointer is passed by reference so that a case can either destroy the pad or give it
        // away.
        std::function<void(TDGScene& sub, std::unique_ptr<TDGObjKeyControl>& pad)> Go;
    } cases[] = {
        {"the pad is freed", [](TDGScene&, std::unique_ptr<TDGObjKeyControl>& pad) { pad.reset(); }},
        {"its sub scene is emptied",
         [](TDGScene& sub, std::unique_ptr<TDGObjKeyControl>& pad) {
             sub.AddObject(std::move(pad));
             // The scene owns the pad since the move above, so emptying the scene is what ends it.
             sub.Empty();
         }},
    };
    for (const auto& c : cases) {
        // Declared after main and before pad, so the pad goes first and main, whose buffer is
        // written as the pad goes, goes last.
        TDGScene sub(mixer, engine, registry, TCanvasQuality::HighQuality);
        sub.ThisIsSubScene = true;
        sub.MainScene = &main;
        main.KeyBuffer.fill(false);
        auto pad = std::make_unique<TDGObjKeyControl>();
        pad->ChangeParent(&sub);
        pad->SetSize(20, 20);
        pad->SetPropFromText(u"Region", u"0,0,20,20\t4");
        pad->ChangeVisible(true);
        pad->ChangeActive(true);
        TDGDibContext context(1, 1);
        ASSERT_TRUE(pad->MouseDown(5, 5)) << c.Name;
        pad->ActionStep(context, false);
        // Without this check the final one would also pass if the key had never gone down.
        ASSERT_TRUE(main.KeyBuffer[4]) << c.Name;
        c.Go(sub, pad);
        EXPECT_FALSE(main.KeyBuffer[4]) << c.Name;
    }
}

using KeyControlPlay = TMoverScene;

TEST_F(KeyControlPlay, APressOnThePadRunsTheScenesKeyScriptsAndThePadShowsItsPicture)
{
    const int picture = Solid(40, 20, 0xFF20A040);
    Load([&](TDGScene& scene) {
        TDGObjKeyControl& pad = Place<TDGObjKeyControl>(scene, QStringLiteral("Pad"), picture);
        pad.SetPosition(10, 10);
        pad.SetPropFromText(u"Region", u"0,0,20,20\t1");
        pad.SetPropFromText(u"Region", u"20,0,40,20\t2");
        scene.Scripts().Set(TSceneScripts::KeyDown(1), Script(QStringLiteral("RaiseEvent Pad 1, 1")));
        scene.Scripts().Set(TSceneScripts::KeyUp(1), Script(QStringLiteral("RaiseEvent Pad 1, 0")));
        // Key 2 needs no key up script, as the test ends with it still held.
        scene.Scripts().Set(TSceneScripts::KeyDown(2), Script(QStringLiteral("RaiseEvent Pad 2, 1")));
    });
    auto* pad = Obj<TDGObjKeyControl>(QStringLiteral("Pad"));
    ASSERT_TRUE(pad);
    Play();
    Frames(1);
    ExpectShownAsDrawn();
    EXPECT_EQ(Shown().pixel(15, 15), 0xFF20A040u);
    // The pad holds the key in its tick; the scene's key pass, which comes
    // before the objects' ticks, sees it at the tick after.
    Scene().MouseDown(15, 15);
    // The press sets CurrentKey itself, before any frame has run; KeyStates follows only after the
    // two frames below.
    EXPECT_EQ(pad->CurrentKey(), 1);
    Frames(2);
    EXPECT_TRUE(Scene().KeyStates[1]);
    // 35 is 25 inside the pad at x 10, which falls in the second region, 20 to 39.
    Scene().MouseMove(35, 15);
    Frames(2);
    EXPECT_FALSE(Scene().KeyStates[1]);
    EXPECT_TRUE(Scene().KeyStates[2]);
    EXPECT_TRUE(Reports.contains(QStringLiteral("Pad 1 1")));
    EXPECT_TRUE(Reports.contains(QStringLiteral("Pad 1 0")));
    EXPECT_TRUE(Reports.contains(QStringLiteral("Pad 2 1")));
    // indexOf gives -1 for a missing report, which would pass as "earlier", so the contains checks
    // above have to come first.
    EXPECT_LT(Reports.indexOf(QStringLiteral("Pad 1 0")), Reports.indexOf(QStringLiteral("Pad 2 1")));
}

}  // namespace
}  // namespace kv::test
