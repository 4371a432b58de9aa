/*
 * Checks the behaviour that scene objects share through TDGObjBase: defaults, clamped writers,
 * movement, hit tests, visibility, focus, names and scripts. Most tests add objects to a
 * TFakeScene, call one writer and then read what reached the scene: script runs, redraw requests,
 * released pictures, focus moves and cursor resets. TRecordingObject adds a count of resize calls,
 * and some tests use a bare object with no scene at all. A rule that returns throughout is that
 * writing a value already held has no side effects. Order matters in the setup: scripts come
 * before the change that runs them, and a picture id before the picture.
 */
#include "scene/object/dg_obj_base.h"

#include "graphics/image/dib_object.h"
#include "graphics/text/data_string_list.h"
#include "scene/object/fake_scene.h"
#include "scene/object/macro_list.h"
#include "scene/object/recording_object.h"
#include "scene/path/path_object.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::Picture;
using test::TFakeScene;
using test::TRecordingObject;

// The two constructors differ in almost every field. The default one gives a usable object, while
// BlankObject leaves numbers at 0 and switches off. A blank object therefore has a flip of 0,
// which ChangeFlipX would never store, and an id of 0 where a new object has -1.
TEST(DGObjBase, ANewObjectHasItsDefaultsAndABlankOneHasNone)
{
    const TRecordingObject made;
    EXPECT_EQ(made.ObjName(), QStringLiteral("Noname"));
    EXPECT_EQ(made.ID(), -1);
    EXPECT_TRUE(made.Active() && made.Visible() && made.IgnoreClick() && made.DesignVisible);
    EXPECT_TRUE(made.NegCollide() && made.ShowHottrack());
    EXPECT_TRUE(made.EnableClickEvent && made.EnableCollideEvent && made.EnableEndEvent);
    EXPECT_EQ(made.HottrackColor(), 0xFFFFFFu);
    EXPECT_EQ(made.HotOpacity(), 10);
    EXPECT_EQ(made.HotDelta(), 5);
    EXPECT_EQ(made.FlipX(), 1);
    EXPECT_EQ(made.FlipY(), 1);
    EXPECT_EQ(made.Transparent(), 100);
    EXPECT_EQ(made.DibStyle(), 1);
    EXPECT_EQ(made.HotCursor(), 1);
    EXPECT_EQ(made.Width(), 0);
    EXPECT_EQ(made.Style(), 0);
    EXPECT_FALSE(made.Collision() || made.Sensitive() || made.Container() || made.FloatWhenClick());
    EXPECT_EQ(made.PathObject().MaxPoint(), 0);
    EXPECT_EQ(made.AnimationsCount(), 0);
    EXPECT_EQ(made.Macro(msClick), nullptr);

    const TRecordingObject blank(BlankObject);
    EXPECT_EQ(blank.ObjName(), QString());
    EXPECT_EQ(blank.ID(), 0);
    EXPECT_FALSE(blank.Active() || blank.Visible() || blank.IgnoreClick() || blank.DesignVisible);
    EXPECT_FALSE(blank.NegCollide() || blank.ShowHottrack());
    EXPECT_FALSE(blank.EnableClickEvent || blank.EnableCollideEvent || blank.EnableEndEvent);
    EXPECT_EQ(blank.HottrackColor(), 0u);
    EXPECT_EQ(blank.HotOpacity(), 0);
    EXPECT_EQ(blank.FlipX(), 0);
    EXPECT_EQ(blank.Transparent(), 0);
    EXPECT_EQ(blank.DibStyle(), 0);
    EXPECT_EQ(blank.HotCursor(), 0);
    EXPECT_EQ(blank.PathObject().MaxPoint(), 0) << "a blank object still has its path";
}

