#include "scene/player/player_fixture.h"

namespace kv::test {
namespace {

using PlayerCursors = TPlayerFixture;

TEST_F(PlayerCursors, TheBuiltInArrowsComeFirstWithTheirHotSpot)
{
    ASSERT_EQ(player.CursorCount(), 2);
    EXPECT_EQ(player.DibCursorID(), 0);
    const TDibCursorInfoItem* normal = player.DibCursor().Info();
    ASSERT_NE(normal, nullptr);
    EXPECT_NE(normal->dciDib, nullptr);
    EXPECT_EQ(normal->dciHotX, 7);
    EXPECT_EQ(normal->dciHotY, 4);
    EXPECT_EQ(normal->dciSpeed, 8);
    player.SelectCursor(1);
    EXPECT_EQ(player.DibCursor().Info()->dciFrames, 2);
}

TEST_F(PlayerCursors, AddedShapesAreCheckedAndGoOnReset)
{
    auto picture = Picture(4, 4, {QPoint(1, 1)});
    struct Case {
        TDibObject* dib;
        int speed;
        int index;
        int keptSpeed;
    };
    const Case cases[] = {{nullptr, 5, -1, 0}, {picture.get(), 0, 2, 1}, {picture.get(), 3, 3, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(player.AddCursorItem(c.dib, 1, c.speed, 0, 0), c.index);
        if (c.index >= 0) {
            player.SelectCursor(c.index);
            EXPECT_EQ(player.DibCursor().Info()->dciSpeed, c.keptSpeed);
        }
    }
    // Indexes outside the list are ignored.
    player.SelectCursor(9);
    player.SelectCursor(-1);
    EXPECT_EQ(player.DibCursorID(), 3);
    player.ResetCursors();
    EXPECT_EQ(player.CursorCount(), 2);
    EXPECT_EQ(player.DibCursorID(), 0);
}

// Shapes are made from the main scene's pictures: a scene that another
// takes the place of takes its shapes along.
TEST_F(PlayerCursors, AddedShapesGoWithTheMainScene)
{
    const QString file = WriteScene(QStringLiteral("a.gmf"), [](TDGScene&) {});
    ASSERT_EQ(player.LoadFromFile(file), 0);
    player.SetActive(true);
    auto picture = Picture(4, 4, {QPoint(1, 1)});
    player.SelectCursor(player.AddCursorItem(picture.get(), 1, 1, 0, 0));
    ASSERT_EQ(player.CursorCount(), 3);
    ASSERT_EQ(player.LoadFromFile(file), 0);
    EXPECT_EQ(player.CursorCount(), 2);
    EXPECT_EQ(player.DibCursorID(), 0);
}

// Only the main scene's scripts switch the picture cursor; the sub scene's
// ask nobody.
TEST_F(PlayerCursors, TheMainSceneShowsAndHidesThePictureCursor)
{
    player.SubScene().OnOffCursor(false);
    EXPECT_TRUE(player.CursorVisible());
    player.MainScene().OnOffCursor(false);
    EXPECT_FALSE(player.CursorVisible());
    player.MainScene().OnOffCursor(true);
    EXPECT_TRUE(player.CursorVisible());
}

// The main scene's scripts add and replace shapes through the player; the
// sub scene's cursor services answer their defaults.
TEST_F(PlayerCursors, TheMainSceneReachesTheCursorListAndTheSubSceneDoesNot)
{
    auto first = Picture(4, 4, {QPoint(1, 1)});
    auto second = Picture(6, 6, {QPoint(2, 2)});
    int32_t id = -7;
    player.MainScene().OnCRSAdd(&player.MainScene(), first.get(), 1, 5, 1, 2, id);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(player.MainScene().CursorCount(), 3);
    EXPECT_EQ(player.SubScene().CursorCount(), 2);
    player.SelectCursor(2);
    player.MainScene().OnCRSReplace(&player.MainScene(), 2, second.get(), 1, 0, 3, 4);
    const TDibCursorInfoItem* shown = player.DibCursor().Info();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->dciDib, second.get());
    EXPECT_EQ(shown->dciSpeed, 0);
    EXPECT_EQ(shown->dciHotX, 3);
    // Outside the list, or without a picture, nothing changes.
    player.MainScene().OnCRSReplace(&player.MainScene(), 3, first.get(), 1, 5, 0, 0);
    player.MainScene().OnCRSReplace(&player.MainScene(), 2, nullptr, 1, 5, 0, 0);
    EXPECT_EQ(player.DibCursor().Info()->dciDib, second.get());
    player.MainScene().OnOffCursor(false);
    EXPECT_FALSE(player.MainScene().CursorVisible());
    EXPECT_TRUE(player.SubScene().CursorVisible());
}

// The picture cursor stands at the pointer in scene pixels, whatever the
// control's size; leaving the control puts it at the view's far corner.
TEST_F(PlayerCursors, ThePictureCursorFollowsThePointerAndLeavesToTheFarCorner)
{
    const QString file = WriteScene(QStringLiteral("a.gmf"), [](TDGScene&) {});
    ASSERT_EQ(player.LoadFromFile(file), 0);
    player.SetUseDibCursor(true);
    player.SetActive(true);
    struct Case {
        const char* name;
        QSize control;
        QPointF at;
        QPoint cursor;
    };
    // The scene's view is 64 x 48.
    const Case cases[] = {
        {"the scene's size", {64, 48}, {10, 20}, {10, 20}},
        {"twice the scene", {128, 96}, {40, 20}, {20, 10}},
        {"half the scene", {32, 24}, {10, 5}, {20, 10}},
    };
    for (const Case& c : cases) {
        player.ControlResize(c.control, QRect(QPoint(), c.control));
        player.GestureMove(c.at);
        player.RunFrame();
        EXPECT_EQ(QPoint(player.DibCursor().X(), player.DibCursor().Y()), c.cursor) << c.name;
        player.DoMouseLeave();
        player.RunFrame();
        EXPECT_EQ(QPoint(player.DibCursor().X(), player.DibCursor().Y()), QPoint(64, 48)) << c.name;
    }
}

// Closing lets go of every shape and makes none again; frames after it
// touch none of them.
TEST_F(PlayerCursors, CloseFreesThePictureCursorAndTheList)
{
    player.SetUseDibCursor(true);
    player.Close();
    EXPECT_EQ(player.CursorCount(), 0);
    EXPECT_EQ(player.DibCursor().Info(), nullptr);
    player.RunFrame();
}

}  // namespace
}  // namespace kv::test
