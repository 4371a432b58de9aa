/*
 * Sends mouse moves, presses, releases, wheel turns and double clicks to one object and checks its
 * answers, its position and the scripts it runs. Points are given in scene coordinates, while
 * scripts receive them relative to the object. A press makes the object hold the left button,
 * moves then drag it if it may float, and a release ends the hold and runs the click or the drop.
 * The fake scene keeps what is shared between these steps: mouse capture, hot container, drops
 * told to the host, caret and script runs.
 */
#include "scene/object/dg_obj_base.h"

#include "scene/object/fake_scene.h"
#include "scene/object/macro_list.h"
#include "scene/object/mouse_gesture_info.h"
#include "scene/object/property_names.h"
#include "scene/object/recording_object.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::TFakeScene;
using test::TRecordingObject;

// A 40 × 30 object at (100, 50), solid all over, that takes the mouse.
TRecordingObject* Target(TFakeScene& scene, const QString& name = QStringLiteral("Ball"))
{
    auto* o = scene.Add<TRecordingObject>(name);
    // This kind answers over its whole rectangle without needing a picture, so no test here
    // depends on pixels.
    o->SetStyle(255);
    o->SetSize(40, 30);
    o->SetPosition(100, 50);
    // Moves and presses reach only an object that does not ignore clicks.
    o->ChangeIgnoreClick(false);
    return o;
}

std::vector<uint8_t> Styles(const TFakeScene& scene)
{
    // The order of the runs is kept, so one comparison checks both which scripts ran and in what
    // sequence.
    std::vector<uint8_t> styles;
    for (const TRawMacroRun& run : scene.Runs)
        styles.push_back(run.Style);
    return styles;
}

void ScriptAll(TFakeScene& scene, TDGObjBase& o)
{
    // A style without a script leaves no run behind, so the mouse styles the tests look for get
    // one here.
    for (const uint8_t style :
         {msClick, msMouseDown, msMouseUp, msMouseOver, msMouseLeave, msMouseWheel, msDblClk})
        scene.SetScript(o, style, QStringLiteral("Beep"));
}

TEST(ObjInput, OnlyAPressAndReleaseInsideIsAClick)
{
    struct Case {
        const char* name;
        QPointF down, up;
        bool pressed, clicked;
        std::vector<uint8_t> runs;
        QPointF upAt;  // what OnMouseUp is given
    };
    // The object stands at (100, 50), so a release at (111, 61) arrives as (11, 11) and one at
    // (300, 20) as (200, -30). On a click msClick comes before msMouseUp, which makes the release
    // the last run in both cases.
    const Case cases[] = {
        {"inside and inside", {110, 60}, {111, 61}, true, true, {msMouseDown, msClick, msMouseUp}, {11, 11}},
        {"inside, then outside: relative also outside",
         {110, 60},
         {300, 20},
         true,
         false,
         {msMouseDown, msMouseUp},
         {200, -30}},
        {"outside, then inside", {10, 10}, {110, 60}, false, false, {}, {}},
    };
    for (const Case& c : cases) {
        TFakeScene scene;
        TRecordingObject* o = Target(scene);
        ScriptAll(scene, *o);
        TMouseGestureInfo gesture;
        EXPECT_EQ(o->MouseDown(float(c.down.x()), float(c.down.y())), c.pressed) << c.name;
        EXPECT_EQ(o->LeftDown(), c.pressed) << c.name;
        // The result says whether it was a click, not whether the release was noticed: the second
        // case returns false and still runs msMouseUp.
        EXPECT_EQ(o->MouseUp(float(c.up.x()), float(c.up.y()), gesture), c.clicked) << c.name;
        EXPECT_FALSE(o->LeftDown()) << c.name;
        EXPECT_EQ(Styles(scene), c.runs) << c.name;
        // The case pressed outside has no runs, so there is no first or last one to look at.
        if (!c.runs.empty()) {
            EXPECT_EQ(scene.Runs[0].Value1, c.down.x() - 100) << c.name;
            EXPECT_EQ(scene.Runs.back().Value1, c.upAt.x()) << c.name;
            EXPECT_EQ(scene.Runs.back().Value2, c.upAt.y()) << c.name;
        }
    }
}

