/*
 * Builds groups of recording objects in a factory scene and checks how a group treats its members:
 * bounds, movement, per-tick steps, visibility, input, drawing, storage, cloning and editing. A
 * group owns its members, each of which points back to it through FGroup, and list order decides
 * both the index of a member and which one lies on top. BeforePlay comes before the checks on
 * bounds and on movement, because the group takes its place from its members there. Script runs
 * gathered in the scene's Runs show which members were reached.
 */
#include "factory_scene.h"
#include "graphics/draw/dib_context.h"
#include "platform/byte_writer.h"
#include "scene/object/mouse_gesture_info.h"
#include "scene/object/scene_services.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::TFactoryScene;
using test::TRecordingObject;

// A member of kind `kind` at (x, y) of w × h, in group.
TRecordingObject* Member(TDGObjGroup& group, const QString& name, uint8_t kind, TRectF place)
{
    // Ownership passes to the group in AddObject, so the raw pointer is taken first; it stays
    // usable for as long as something owns the member.
    auto obj = std::make_unique<TRecordingObject>();
    TRecordingObject* raw = obj.get();
    raw->SetObjName(name);
    raw->ChangeParent(group.Parent());
    raw->SetStyle(kind);
    // The rectangle holds edges, not a size: {10, 20, 60, 70} puts the member at (10, 20), 50 wide
    // and 50 high.
    raw->SetPosition(place.Left, place.Top);
    raw->SetSize(int(place.Width()), int(place.Height()));
    group.AddObject(std::move(obj));
    return raw;
}

TEST(ObjGroup, ANewGroup)
{
    TDGObjGroup group;
    EXPECT_EQ(group.Style(), 36);
    EXPECT_EQ(group.ID(), -1);
    EXPECT_FALSE(group.IgnoreClick());
    EXPECT_TRUE(group.Objects().empty());
}

TEST(ObjGroup, BoundsAtTheStartOfPlay)
{
    struct Case {
        const char* name;
        std::vector<std::pair<uint8_t, TRectF>> members;
        TRectF bounds;
    };
    // Bounds join the rectangles of members that draw a picture. For the two pictures the smallest
    // left and top are 10 and 0, the largest right and bottom 150 and 70, so the group is 140 wide
    // and 70 high. A member of zero width, from 10 to 10, counts for nothing, and with no member
    // left to count the bounds are empty.
    const Case cases[] = {
        {"two pictures", {{1, {10, 20, 60, 70}}, {2, {100, 0, 150, 40}}}, {10, 0, 150, 70}},
        {"no member draws a picture", {{35, {10, 20, 60, 70}}}, {}},
        {"a picture and a kind that draws none",
         {{1, {10, 20, 60, 70}}, {42, {0, 0, 500, 500}}},
         {10, 20, 60, 70}},
        {"no members", {}, {}},
        {"a picture without area", {{1, {10, 20, 10, 70}}}, {}},
    };
    for (const Case& c : cases) {
        TFactoryScene scene;
        auto* group = scene.Add<TDGObjGroup>(QStringLiteral("Menu"));
        for (const auto& [kind, place] : c.members)
            Member(*group, QStringLiteral("M"), kind, place);
        // From here on position and size have to agree with the bounds, so the group itself sits
        // at their top left corner.
        group->BeforePlay();
        EXPECT_EQ(group->GetBoundingRect(), c.bounds) << c.name;
        EXPECT_EQ(group->XPos(), c.bounds.Left) << c.name;
        EXPECT_EQ(group->YPos(), c.bounds.Top) << c.name;
        EXPECT_EQ(group->Width(), int(c.bounds.Width())) << c.name;
        EXPECT_EQ(group->Height(), int(c.bounds.Height())) << c.name;
    }

    // Nested groups give their own bounds.
    TFactoryScene scene;
    auto* outer = scene.Add<TDGObjGroup>(QStringLiteral("Outer"));
    // No call goes to the inner groups themselves: the outer one has to get both rectangles
    // through them and join them into {0, 0, 70, 80}.
    for (const TRectF place : {TRectF{0, 0, 10, 10}, TRectF{50, 60, 70, 80}}) {
        auto inner = std::make_unique<TDGObjGroup>();
        inner->ChangeParent(&scene);
        Member(*inner, QStringLiteral("P"), 1, place);
        outer->AddObject(std::move(inner));
    }
    outer->BeforePlay();
    EXPECT_EQ(outer->GetBoundingRect(), (TRectF{0, 0, 70, 80}));
    // ObjIndex counts from 1, so the member at list position 1 has index 2.
    EXPECT_EQ(outer->Objects()[1]->ObjIndex(), 2);
}