TEST(DGObjBase, WritersClampTheirValues)
{
    // Both members are plain function pointers, which works because the lambdas below capture
    // nothing.
    struct Case {
        const char* name;
        int width, height;
        void (*write)(TDGObjBase&);
        int32_t (*read)(const TDGObjBase&);
        int32_t expected;
    };
    const auto width = [](const TDGObjBase& o) { return o.Width(); };
    const auto originX = [](const TDGObjBase& o) { return o.OriginX(); };
    const auto originY = [](const TDGObjBase& o) { return o.OriginY(); };
    const auto opacity = [](const TDGObjBase& o) { return int32_t(o.Transparent()); };
    const auto flipX = [](const TDGObjBase& o) { return int32_t(o.FlipX()); };
    const auto flipY = [](const TDGObjBase& o) { return int32_t(o.FlipY()); };
    // An origin is limited to 0 up to size - 1, and the upper limit wins: 50 in a width of 20
    // gives 19, and in a width of 0 gives -1. Opacity and flips are cut to signed 16 bits before
    // they are checked: 40000 turns into -25536 and clamps to 0, 65576 turns into 40 and is kept,
    // and 65536 turns into 0. A flip above 0 is stored as 1, and 0 as -1.
    const Case cases[] = {
        {"negative width", 10, 10, [](TDGObjBase& o) { o.ChangeWidth(-5); }, width, 0},
        {"origin past the width", 20, 10, [](TDGObjBase& o) { o.SetOriginX(50); }, originX, 19},
        {"origin of a zero width", 0, 10, [](TDGObjBase& o) { o.SetOriginX(50); }, originX, -1},
        {"negative origin", 20, 10, [](TDGObjBase& o) { o.SetOriginX(-3); }, originX, 0},
        {"origin past the height", 20, 4, [](TDGObjBase& o) { o.SetOriginY(4); }, originY, 3},
        {"opacity above 100", 0, 0, [](TDGObjBase& o) { o.ChangeTransparent(150); }, opacity, 100},
        {"negative opacity", 0, 0, [](TDGObjBase& o) { o.ChangeTransparent(-3); }, opacity, 0},
        {"opacity negative in 16 bits", 0, 0, [](TDGObjBase& o) { o.ChangeTransparent(40000); }, opacity, 0},
        {"opacity back in range in 16 bits", 0, 0, [](TDGObjBase& o) { o.ChangeTransparent(65536 + 40); }, opacity,
         40},
        {"flip 0", 0, 0, [](TDGObjBase& o) { o.ChangeFlipX(0); }, flipX, -1},
        {"flip 7", 0, 0, [](TDGObjBase& o) { o.ChangeFlipX(7); }, flipX, 1},
        {"flip 65536 is 0 in 16 bits", 0, 0, [](TDGObjBase& o) { o.ChangeFlipY(65536); }, flipY, -1},
    };
    for (const Case& c : cases) {
        TDGObjBase o;
        // The size goes in first because the origin writers clamp against it.
        o.SetSize(c.width, c.height);
        c.write(o);
        EXPECT_EQ(c.read(o), c.expected) << c.name;
    }
}

TEST(DGObjBase, SizeWritersCallTheResizeHookOnChangeOnly)
{
    TRecordingObject o;
    // A new object is already 0 wide, so this is no change and must not reach the hook.
    o.ChangeWidth(0);
    EXPECT_EQ(o.Resizes, 0);
    // Writing the field directly skips the position writer, so the cached rectangle does not learn
    // of it until SetSize rebuilds it below.
    o.Fx = 5;
    o.ChangeWidth(30);
    o.ChangeHeight(10);
    EXPECT_EQ(o.Resizes, 2);
    EXPECT_EQ(o.LocalRect(), TRectF{}) << "single writers leave the cached rectangle";
    o.SetSize(30, 10);
    EXPECT_EQ(o.Resizes, 2);
    // Width and height both change here, yet the hook runs once. The width clamps to 0, so the
    // rebuilt rectangle starts and ends at x = 5.
    o.SetSize(-4, 12);
    EXPECT_EQ(o.Resizes, 3);
    EXPECT_EQ(o.Width(), 0);
    EXPECT_EQ(o.LocalRect(), (TRectF{5, 0, 5, 12}));
}

