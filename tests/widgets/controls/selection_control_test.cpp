/*
 * Sends hand-made mouse events straight to a selection frame and checks its rectangle, its
 * handlers, its hot grip and its drawn pixels. The fixture sets a 100 by 50 selection at (10, 10)
 * in a 400 by 300 parent, and tests give points relative to the selection's corner, which the
 * fixture turns into parent coordinates. The pointer turns those into the control's own
 * coordinates for each event. Expected rectangles are in the parent again, so a result can be
 * compared with the starting one by hand.
 */
#include "widgets/controls/selection_control.h"

#include "control_support.h"
#include "test_support.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

namespace kv {
namespace {

// A pointer over the parent: each event goes to the control at the place the
// point has in the control at that moment, as the window system delivers it.
struct TPointer {
    TSelectionControl& control;

    void Send(QEvent::Type type, QPointF inParent, Qt::MouseButtons buttons)
    {
        // The control moves and grows during a drag, so its position is read for each event; one
        // offset kept for a whole drag would go stale after the first move.
        const QPointF at = inParent - QPointF(control.pos());
        // Qt names the button that caused an event apart from the buttons held down: a move is
        // caused by none, even while the left one is held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, control.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&control, &event);
    }
    void Drag(QPointF from, QPointF to)
    {
        // Both points are copies in the parent's coordinates and stay put while the selection
        // moves under them. The two moves are what the track count of 2 in the resize test rests
        // on.
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        Send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        Send(QEvent::MouseMove, to, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
};

struct TFixture {
    // The parent is declared first and so destroyed last: the control leaves it before it dies,
    // and the parent never deletes a child that is a member here.
    QWidget parent;
    TSelectionControl control{&parent};
    TPointer pointer{control};
    TFixture()
    {
        parent.resize(400, 300);
        control.SetBoundsRect(QRectF(10, 10, 100, 50));
    }
    // A point given relative to the selection's top-left corner.
    QPointF At(double x, double y) const { return control.BoundsRect().topLeft() + QPointF(x, y); }
};

TEST(SelectionControl, SettingsKeepTheirRanges)
{
    TSelectionControl control;
    // Anything below 1 reads back as 1.
    const std::pair<int, int> sizes[] = {{0, 1}, {-5, 1}, {15, 15}};
    for (const auto& [set, read] : sizes) {
        control.SetMinSize(set);
        EXPECT_EQ(control.MinSize(), read);
    }
    // Grip sizes are held between 1 and 20: 50 reads 20 and 0.5 reads 1.
    const std::pair<float, float> grips[] = {{50, 20}, {0.5f, 1}, {4, 4}};
    for (const auto& [set, read] : grips) {
        control.SetGripSize(set);
        EXPECT_EQ(control.GripSize(), read);
    }
}

TEST(SelectionControl, GripsResizeAndKeepTheOppositeEdges)
{
    struct Case {
        const char* name;
        bool proportional;
        QPointF grip, to;  // relative to the selection's top-left corner
        QRectF result;     // in the parent
    };
    // No case sets a smallest size, so the limit of 15 is the control's default. Past the bottom,
    // the top edge stops at 60 - 15 = 45. In proportion, the axis with the smaller scale leads:
    // (60, 60) asks for 0.6 across and 1.2 down and gives 60 by 30, while (200, 60) asks for 2 and
    // 1.2 and gives 120 by 60. The cut case has 400 - 10 = 390 left to the parent's edge.
    const Case cases[] = {
        {"right-bottom below the smallest size", false, {100, 50}, {5, 5}, {10, 10, 15, 15}},
        {"left-top", false, {0, 0}, {20, 10}, {30, 20, 80, 40}},
        {"middle-right", false, {100, 25}, {150, 0}, {10, 10, 150, 50}},
        {"middle-top past the bottom", false, {50, 0}, {0, 60}, {10, 45, 100, 15}},
        {"proportional, width leads", true, {100, 50}, {60, 60}, {10, 10, 60, 30}},
        {"proportional, height leads", true, {100, 50}, {200, 60}, {10, 10, 120, 60}},
        {"proportional: no edge grip, so the body moves", true, {50, 0}, {60, 5}, {20, 15, 100, 50}},
        {"cut at the parent's edge", false, {100, 50}, {500, 20}, {10, 10, 390, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFixture f;
        f.control.SetProportional(c.proportional);
        int tracks = 0, changes = 0;
        f.control.OnTrack = [&](TSelectionControl&) { ++tracks; };
        f.control.OnChange = [&](TSelectionControl&) { ++changes; };
        // Both points are worked out before the press, so the target is measured from the corner
        // where the selection stood at first, even when the left or top edge moves.
        f.pointer.Drag(f.At(c.grip.x(), c.grip.y()), f.At(c.to.x(), c.to.y()));
        EXPECT_EQ(f.control.BoundsRect(), c.result);
        EXPECT_EQ(tracks, 2);
        EXPECT_EQ(changes, 1);
    }
}

TEST(SelectionControl, TheBodyMovesWithinItsBoundsAndConstraint)
{
    struct Case {
        const char* name;
        TSelectionConstrain constraint;
        bool canResize;
        QPointF from, by;
        QPointF result;
    };
    // Stops come from the parent's size: 10 - 60 would be -50 and becomes 0, and the lowest top
    // edge is 300 - 50 = 250.
    const Case cases[] = {
        {"anywhere", TSelectionConstrain::Anywhere, true, {50, 25}, {30, 20}, {40, 30}},
        {"vertical keeps X", TSelectionConstrain::Vertical, true, {50, 25}, {30, 20}, {10, 30}},
        {"horizontal keeps Y", TSelectionConstrain::Horizontal, true, {50, 25}, {30, 20}, {40, 10}},
        {"stops at the left edge", TSelectionConstrain::Anywhere, true, {50, 25}, {-60, 0}, {0, 10}},
        {"stops at the bottom edge", TSelectionConstrain::Anywhere, true, {50, 25}, {0, 500}, {10, 250}},
        {"a corner moves when resizing is off", TSelectionConstrain::Anywhere, false, {0, 0}, {5, 7}, {15, 17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFixture f;
        f.control.SetConstraint(c.constraint);
        f.control.SetCanResize(c.canResize);
        const QPointF from = f.At(c.from.x(), c.from.y());
        f.pointer.Drag(from, from + c.by);
        // The size is compared as well, so a move that squeezed the selection at an edge would
        // fail.
        EXPECT_EQ(f.control.BoundsRect(), QRectF(c.result, QSizeF(100, 50)));
    }
}

TEST(SelectionControl, ARefusedStartLeavesTheControlWithoutAChange)
{
    TFixture f;
    QPointF asked;
    f.control.OnStartMoving = [&](TSelectionControl&, float x, float y, bool& continueMove) {
        asked = QPointF(x, y);
        continueMove = false;
    };
    int changes = 0;
    f.control.OnChange = [&](TSelectionControl&) { ++changes; };
    f.pointer.Drag(f.At(50, 25), f.At(90, 45));
    EXPECT_EQ(asked, QPointF(60, 35)) << "in the parent's coordinates";
    EXPECT_EQ(f.control.BoundsRect(), QRectF(10, 10, 100, 50));
    EXPECT_EQ(changes, 0);

    // With the handler gone, a drag of one pixel is enough to bring the change, which shows that
    // the refusal did not outlast its own press.
    f.control.OnStartMoving = nullptr;
    f.pointer.Drag(f.At(50, 25), f.At(51, 25));
    EXPECT_EQ(changes, 1) << "only the refused press lost its change";
}

TEST(SelectionControl, TheHotGripFollowsThePointerUnlessMovingIsOff)
{
    TFixture f;
    // No button is held, so the move only hovers and starts no drag.
    f.pointer.Send(QEvent::MouseMove, f.At(100, 50), Qt::NoButton);
    EXPECT_EQ(f.control.HotHandle(), TGrabHandle::RightBottom);
    f.pointer.Send(QEvent::MouseMove, f.At(0, 25), Qt::NoButton);
    EXPECT_EQ(f.control.HotHandle(), TGrabHandle::MiddleLeft);
    // A square holds its left and top edges only: grip 3 covers -3 up to 3.
    f.pointer.Send(QEvent::MouseMove, f.At(3, 25), Qt::NoButton);
    EXPECT_EQ(f.control.HotHandle(), TGrabHandle::None);

    f.control.SetDisableMoving(true);
    // This point is on the right-top corner, where a grip would turn hot; the None comes from the
    // setting and not from the place.
    f.pointer.Send(QEvent::MouseMove, f.At(100, 0), Qt::NoButton);
    EXPECT_EQ(f.control.HotHandle(), TGrabHandle::None);
}

TEST(SelectionControl, TheFrameAndItsGripsAreDrawnAroundTheSelection)
{
    TFixture f;
    // Hovering first makes this corner the hot one, so the picture holds a red grip beside the
    // white ones.
    f.pointer.Send(QEvent::MouseMove, f.At(100, 50), Qt::NoButton);
    const QImage shot = test::Shot(f.control);
    EXPECT_TRUE(shot.save(test::OutputPath(QStringLiteral("selection_control.png"))));
    // Local (0, 0) lies grip + 1 pixels into the widget.
    const QPoint origin(4, 4);
    EXPECT_EQ(shot.pixel(origin + QPoint(100, 50)), qRgb(255, 0, 0)) << "the hot grip";
    EXPECT_EQ(shot.pixel(origin + QPoint(0, 0)), qRgb(255, 255, 255)) << "a grip";
    EXPECT_EQ(shot.pixel(origin + QPoint(-3, -3)), qRgb(0x10, 0x72, 0xC5)) << "a grip's outline";
    EXPECT_EQ(qAlpha(shot.pixel(origin + QPoint(50, 25))), 0) << "the inside stays clear";

    f.control.SetHideSelection(true);
    // The same pixel was the red grip above, so its zero alpha shows that hiding drops even a hot
    // grip.
    EXPECT_EQ(qAlpha(test::Shot(f.control).pixel(origin + QPoint(100, 50))), 0);
}

TEST(SelectionControl, ASkewShearsTheDrawingAndThePointer)
{
    TFixture f;
    f.control.SetSkew(true);
    f.control.SetSkewDistance(45);
    // Horizontal shear about the middle: the top edge moves left by half the
    // height, the bottom edge right; the bottom-right grip is at (125, 50).
    f.pointer.Send(QEvent::MouseMove, f.At(125, 50), Qt::NoButton);
    EXPECT_EQ(f.control.HotHandle(), TGrabHandle::RightBottom);
    // At 45 degrees a row shifts by its distance from the middle: row 1 lies 24 above it and spans
    // -24 to 76. So -20 is inside and 115 outside; a shear the other way would span 24 to 124 and
    // swap both answers.
    EXPECT_TRUE(f.control.PointInObjectLocal(-20, 1));
    EXPECT_FALSE(f.control.PointInObjectLocal(115, 1));
}

}  // namespace
}  // namespace kv