TEST(ObjGroup, MembersFollowTheGroup)
{
    TFactoryScene scene;
    auto* group = scene.Add<TDGObjGroup>(QStringLiteral("Menu"));
    auto* a = Member(*group, QStringLiteral("A"), 1, {10, 10, 20, 20});
    auto* b = Member(*group, QStringLiteral("B"), 1, {30, 10, 40, 20});
    // A member's drag region shifts along with the group, a child's does not, which makes this
    // region the sign of how B was moved.
    b->SetDragRegion({0, 0, 100, 100});
    // B also follows the group as its child: it moves once.
    b->ChangeParentObjName(QStringLiteral("Menu"));
    scene.SetScript(*group, msMove, QStringLiteral("Moved"));
    group->BeforePlay();
    // The group starts at x 10 and goes to 15. A goes from 10 to 15 and B from 30 to 35; if B were
    // moved both as member and as child it would end at 40.
    group->SetPosition(group->XPos() + 5, group->YPos());
    EXPECT_EQ(a->XPos(), 15);
    EXPECT_EQ(b->XPos(), 35);
    EXPECT_EQ(b->DragRegion(), (TRectF{0, 0, 100, 100})) << "moved as a child, not as a member";
    EXPECT_EQ(a->YPos(), 10);
    // One run in all means that BeforePlay ran no msMove script when it placed the group. Value1
    // is the distance moved, not the new position.
    ASSERT_EQ(scene.Runs.size(), 1u);
    EXPECT_EQ(scene.Runs[0].Value1, 5);

    // Members and children move, the group stays.
    const float x = group->XPos();
    group->OffsetObjects(0, 3);
    EXPECT_EQ(group->XPos(), x);
    EXPECT_EQ(a->YPos(), 13);
}

TEST(ObjGroup, MembersActEvenWhenInactive)
{
    TFactoryScene scene;
    auto* group = scene.Add<TDGObjGroup>(QStringLiteral("Menu"));
    auto* idle = Member(*group, QStringLiteral("Idle"), 1, {0, 0, 10, 10});
    idle->ChangeActive(false);
    auto* hidden = Member(*group, QStringLiteral("Hidden"), 1, {0, 0, 10, 10});
    hidden->ChangeVisible(false);
    scene.SetScript(*idle, msAction, QStringLiteral("Tick"));
    scene.SetScript(*hidden, msAction, QStringLiteral("Tick"));
    TDGDibContext context(8, 8);
    // The group steps its members as a group's pass, in which an inactive member still runs its
    // msAction script; a hidden one is left out.
    group->ActionStep(context, false);
    ASSERT_EQ(scene.Runs.size(), 1u);
    EXPECT_EQ(scene.Runs[0].Obj, idle);

    // An inactive or hidden group steps none of them.
    for (const bool hide : {false, true}) {
        scene.Runs.clear();
        // One flag serves both cases: false makes the group inactive but visible, true makes it
        // active but hidden.
        group->ChangeActive(hide);
        group->ChangeVisible(!hide);
        group->Action(context);
        EXPECT_TRUE(scene.Runs.empty()) << hide;
    }
}

TEST(ObjGroup, HidingTheGroupHidesItsMembers)
{
    TFactoryScene scene;
    auto* group = scene.Add<TDGObjGroup>(QStringLiteral("Menu"));
    auto* a = Member(*group, QStringLiteral("A"), 1, {0, 0, 10, 10});
    a->SetFocus();
    ASSERT_EQ(scene.FocusedObj(), a);
    // A keeps its own visible flag, so showing the group again needs no memory of what each member
    // was. GetObjectVisible takes the group into account, and the focus is given up because its
    // holder can no longer be seen.
    group->ChangeVisible(false);
    EXPECT_TRUE(a->Visible());
    EXPECT_FALSE(a->GetObjectVisible());
    EXPECT_EQ(scene.FocusedObj(), nullptr);
}

TEST(ObjGroup, InputGoesToTheTopmostMember)
{
    TFactoryScene scene;
    auto* group = scene.Add<TDGObjGroup>(QStringLiteral("Menu"));
    // External objects answer over their whole rectangle, without a picture.
    auto* below = Member(*group, QStringLiteral("Below"), 255, {0, 0, 10, 10});
    auto* above = Member(*group, QStringLiteral("Above"), 255, {0, 0, 10, 10});
    for (TRecordingObject* m : {below, above}) {
        // Both members cover the same ten by ten square, so only their order in the group can
        // decide between them; the one added later lies above.
        m->ChangeSensitive(true);
        scene.SetScript(*m, msMouseWheel, QStringLiteral("Wheel"));
    }
    EXPECT_TRUE(group->MouseMove(5, 5));
    EXPECT_EQ(scene.HotObject, above);
    above->ChangeActive(false);
    EXPECT_TRUE(group->MouseDown(5, 5));
    EXPECT_TRUE(below->LeftDown()) << "the inactive one above is passed over";
    EXPECT_FALSE(above->LeftDown());
    // The move and the press may have left runs behind, and only those of the wheel are to be
    // counted.
    scene.Runs.clear();
    EXPECT_TRUE(group->MouseWheel(1, 5, 5));
    ASSERT_EQ(scene.Runs.size(), 1u);
    EXPECT_EQ(scene.Runs[0].Obj, above) << "a wheel turn reaches an inactive member";
    // The name is found without regard to case: "below" gives the member called "Below".
    EXPECT_EQ(group->ObjOfName(u"below"), below);
}