// After one real move, the three position writers are each called with the values already held.
// None may run the script, call OnMoved or ask for a redraw, or a script that sets the same
// position over and over would keep triggering itself.
TEST(DGObjBase, MovingToWhereItIsRunsNothing)
{
    TFakeScene scene;
    TDGObjBase* o = scene.Add(QStringLiteral("A"));
    scene.SetScript(*o, msMove, QStringLiteral("Beep"));
    int moved = 0;
    o->OnMoved = [&moved](TDGObjBase*) { ++moved; };
    o->SetPosition(10, 20);
    ASSERT_EQ(scene.Runs.size(), 1u);
    // The count is taken after the real move, which makes requests of its own; only the difference
    // from here on matters.
    const int requests = scene.DrawRequests;
    o->SetXPos(10);
    o->SetYPos(20);
    o->SetPosition(10, 20);
    EXPECT_EQ(scene.Runs.size(), 1u);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(scene.DrawRequests, requests);
}

TEST(DGObjBase, AMoveRunsOnMoveRefreshesItsRectangleAndAsksForARedraw)
{
    TFakeScene scene;
    TDGObjBase* o = scene.Add(QStringLiteral("A"));
    o->SetSize(4, 6);
    scene.SetScript(*o, msMove, QStringLiteral("Beep"));
    TDGObjBase* sender = nullptr;
    o->OnMoved = [&sender](TDGObjBase* s) { sender = s; };
    // A leftover value is planted so that the 0 expected below proves the move writes Value3
    // itself and does not merely leave it alone.
    scene.Events.Value3 = 7;
    o->SetPosition(3, -2);
    ASSERT_EQ(scene.Runs.size(), 1u);
    EXPECT_EQ(scene.Runs[0].Style, msMove);
    EXPECT_EQ(scene.Runs[0].Value1, 3);
    EXPECT_EQ(scene.Runs[0].Value2, -2);
    EXPECT_EQ(scene.Runs[0].Value3, 0) << "not the end of a path";
    // The rectangle runs from the position to the position plus the size: 3 + 4 = 7 and -2 + 6 =
    // 4.
    EXPECT_EQ(o->LocalRect(), (TRectF{3, -2, 7, 4}));
    EXPECT_GT(scene.DrawRequests, 0);
    EXPECT_EQ(sender, o);
    EXPECT_EQ(scene.FocusMoves, 0);
}

// Two conditions have to hold before the scene hears of a move: the object takes keys and it has
// the focus. The first move tests one without the other.
TEST(DGObjBase, AFocusedObjectThatTakesKeysTellsTheSceneItMoved)
{
    class TKeyed : public TDGObjBase {
    public:
        TKeyed() { FKeysNeeded = true; }
    };
    TFakeScene scene;
    TKeyed* o = scene.Add<TKeyed>(QStringLiteral("Edit"));
    o->SetXPos(1);
    EXPECT_EQ(scene.FocusMoves, 0) << "not focused";
    o->SetFocus();
    ASSERT_EQ(scene.FocusedObj(), o);
    o->SetXPos(2);
    EXPECT_EQ(scene.FocusMoves, 1);
}

// ChangePosition takes an offset, not a target. It shifts the position, the cached rectangle and
// the drag region together, but runs no OnMove script and leaves children where they are. If it
// moved the children too, a scene that scrolls each of its objects would shift them twice.
TEST(DGObjBase, ScrollingShiftsWithoutEventsUnlessLocked)
{
    TFakeScene scene;
    TDGObjBase* o = scene.Add(QStringLiteral("A"));
    TDGObjBase* child = scene.Add(QStringLiteral("B"));
    o->AddChildObject(child);
    scene.SetScript(*o, msMove, QStringLiteral("Beep"));
    o->SetSize(10, 10);
    o->SetDragRegion({0, 0, 100, 50});
    o->ChangePosition({5, -5});
    EXPECT_EQ(o->XPos(), 5);
    EXPECT_EQ(o->YPos(), -5);
    EXPECT_EQ(o->LocalRect(), (TRectF{5, -5, 15, 5}));
    EXPECT_EQ(o->DragRegion(), (TRectF{5, -5, 105, 45}));
    EXPECT_TRUE(scene.Runs.empty());
    EXPECT_EQ(child->XPos(), 0) << "children scroll on their own";
    // A locked object ignores the offset, so x stays at 5 instead of reaching 10.
    o->SetLocked(true);
    o->ChangePosition({5, 5});
    EXPECT_EQ(o->XPos(), 5);
}