TEST(ObjInput, AnObjectThatIgnoresClicksTakesOnlyTheWheelAndDoubleClicks)
{
    TFakeScene scene;
    TRecordingObject* o = Target(scene);
    TRecordingObject* box = Target(scene, QStringLiteral("Box"));
    ScriptAll(scene, *o);
    o->ChangeIgnoreClick(true);
    // Set beforehand, since a move that went on to look for containers would replace or clear it.
    scene.SetHotContainer(box);
    TMouseGestureInfo gesture;
    EXPECT_FALSE(o->MouseMove(110, 60));
    EXPECT_FALSE(o->MouseIn());
    EXPECT_FALSE(o->MouseDown(110, 60));
    EXPECT_FALSE(o->MouseUp(110, 60, gesture));
    EXPECT_EQ(scene.HotContainer(), box) << "the hot container is not touched";
    EXPECT_TRUE(scene.Runs.empty());
    EXPECT_TRUE(o->MouseWheel(120, 110, 60));
    EXPECT_TRUE(o->DoubleClick(110, 60));
    EXPECT_EQ(Styles(scene), (std::vector<uint8_t>{msMouseWheel, msDblClk}));
}

TEST(ObjInput, WheelAndDoubleClickNeedTheirScriptAndTheRectangle)
{
    TFakeScene scene;
    TRecordingObject* o = Target(scene);
    EXPECT_FALSE(o->MouseWheel(120, 110, 60)) << "no script";
    ScriptAll(scene, *o);
    // The left and top edges belong to the object, the right and bottom ones do not: x runs from
    // 100 up to but not including 140, y from 50 up to 80.
    const std::pair<QPointF, bool> points[] = {
        {{100, 50}, true}, {{139.5, 79.5}, true}, {{140, 60}, false}, {{110, 80}, false}, {{99.9, 60}, false},
    };
    for (const auto& [p, in] : points) {
        EXPECT_EQ(o->MouseWheel(1, float(p.x()), float(p.y())), in) << p.x() << "," << p.y();
        EXPECT_EQ(o->DoubleClick(float(p.x()), float(p.y())), in) << p.x() << "," << p.y();
    }
}

TEST(ObjInput, TheMouseGoingInAndOutRunsOverAndLeaveOnce)
{
    TFakeScene scene;
    TRecordingObject* o = Target(scene);
    ScriptAll(scene, *o);
    EXPECT_TRUE(o->MouseMove(110, 60));
    EXPECT_TRUE(o->MouseMove(120, 70));
    EXPECT_FALSE(o->MouseMove(10, 10));
    // The mouse has already left, so hiding the object and moving over it must add neither a
    // second over nor a second leave.
    o->ChangeVisible(false);
    EXPECT_FALSE(o->MouseMove(110, 60)) << "a hidden object";
    EXPECT_EQ(Styles(scene), (std::vector<uint8_t>{msMouseOver, msMouseLeave}));
}

TEST(ObjInput, DraggingMovesTheObjectAndFindsTheContainerBelow)
{
    TFakeScene scene;
    TRecordingObject* o = Target(scene);
    TRecordingObject* box = Target(scene, QStringLiteral("Box"));
    o->SetFloatWhenClick(true);
    // This is what the fake scene reports as lying under the dragged object.
    scene.Below = box;
    ASSERT_TRUE(o->MouseDown(110, 60));
    EXPECT_EQ(scene.CaptureMouseObj(), o);
    // The press took hold at (10, 10) inside the object, and that offset is taken off again: 210 -
    // 10 = 200 and 160 - 10 = 150.
    EXPECT_TRUE(o->MouseMove(210, 160));
    EXPECT_EQ(o->XPos(), 200) << "where it was grabbed stays under the mouse";
    EXPECT_EQ(o->YPos(), 150);
    EXPECT_EQ(scene.HotContainer(), box);
    TMouseGestureInfo gesture;
    o->MouseUp(210, 160, gesture);
    EXPECT_EQ(scene.HotContainer(), nullptr);
    EXPECT_EQ(scene.Dropped.size(), 1u) << "the host hears of the drop";
}