TEST(ObjGroup, DrawingTheGroupAtAnotherOriginRunsNoShowOrHideScript)
{
    TFactoryScene scene;
    auto* group = scene.Add<TDGObjGroup>(QStringLiteral("Menu"));
    auto* a = Member(*group, QStringLiteral("A"), 1, {40, 50, 44, 54});
    // Hidden on purpose: DrawGroup draws the member all the same and has to leave it hidden
    // afterwards. This is done before the scripts are set, so that it cannot run one.
    a->ChangeVisible(false);
    const auto picture = test::Picture(4, 4, {{0, 0}});
    // The member gets a bare pointer while the test keeps the picture alive.
    a->SetExternalDib(picture.get());
    scene.SetScript(*a, msShow, QStringLiteral("Shown"));
    scene.SetScript(*a, msHide, QStringLiteral("Hidden"));
    scene.Runs.clear();
    TDGDibContext context(16, 16);
    context.Clear();
    ASSERT_TRUE(context.BeginScene());
    // The member's corner at (40, 50) has to land on (2, 3). At its own place it would lie outside
    // the 16 by 16 bitmap, so an opaque pixel there proves the shift, and the checks after it
    // prove that position, visibility and picture are as before.
    group->DrawGroup(context, 2, 3);
    context.EndScene();
    EXPECT_EQ(qAlpha(context.Bitmap()->pixel(2, 3)), 255);
    EXPECT_EQ(a->XPos(), 40);
    EXPECT_EQ(a->YPos(), 50);
    EXPECT_FALSE(a->Visible());
    EXPECT_TRUE(scene.Runs.empty());
    EXPECT_EQ(a->DibObject(), picture.get());
}

TEST(ObjGroup, AGroupRecordHoldsItsMembers)
{
    TFactoryScene scene;
    auto* group = scene.Add<TDGObjGroup>(QStringLiteral("Menu"));
    Member(*group, QStringLiteral("A"), 1, {0, 0, 10, 10});
    auto inner = std::make_unique<TDGObjGroup>();
    inner->ChangeParent(&scene);
    inner->SetObjName(QStringLiteral("Inner"));
    Member(*inner, QStringLiteral("B"), 2, {5, 5, 10, 10});
    group->AddObject(std::move(inner));

    QByteArray bytes;
    {
        // The writer has a block of its own, so it is gone before a reader is set on the bytes.
        TByteWriter out(bytes);
        ASSERT_TRUE(group->Write(out));
    }
    TByteReader in(bytes);
    const std::unique_ptr<TDGObjBase> back = scene.ReadAnObject(in, 9);
    ASSERT_TRUE(in.Ok()) << in.Error().toStdString();
    // A reader that stopped early would leave bytes over, which an intact member list alone would
    // not show.
    EXPECT_TRUE(in.AtEnd());
    auto* read = dynamic_cast<TDGObjGroup*>(back.get());
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Objects().size(), 2u);
    EXPECT_EQ(read->Objects()[0]->ObjName(), QStringLiteral("A"));
    // The back pointer has to name the group just read, not the one that was written.
    EXPECT_EQ(read->Objects()[0]->FGroup, read);
    auto* readInner = dynamic_cast<TDGObjGroup*>(read->Objects()[1].get());
    ASSERT_NE(readInner, nullptr);
    ASSERT_EQ(readInner->Objects().size(), 1u);
    EXPECT_EQ(readInner->Objects()[0]->Style(), 2);
    // The search goes down into nested groups, as B is a member of Inner only.
    EXPECT_EQ(read->ObjOfName(u"B"), readInner->Objects()[0].get());
}