TEST(DGObjBase, HitTestsFollowThePictureThroughTheFlips)
{
    // Only the last column is solid.
    const auto dib = Picture(4, 2, {{3, 0}, {3, 1}});
    // The id has to be set before the picture, because an object that still has the default id of
    // -1 refuses one. The width of 4 then comes from the picture.
    TDGObjBase o;
    o.SetID(0);
    o.ChangeDibObject(dib.get());
    ASSERT_EQ(o.Width(), 4);
    o.Fx = 10;
    o.Fy = 20;
    struct Case {
        const char* name;
        int flipX;
        float x, y;
        bool hit;
    };
    // The points are relative to the object's corner. Columns run from 0 to 3, so x = 4 is already
    // outside. Mirrored, x = 0 reads column 3, the solid one, and x = 3 reads column 0.
    const Case cases[] = {
        {"the solid column", 1, 3, 1, true},
        {"a transparent pixel", 1, 0, 0, false},
        {"the right edge is outside", 1, 4, 0, false},
        {"left of the object", 1, -0.6f, 0, false},
        {"mirrored, the solid column shows first", -1, 0, 0, true},
        {"mirrored, the far column is clear", -1, 3, 1, false},
    };
    for (const Case& c : cases) {
        // IsSolidAt and AlphaAt take the point relative to the object, PtInObject takes it in
        // scene coordinates, so the position is added for that one only. The three have to agree,
        // whichever way the object is flipped.
        o.ChangeFlipX(c.flipX);
        EXPECT_EQ(o.IsSolidAt(c.x, c.y), c.hit) << c.name;
        EXPECT_EQ(o.PtInObject(o.Fx + c.x, o.Fy + c.y), c.hit) << c.name;
        EXPECT_EQ(o.AlphaAt(c.x, c.y) != 0, c.hit) << c.name;
    }
}

// Size alone gives an object no shape: without a picture a 5 by 5 object is missed everywhere,
// unless it is of kind 255. Its right and bottom edges lie outside, so 4.4 and 4.9 hit and 5 does
// not.
TEST(DGObjBase, HitTestsWithoutAPicture)
{
    TRecordingObject o;
    o.SetSize(5, 5);
    EXPECT_FALSE(o.PtInObject(1, 1));
    EXPECT_FALSE(o.IsSolidAt(1, 1));
    EXPECT_EQ(o.AlphaAt(1, 1), 0);
    // The host draws kind 255: its rectangle is its shape.
    o.SetStyle(255);
    EXPECT_TRUE(o.PtInObject(1, 1));
    EXPECT_TRUE(o.PtInObject(4.4f, 0));
    EXPECT_FALSE(o.PtInObject(5, 0));
    EXPECT_TRUE(o.IsSolidAt(0, 4.9f));
    EXPECT_FALSE(o.IsSolidAt(5, 0));
}

// A new object has the id -1, so ChangeDibObject leaves it without a picture. SetExternalDib does
// not depend on the id, and it also takes over the picture's size. The single redraw request shows
// that the refused call asked for none.
TEST(DGObjBase, APictureOnlyForAnObjectWithAPictureId)
{
    TFakeScene scene;
    TDGObjBase* o = scene.Add(QStringLiteral("A"));
    const auto dib = Picture(6, 3, {});
    o->ChangeDibObject(dib.get());
    EXPECT_EQ(o->DibObject(), nullptr);
    o->SetExternalDib(dib.get());
    EXPECT_EQ(o->DibObject(), dib.get());
    EXPECT_EQ(o->Width(), 6);
    EXPECT_EQ(o->Height(), 3);
    EXPECT_EQ(scene.DrawRequests, 1);
}

TEST(DGObjBase, SwitchingOffGivesUpFocusAndPress)
{
    TFakeScene scene;
    TDGObjBase* o = scene.Add(QStringLiteral("A"));
    o->SetFocus();
    ASSERT_EQ(scene.FocusedObj(), o);
    o->ChangeActive(false);
    EXPECT_EQ(scene.FocusedObj(), nullptr);
    // Switching back on does not return the focus, so it is taken again before the second half.
    o->ChangeActive(true);
    o->SetFocus();
    TDGObjBase* other = scene.Add(QStringLiteral("B"));
    other->ChangeActive(false);
    EXPECT_EQ(scene.FocusedObj(), o) << "only the focus gives it up";
}