TEST(ObjInput, FloatingStartsADragGrabbedAtTheMiddle)
{
    TFakeScene scene;
    TRecordingObject* o = Target(scene);
    // Odd sizes show that the middle is rounded down: half of 41 by 31 is (20, 15), so the mouse
    // at 300 puts the object at (280, 285).
    o->SetSize(41, 31);
    o->Float();
    EXPECT_FALSE(o->LeftDown()) << "only an object that floats";
    o->SetFloatWhenClick(true);
    o->Float();
    EXPECT_TRUE(o->LeftDown());
    EXPECT_EQ(scene.CaptureMouseObj(), o);
    o->MouseMove(300, 300);
    EXPECT_EQ(o->XPos(), 280);
    EXPECT_EQ(o->YPos(), 285);
}

TEST(ObjInput, TheDragRegionHoldsTheObject)
{
    struct Case {
        float x, y, wantX, wantY;
    };
    // The whole object has to stay inside, not just its corner. With 50 by 50 in a region from
    // (100, 100) to (300, 200), the left side may run from 100 to 250 and the top from 100 to 150,
    // so (251, 99) becomes (250, 100).
    const Case cases[] = {
        {0, 0, 100, 100}, {400, 400, 250, 150}, {120, 110, 120, 110}, {250, 150, 250, 150}, {251, 99, 250, 100},
    };
    TFakeScene scene;
    TRecordingObject* o = Target(scene);
    o->SetSize(50, 50);
    o->SetDragRegion({100, 100, 300, 200});
    for (const Case& c : cases) {
        o->DragTo(c.x, c.y);
        EXPECT_EQ(o->XPos(), c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(o->YPos(), c.wantY) << c.x << "," << c.y;
    }
    // Left lies beyond right here, which makes the region empty.
    o->SetDragRegion({300, 100, 100, 200});
    o->DragTo(5, 6);
    EXPECT_EQ(o->XPos(), 5) << "an empty region holds nothing";
}

TEST(ObjInput, DroppingOnWhatLiesBelow)
{
    struct Case {
        const char* name;
        bool container, containerAuto, objectAuto;
        QString partner;
        TPointF where;
    };
    // Centring puts the 40 by 30 object at 300 + (50 - 40) / 2 = 305 and 200 + (40 - 30) / 2 =
    // 205. The way home is taken only when nothing lies below, so the last case stays put although
    // the object is automatic.
    const Case cases[] = {
        {"nothing below, automatic: home", false, false, true, {}, {7, 8}},
        {"nothing below: stays", false, false, false, {}, {200, 150}},
        {"an automatic container takes it, centred", true, true, false, QStringLiteral("Box"), {305, 205}},
        {"a container that is not automatic changes nothing",
         true,
         false,
         true,
         QStringLiteral("Old"),
         {200, 150}},
    };
    for (const Case& c : cases) {
        TFakeScene scene;
        TRecordingObject* o = Target(scene);
        TRecordingObject* box = Target(scene, QStringLiteral("Box"));
        box->SetSize(50, 40);
        box->SetPosition(300, 200);
        box->SetValue(pnAutoDragDrop, c.containerAuto, {}, nullptr);
        o->SetValue(pnAutoDragDrop, c.objectAuto, {}, nullptr);
        // An old partner is set first, so that a drop on nothing can be seen to clear the name.
        o->SetValue(pnContainerName, 0, QStringLiteral("Old"), nullptr);
        o->SetOrgPos({7, 8});
        o->SetPosition(200, 150);
        if (c.container)
            scene.Below = box;
        scene.SetScript(*o, msDrop, QStringLiteral("Beep"));
        o->DropOnObjectBelow();
        EXPECT_EQ(o->DragDropName(), c.partner) << c.name;
        EXPECT_EQ((TPointF{o->XPos(), o->YPos()}), c.where) << c.name;
        // The script and the host hear of the drop in each case, even when it changes neither
        // place nor partner.
        ASSERT_EQ(scene.Runs.size(), 1u) << c.name;
        EXPECT_EQ(scene.Runs[0].EventObject.Get(), c.container ? box : nullptr) << c.name;
        EXPECT_EQ(scene.Dropped.size(), 1u) << c.name;
    }
}

TEST(ObjInput, TheCaretShowsForTheObjectOrForNone)
{
    TFakeScene scene;
    TRecordingObject* o = Target(scene);
    o->ShowCaret(18);
    // The scene holds the caret and the object only becomes its owner, so hiding it leaves the
    // caret without one.
    EXPECT_EQ(scene.Caret().Owner(), o);
    o->HideCaret();
    EXPECT_EQ(scene.Caret().Owner(), nullptr);
}

}  // namespace
}  // namespace kv