TEST(ObjGroup, BrokenGroupRecordsFail)
{
    TFactoryScene scene;
    // A member of a kind without a class.
    auto* group = scene.Add<TDGObjGroup>(QStringLiteral("Menu"));
    // Writing does not mind the kind; it is the reader that has to make an object from it and
    // cannot.
    Member(*group, QStringLiteral("A"), 99, {0, 0, 10, 10});
    QByteArray unknown;
    {
        TByteWriter out(unknown);
        group->Write(out);
    }
    // Groups nested far deeper than anything a lesson builds.
    std::unique_ptr<TDGObjBase> deep = std::make_unique<TDGObjGroup>();
    // Each turn wraps the groups built so far in a new one, so the loop ends with 200 groups
    // around the first.
    for (int i = 0; i < 200; ++i) {
        auto outer = std::make_unique<TDGObjGroup>();
        outer->AddObject(std::move(deep));
        deep = std::move(outer);
    }
    QByteArray nested;
    {
        TByteWriter out(nested);
        deep->Write(out);
    }
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"a member of an unknown kind", unknown},
        {"nested 200 deep", nested},
        {"cut inside a member", nested.left(nested.size() / 2)},
    };
    for (const Case& c : cases) {
        TByteReader in(c.bytes);
        // Failure shows twice: no object comes back, not even one filled in part, and the reader
        // is left in error.
        EXPECT_EQ(scene.ReadAnObject(in, 9), nullptr) << c.name;
        EXPECT_FALSE(in.Ok()) << c.name;
    }
}

TEST(ObjGroup, AClonedGroupClonesItsMembers)
{
    TFactoryScene scene;
    auto* group = scene.Add<TDGObjGroup>(QStringLiteral("Menu"));
    Member(*group, QStringLiteral("Item_3"), 1, {0, 0, 10, 10});
    Member(*group, QStringLiteral("Item_7"), 2, {0, 0, 10, 10});
    TDGObjGroup clone(BlankObject);
    // The copy gets members of its own, tied to the clone, and their names get a suffix: "Item_3"
    // becomes "Item_3_01". Kinds are kept.
    clone.CopyFrom(*group);
    EXPECT_EQ(clone.Style(), 36);
    ASSERT_EQ(clone.Objects().size(), 2u);
    EXPECT_EQ(clone.Objects()[0]->ObjName(), QStringLiteral("Item_3_01"));
    EXPECT_EQ(clone.Objects()[0]->FGroup, &clone);
    EXPECT_EQ(clone.Objects()[1]->Style(), 2);
}

TEST(ObjGroup, EditingOperations)
{
    TFactoryScene scene;
    auto* loose = scene.Add<TRecordingObject>(QStringLiteral("Loose"));
    auto* group = scene.Add<TDGObjGroup>(QStringLiteral("Menu"));
    auto* a = Member(*group, QStringLiteral("ItemA"), 1, {0, 0, 10, 10});
    // Joining takes the object out of the scene's list, which shrinks from two to one, and hands
    // it to the group; the pointer stays good.
    group->AddToGroup(loose);
    ASSERT_EQ(group->Objects().size(), 2u);
    EXPECT_EQ(loose->FGroup, group);
    EXPECT_EQ(scene.Objects.size(), 1u);
    group->AddToGroup(group);
    EXPECT_EQ(group->Objects().size(), 2u) << "a group does not join itself";

    auto extra = std::make_unique<TRecordingObject>();
    TRecordingObject* inserted = extra.get();
    // A null result means that the group took the object. It goes in right behind A, so the list
    // reads A, inserted, Loose.
    EXPECT_EQ(group->InsertObjectAt(a, std::move(extra)), nullptr);
    EXPECT_EQ(group->Objects()[1].get(), inserted);
    EXPECT_EQ(inserted->ObjIndex(), 2);
    TRecordingObject stranger;
    // An anchor that is no member makes the group refuse, and the object comes back to the caller.
    EXPECT_NE(group->InsertObjectAt(&stranger, std::make_unique<TRecordingObject>()), nullptr);

    // Only the part of the name that matches is replaced, and case does not matter: "item" in
    // "ItemA" gives "EntryA".
    group->RenameObjects(QStringLiteral("item"), QStringLiteral("Entry"));
    EXPECT_EQ(a->ObjName(), QStringLiteral("EntryA"));

    // The members return to the scene in their order and ahead of the group, which stays behind
    // empty. With three members and the group itself the scene then holds four objects.
    group->UnGroup();
    ASSERT_EQ(scene.Objects.size(), 4u);
    EXPECT_EQ(scene.Objects[0].get(), a);
    EXPECT_EQ(scene.Objects[1].get(), inserted);
    EXPECT_EQ(scene.Objects[2].get(), loose);
    EXPECT_EQ(scene.Objects[3].get(), group);
    EXPECT_EQ(a->FGroup, nullptr);
    EXPECT_TRUE(group->Objects().empty());
}

}  // namespace
}  // namespace kv
