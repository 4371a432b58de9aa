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
    struct Case { TDibObject* dib; int speed; int index; int keptSpeed; };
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

}  // namespace
}  // namespace kv::test
