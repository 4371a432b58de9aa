/*
 * Runs one-line scripts through the command fixture and compares the scene, its objects and the
 * recorded kind calls with expected values. Most tests walk a table of cases. The move and frame
 * tables reset their state for each case, while the scroll table carries its position from one row
 * to the next.
 */
#include "command_fixture.h"

namespace kv::test {
namespace {

using OrderCommands = TCommandFixture;

struct MoveCase {
    const char* script;
    const char* order;  // bottom first, after the next action pass's moves
};

// A number as the second operand, or a name that no object has, leaves the order alone. In the
// last row the first move gives B C A, and C then goes below B. On the starting order that second
// move alone would give A C B.
const MoveCase moveCases[] = {
    {"MoveFront A", "B C A"},
    {"MoveBack C", "C A B"},
    {"MoveAbove A C", "B C A"},
    {"MoveBelow C A", "C A B"},
    {"MoveAbove A 5", "A B C"},
    {"MoveFront Nobody", "A B C"},
    // Queued in order: the second move sees the first one's result.
    {"MoveFront A\nMoveBelow C B", "C B A"},
};

TEST_F(OrderCommands, MovesWaitForTheActionPass)
{
    for (const MoveCase& c : moveCases) {
        SCOPED_TRACE(c.script);
        scene->Empty();
        for (const char* name : {"A", "B", "C"})
            Add(QString::fromUtf8(name));
        Run(QString::fromUtf8(c.script));
        // The script has ended, yet the order is still the old one: moves take effect only in
        // ApplyQueuedMoves.
        EXPECT_EQ(Order(), QStringLiteral("A B C"));
        scene->ApplyQueuedMoves();
        EXPECT_EQ(Order().toStdString(), c.order);
    }
}

TEST_F(OrderCommands, ScrollingRoundsAndStaysInsideTheScene)
{
    scene->SetDibAttr(100, 100);
    scene->SetViewTo(50, 50);
    TDGObjBase& ball = Add(QStringLiteral("Ball"));
    ball.SetPosition(60, 60);
    struct Case {
        const char* script;
        float x, y;
    };
    // Rows build on each other, so their order matters. Halves round to the even number: 10.5
    // scrolls by 10, then 11.5 by 12, giving -22. A view of 50 in a scene of 100 limits each axis
    // to -50..0.
    const Case cases[] = {
        {"Scroll NULL 10.5, 20", -10, -20},
        {"Scroll NULL 11.5, 0", -22, -20},
        {"ScrollTo NULL 30, 5", -30, -5},
        {"Scroll NULL 500, -500", -50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Run(QString::fromUtf8(c.script));
        EXPECT_EQ(scene->PositionX(), c.x);
        EXPECT_EQ(scene->PositionY(), c.y);
        EXPECT_EQ(ball.XPos(), 60 + c.x);
        EXPECT_EQ(ball.YPos(), 60 + c.y);
    }
}

TEST_F(OrderCommands, AScrollBoxScrollsItself)
{
    TCommandKind& box = AddKind(QStringLiteral("Box"), 57);
    Run(QStringLiteral("Scroll Box 4.5, 3"));
    // 4.5 rounds to the even 4, and the scene itself stays put.
    EXPECT_EQ(box.Calls, QStringList({"hscroll 4"}));
    EXPECT_EQ(scene->PositionX(), 0);
}

struct KindCase {
    const char* script;
    const char* call;
};

// Frame numbers round half to even (2.5 to 2, 3.5 to 4), but path coordinates keep their fraction.
// An empty call means the sprite's kind heard nothing.
const KindCase kindCases[] = {
    {"PlayFrames Sprite 2.5, 7", "frames 2 7"},       {"PlayFrames Sprite 0, 0", "frames 0 0"},
    {"PlayFramesEx Sprite 3.5, -1", "framesEx 4 -1"}, {"PlayFrames Ball 1, 2", ""},
    {"PathTo Sprite 5.5, 6", "path 5.5 6"},
};

TEST_F(OrderCommands, FramesAndPathsReachTheKind)
{
    TCommandKind& sprite = AddKind(QStringLiteral("Sprite"), 12);
    Add(QStringLiteral("Ball"));
    for (const KindCase& c : kindCases) {
        SCOPED_TRACE(c.script);
        sprite.Calls.clear();
        Run(QString::fromUtf8(c.script));
        EXPECT_EQ(sprite.Calls.join(u'|').toStdString(), c.call);
    }
    // A path always moves the scene pen, also for an object without one.
    Run(QStringLiteral("PathTo Ball 8, 9"));
    EXPECT_EQ(scene->GraphX, 8);
    EXPECT_EQ(scene->GraphY, 9);
}

TEST_F(OrderCommands, FadesSetTheirStepColourAndStart)
{
    Run(QStringLiteral("FadeIn NULL 10.5, 255"));
    EXPECT_EQ(scene->FadeDelta(), 10);
    EXPECT_EQ(scene->CurrentFade(), 0);
    EXPECT_EQ(scene->FadeColor(), 255u);
    // A colour with its top bit set keeps every bit.
    Run(QStringLiteral("FadeOut NULL -4, 4278190080"));
    // The colour 4278190080 is 0xFF000000, too large for a signed 32-bit integer.
    EXPECT_EQ(scene->FadeDelta(), -4);
    EXPECT_EQ(scene->CurrentFade(), 100);
    EXPECT_EQ(scene->FadeColor(), 0xFF000000u);
}

}  // namespace
}  // namespace kv::test
