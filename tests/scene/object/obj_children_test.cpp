/*
 * Checks what passes from a parent object to its children: moves, visibility, flips, angle and
 * scale, and how the links between them are made and broken. A link is made directly with
 * AddChildObject or by a parent's name. A name read from properties is only stored until
 * UpdateParent looks it up in the scene. For transforms, UpdateParentDistance has to record where
 * a child stands before TransformChildren can place it.
 */
#include "scene/object/dg_obj_base.h"

#include "scene/object/fake_scene.h"
#include "scene/object/macro_list.h"
#include "scene/object/property_names.h"
#include "scene/object/recording_object.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv {
namespace {

using test::TFakeScene;
using test::TRecordingObject;

// A kind with its own transform, as the rotating and scaling kinds have.
class TTurning : public TRecordingObject {
public:
    TPointF GetCenterPos() const override { return Center; }
    TPointF GetScale() const override { return Scale; }
    float GetAngle() const override { return Angle; }

    // The pivot as a fraction of the object's size: at (100, 100) with a size of 40 × 20 it is
    // (120, 110).
    TPointF Center{0.5f, 0.5f};
    TPointF Scale{1, 1};
    float Angle = 0;
};

TEST(ObjChildren, AParentsMoveCarriesChildrenAndTheirChildren)
{
    TFakeScene scene;
    TDGObjBase* parent = scene.Add(QStringLiteral("Parent"));
    TDGObjBase* child = scene.Add(QStringLiteral("Child"));
    TDGObjBase* grandchild = scene.Add(QStringLiteral("Grandchild"));
    child->SetPosition(10, 10);
    grandchild->SetPosition(20, 30);
    child->SetSize(4, 4);
    // Joining moves nothing; the child keeps the position it was given before.
    ASSERT_TRUE(parent->AddChildObject(child));
    ASSERT_TRUE(child->AddChildObject(grandchild));
    scene.SetScript(*child, msMove, QStringLiteral("moved"));

    // The parent stood at (0, 0), so the children get the difference (3, -2): the child goes from
    // (10, 10) to (13, 8). The grandchild gets it through the child, and once only.
    parent->SetPosition(3, -2);

    EXPECT_EQ(child->XPos(), 13);
    EXPECT_EQ(child->YPos(), 8);
    EXPECT_EQ(grandchild->XPos(), 23);
    EXPECT_EQ(grandchild->YPos(), 28);
    EXPECT_TRUE(child->FParentSetPos && grandchild->FParentSetPos);
    EXPECT_FALSE(parent->FParentSetPos);
    EXPECT_EQ(child->LocalRect(), (TRectF{13, 8, 17, 12}));
    // The child's own writers ran: one move a coordinate, each with its OnMove.
    ASSERT_EQ(scene.Runs.size(), 2u);
    // The first run carries the step across in Value1, the second the step down in Value2. The
    // grandchild has no script and so adds no run.
    EXPECT_EQ(scene.Runs[0].Value1, 3);
    EXPECT_EQ(scene.Runs[1].Value2, -2);
}

TEST(ObjChildren, ParentNamesThatChangeNothing)
{
    TFakeScene scene;
    TDGObjBase* parent = scene.Add(QStringLiteral("Parent"));
    TDGObjBase* child = scene.Add(QStringLiteral("Child"));
    child->ChangeParentObjName(QStringLiteral("Parent"));
    ASSERT_EQ(parent->Children(), std::vector<TDGObjBase*>{child});
    // Names are compared without regard to case, so this is the parent it already has, and the
    // next is the child's own name. Neither may add a second entry or replace the stored name.
    child->ChangeParentObjName(QStringLiteral("PARENT"));
    child->ChangeParentObjName(QStringLiteral("child"));
    EXPECT_EQ(child->ParentObjName(), QStringLiteral("Parent"));
    EXPECT_EQ(parent->Children().size(), 1u);
}

TEST(ObjChildren, AChildChangesParents)
{
    TFakeScene scene;
    TDGObjBase* first = scene.Add(QStringLiteral("First"));
    TDGObjBase* second = scene.Add(QStringLiteral("Second"));
    TDGObjBase* child = scene.Add(QStringLiteral("Child"));
    child->ChangeParentObjName(QStringLiteral("First"));
    child->ChangeParentObjName(QStringLiteral("second"));
    EXPECT_TRUE(first->Children().empty());
    EXPECT_EQ(second->Children(), std::vector<TDGObjBase*>{child});
    // A name that no object has still takes the child from its old parent, and it is kept as the
    // parent's name.
    child->ChangeParentObjName(QStringLiteral("Nobody"));
    EXPECT_TRUE(second->Children().empty());
    EXPECT_EQ(child->ParentObjName(), QStringLiteral("Nobody"));

    // Named as read from a file, joined later.
    TDGObjBase* late = scene.Add(QStringLiteral("Late"));
    late->SetPropsFromText(u"Parent:First\r");
    EXPECT_TRUE(first->Children().empty());
    // The first call makes the link. The second finds it made and must not list the child twice.
    late->UpdateParent();
    late->UpdateParent();
    EXPECT_EQ(first->Children(), std::vector<TDGObjBase*>{late});
}

TEST(ObjChildren, ParentNamesThatWouldCycleAreRefused)
{
    TFakeScene scene;
    TDGObjBase* a = scene.Add(QStringLiteral("A"));
    TDGObjBase* b = scene.Add(QStringLiteral("B"));
    TDGObjBase* c = scene.Add(QStringLiteral("C"));
    EXPECT_FALSE(a->AddChildObject(a));
    ASSERT_TRUE(a->AddChildObject(b));
    ASSERT_TRUE(b->AddChildObject(c));
    // A already stands above C by way of B, so this would close a ring, as would B taking A on the
    // next line.
    EXPECT_FALSE(c->AddChildObject(a));
    EXPECT_FALSE(b->AddChildObject(a));
    // Setting the name by properties goes round AddChildObject, so UpdateParent has to refuse the
    // ring too: first C under itself, then A under C.
    c->SetPropsFromText(u"Parent:C\r");
    c->UpdateParent();
    a->SetPropsFromText(u"Parent:C\r");
    a->UpdateParent();
    // Still a chain: a move ends.
    a->SetPosition(5, 5);
    EXPECT_EQ(c->XPos(), 5);
    // Hiding goes down the same chain as a move and would not end in a ring either.
    a->ChangeVisible(false);
    EXPECT_FALSE(c->Visible());
}

TEST(ObjChildren, FlipsGoToTheChildren)
{
    TDGObjBase parent, child;
    parent.AddChildObject(&child);
    // Flips the parent alone. The children follow only when ChangeFlipChildren hands the flip on,
    // and an axis the parent has not flipped stays as it was.
    parent.ChangeFlipX(-1);
    EXPECT_EQ(child.FlipX(), 1);
    parent.ChangeFlipChildren();
    EXPECT_EQ(child.FlipX(), -1);
    EXPECT_EQ(child.FlipY(), 1);
}

TEST(ObjChildren, DistancesAndCentresOfPlainChildren)
{
    TTurning parent;
    TRecordingObject child, flat;
    parent.SetPosition(100, 100);
    parent.SetSize(40, 20);
    child.SetPosition(110, 90);
    child.SetSize(10, 5);
    flat.SetPosition(130, 130);
    flat.SetSize(0, 8);
    parent.AddChildObject(&child);
    parent.AddChildObject(&flat);

    parent.UpdateParentDistance();
    // The child's corner less the parent's: 110 - 100 across and 90 - 100 down.
    EXPECT_EQ(child.ParentDistance(), (TPointF{10, -10}));

    parent.UpdateChildCenters();
    // The pivot (120, 110) as a fraction of the child's size, from its corner.
    const std::vector<std::pair<uint16_t, double>> centred{{pnCenterX, 1.0}, {pnCenterY, 4.0}};
    // Across (120 - 110) / 10 = 1, down (110 - 90) / 5 = 4. A value above 1 puts the pivot outside
    // the child.
    EXPECT_EQ(child.Written, centred);
    // No width: no fraction across; the height still has one.
    ASSERT_EQ(flat.Written.size(), 1u);
    EXPECT_EQ(flat.Written[0].first, pnCenterY);
    EXPECT_DOUBLE_EQ(flat.Written[0].second, -20.0 / 8);

    parent.Angle = 30;
    parent.Scale = {2, 0.5f};
    child.Written.clear();
    // A child without its own transform is not moved here. It gets the parent's angle and scale as
    // property writes, and these values are exact in a float, so they can be compared with ==.
    parent.TransformChildren();
    const std::vector<std::pair<uint16_t, double>> turned{{pnAngle, 30}, {pnScaleX, 2}, {pnScaleY, 0.5}};
    EXPECT_EQ(child.Written, turned);
}

TEST(ObjChildren, ChildrenWithTheirOwnTransformTurnAboutTheParentsPivot)
{
    TTurning parent, child;
    parent.SetPosition(100, 100);
    parent.SetSize(40, 20);
    child.SetPosition(150, 105);
    child.SetSize(10, 10);
    child.SetOwnTransform(true);
    parent.AddChildObject(&child);
    // Records the distance the transforms below start from. The child's pivot is (155, 110) and
    // the parent's corner (100, 100), which gives (55, 10).
    parent.UpdateParentDistance();
    EXPECT_EQ(child.ParentDistance(), (TPointF{55, 10})) << "the child's pivot in the parent's frame";

    parent.TransformChildren();
    EXPECT_EQ(child.XPos(), 150) << "an untransformed parent leaves it in place";
    EXPECT_EQ(child.YPos(), 105);

    // A quarter turn about the pivot (120, 110) takes the child's pivot
    // (155, 110) to (120, 145).
    parent.Angle = 90;
    // The child's pivot is 35 to the right of the parent's, and the turn puts it 35 below. The
    // child's corner is half its size, 5 each way, before its pivot.
    parent.TransformChildren();
    EXPECT_NEAR(child.XPos(), 115, 1e-4);
    EXPECT_NEAR(child.YPos(), 140, 1e-4);

    // Turned and scaled, the distance read back is the untransformed one.
    parent.Scale = {2, 2};
    // The offset of 35 is now scaled to 70 and turned, so the child's pivot goes to (120, 180).
    // Reading the distance back must undo both, which float arithmetic does only nearly, hence the
    // tolerance.
    parent.TransformChildren();
    parent.UpdateParentDistanceForOwnTransform(&child);
    EXPECT_NEAR(child.ParentDistance().X, 55, 1e-3);
    EXPECT_NEAR(child.ParentDistance().Y, 10, 1e-3);

    // A scale of 0 has no untransformed distance: the child keeps its own.
    parent.Scale = {0, 1};
    // Undoing the scale would divide by 0 across.
    parent.UpdateParentDistanceForOwnTransform(&child);
    EXPECT_TRUE(std::isfinite(child.ParentDistance().X));
    EXPECT_NEAR(child.ParentDistance().X, 55, 1e-3);
}

TEST(ObjChildren, AFreedChildLeavesTheList)
{
    TDGObjBase parent;
    auto child = std::make_unique<TDGObjBase>();
    parent.AddChildObject(child.get());
    // The parent holds a plain pointer to the child, so the child has to leave the list as it is
    // destroyed. Otherwise the move below would reach a freed object.
    child.reset();
    parent.SetPosition(4, 4);
    EXPECT_TRUE(parent.Children().empty());
}

}  // namespace
}  // namespace kv