TEST(DGObjBase, HidingHidesTheChildrenEachWithItsOwnScripts)
{
    TFakeScene scene;
    TDGObjBase* parent = scene.Add(QStringLiteral("Parent"));
    TDGObjBase* child = scene.Add(QStringLiteral("Child"));
    TDGObjBase* grandchild = scene.Add(QStringLiteral("Grandchild"));
    parent->AddChildObject(child);
    child->AddChildObject(grandchild);
    // Each object gets both scripts, so the runs show the order of the three objects as well as
    // which event reached them.
    for (TDGObjBase* o : {parent, child, grandchild}) {
        scene.SetScript(*o, msShow, QStringLiteral("shown"));
        scene.SetScript(*o, msHide, QStringLiteral("hidden"));
    }
    // Only the middle object gets a picture and the focus. Hiding its parent must release exactly
    // that one picture and clear a focus that the parent itself does not hold.
    const auto dib = Picture(2, 2, {});
    child->SetID(4);
    child->ChangeDibObject(dib.get());
    child->SetFocus();

    parent->ChangeVisible(false);
    EXPECT_FALSE(child->Visible() || grandchild->Visible());
    ASSERT_EQ(scene.Runs.size(), 3u);
    for (const TRawMacroRun& run : scene.Runs)
        EXPECT_EQ(run.Style, msHide);
    EXPECT_EQ(scene.Runs[0].Obj.Get(), grandchild) << "children first";
    EXPECT_EQ(scene.Runs[2].Obj.Get(), parent);
    EXPECT_EQ(scene.FocusedObj(), nullptr);
    ASSERT_EQ(scene.Released.size(), 1u) << "the hidden child lets its picture go";
    EXPECT_EQ(scene.Released[0], std::make_pair(4, child));
    // One reset for each object hidden, so the cursor is looked at again even for those without a
    // picture.
    EXPECT_EQ(scene.CursorResets, 3);

    scene.Runs.clear();
    // The parent is hidden already, so the call stops there and does not go down to the children
    // again.
    parent->ChangeVisible(false);
    EXPECT_TRUE(scene.Runs.empty()) << "unchanged";
    parent->ChangeVisible(true);
    EXPECT_TRUE(child->Visible() && grandchild->Visible());
    ASSERT_EQ(scene.Runs.size(), 3u);
    EXPECT_EQ(scene.Runs[1].Style, msShow);
}

// Clean gives up nothing when there is no picture to release: the focus stays and the scene is
// told of no release.
TEST(DGObjBase, CleanLeavesAnObjectWithoutAPictureAlone)
{
    TFakeScene scene;
    TDGObjBase* o = scene.Add(QStringLiteral("A"));
    o->SetFocus();
    o->Clean();
    EXPECT_EQ(scene.FocusedObj(), o);
    EXPECT_TRUE(scene.Released.empty());
}

TEST(DGObjBase, SensitiveLetsClicksThroughNoMore)
{
    TFakeScene scene;
    TDGObjBase* o = scene.Add(QStringLiteral("A"));
    ASSERT_TRUE(o->IgnoreClick());
    // Turning sensitivity on also clears IgnoreClick, which a new object has set, as otherwise
    // clicks would still pass through. Repeating the call changes nothing and resets no cursor.
    o->ChangeSensitive(true);
    EXPECT_FALSE(o->IgnoreClick());
    EXPECT_EQ(scene.CursorResets, 1);
    o->ChangeSensitive(true);
    EXPECT_EQ(scene.CursorResets, 1);
}

TEST(DGObjBase, NamesCompareWithoutCase)
{
    TRecordingObject o;
    o.SetObjName(QStringLiteral("Bóng_01"));
    o.SetStyle(12);
    EXPECT_EQ(o.ObjOfName(u"BÓNG_01"), &o);
    EXPECT_EQ(o.ObjOfName(u"bóng_01"), &o);
    EXPECT_EQ(o.ObjOfName(u"bong_01"), nullptr) << "accents are not case";
    EXPECT_EQ(o.ObjOfName(u"Bóng_1"), nullptr);
    TDataStringList list;
    // A name is listed when it contains the text or the text contains it, so both "BÓNG" and
    // "xbóng_01y" find "Bóng_01", and "bat" does not. The name is added in its own spelling, again
    // for each call that matches, with the object's style as the data.
    o.GetObjNamesToList(u"BÓNG", list);
    o.GetObjNamesToList(u"xbóng_01y", list);
    o.GetObjNamesToList(u"bat", list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0), QStringLiteral("Bóng_01"));
    EXPECT_EQ(list.Data(0), 12);
}

// Marking does not destroy the object, it only hides it from searches by name. The return value
// tells the first caller from later ones, so a deletion can be queued once.
TEST(DGObjBase, AnObjectMarkedForDeletionIsNotFound)
{
    TDGObjBase o;
    o.SetObjName(QStringLiteral("Gone"));
    EXPECT_TRUE(o.MarkForDeletion());
    EXPECT_FALSE(o.MarkForDeletion()) << "marked once";
    EXPECT_EQ(o.ObjOfName(u"Gone"), nullptr);
}

TEST(DGObjBase, TheKindsThatDrawATablePicture)
{
    int drawing = 0;
    // Counting over the whole range of a byte fixes the size of the set, so a kind added by
    // accident fails here even if neither list below names it.
    for (int kind = 0; kind < 256; ++kind)
        drawing += TDGObjBase::IsDrawingObject(uint8_t(kind));
    EXPECT_EQ(drawing, 20);
    for (int kind : {1, 2, 6, 13, 20, 22, 25, 27, 33, 41, 44, 61})
        EXPECT_TRUE(TDGObjBase::IsDrawingObject(uint8_t(kind))) << kind;
    for (int kind : {0, 3, 5, 14, 19, 23, 24, 36, 255})
        EXPECT_FALSE(TDGObjBase::IsDrawingObject(uint8_t(kind))) << kind;
}

TEST(DGObjBase, AMemberIsSeenOnlyWhileItsGroupIs)
{
    // The group is only pointed to. Hiding it leaves the member's own flag alone, so the member
    // shows again with its group; GetObjectVisible is the one that takes both into account.
    TDGObjBase group, member;
    member.FGroup = &group;
    EXPECT_TRUE(member.GetObjectVisible());
    group.ChangeVisible(false);
    EXPECT_FALSE(member.GetObjectVisible());
    EXPECT_TRUE(member.Visible());
}

// SetMacro drops a script for a style outside the base set, and Macro then returns null for it.
// The first loop tries this style by style up to 39, and the second counts the set over all 256
// values.
TEST(DGObjBase, ScriptsOnlyForTheBaseEventStyles)
{
    TRawMacroEngine engine;
    TDGObjBase o;
    for (int style = 0; style < 40; ++style) {
        o.SetMacro(uint8_t(style), engine.ParseMacroText(QStringLiteral("x")));
        EXPECT_EQ(o.Macro(uint8_t(style)) != nullptr, TDGObjBase::IsBaseMacroStyle(uint8_t(style))) << style;
    }
    int styles = 0;
    for (int style = 0; style < 256; ++style)
        styles += TDGObjBase::IsBaseMacroStyle(uint8_t(style));
    EXPECT_EQ(styles, 22);
}

// The base class answers null or false to each of these, so a caller has to test the pointer
// before using it, and a kind that does offer the service overrides the call.
TEST(DGObjBase, KindsOfferNothingToTheScriptServicesUnlessTheyServeThem)
{
    TDGObjBase o;
    EXPECT_EQ(o.AsPen(), nullptr);
    EXPECT_EQ(o.AsTextFont(), nullptr);
    EXPECT_EQ(o.AsFrames(), nullptr);
    EXPECT_EQ(o.AsItemList(), nullptr);
    EXPECT_EQ(o.AsTableFields(), nullptr);
    EXPECT_EQ(o.ProvideObjectList(), nullptr);
    EXPECT_FALSE(o.NeedsKeys() || o.NeedsControlKeys() || o.UsesKeyNumbers());
}

}  // namespace
}  // namespace kv
