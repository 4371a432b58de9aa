// The extended sprite through a playing scene: its passes over the items,
// OnFrameChange and OnEnd, located and relative placement, its movement
// when not located, the scene's frame service, and its picture.
#include "sprite_ex_scene.h"

#include <QImage>

namespace kv::test {
namespace {

using SpriteExPlay = TMotionScene;

// Gives ticks + 1 item numbers, the first one from before any tick. Item numbers count from 1,
// while Items() is indexed from 0.
std::vector<int> ItemsShown(TMotionScene& f, TDGObjSpriteEx& s, int ticks)
{
    return EachTick<int>(f, ticks, [&s] { return int(s.ItemIndex()); });
}

// Follows the item number tick by tick for endless and counted passes. The rows with a loop count
// run a few ticks past their end, to show that the last item stays and that OnEnd comes once.
TEST_F(SpriteExPlay, PassesOverTheItemsFromTheStartOfPlay)
{
    // An item stays for its interval, here 3 ticks, so one pass over four items takes 12. Two
    // passes are over after 24 ticks, and the two entries beyond that still show item 4.
    const struct {
        const char* Name;
        const char* Settings;
        std::vector<int> Items;
        bool ActiveAfter;
        int Ends;
    } cases[] = {
        {"one way, intervals of 3", "EndFrame:4\rReturn:0", {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 1, 1}, true, 0},
        {"a range downwards plays without swapping",
         "StartFrame:4\rEndFrame:1\rReturn:0",
         {4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1, 4},
         true,
         0},
        // At each turn the end item is worked out twice and stays a tick longer.
        {"back and forth", "EndFrame:3", {1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 2, 2, 2, 1, 1, 1, 1, 2}, true, 0},
        {"two passes one way stop on the last item",
         "EndFrame:4\rReturn:0\rLoopCount:2",
         {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4},
         false,
         1},
        {"a pass back and forth ends on the first item",
         "EndFrame:2\rLoopCount:1",
         {1, 1, 1, 2, 2, 2, 2, 1, 1, 1, 1, 1},
         false,
         1},
    };
    for (const auto& c : cases) {
        TKindRow f;
        // With Located:0 the items choose frames without placing the sprite. The row's own
        // settings come last in the text, after the items they refer to.
        TDGObjSpriteEx* s = LoadSpriteEx(f, 0, 0,
                                         ItemsText({{1, 3}, {2, 3}, {3, 3}, {4, 3}}) +
                                             QStringLiteral("\rLocated:0\r") + QString::fromLatin1(c.Settings),
                                         [&](TDGObjSpriteEx& s) { f.On(s, msEnd, ReportEnd); });
        ASSERT_TRUE(s) << c.Name;
        f.Play();
        EXPECT_EQ(ItemsShown(f, *s, int(c.Items.size()) - 1), c.Items) << c.Name;
        EXPECT_EQ(s->Active(), c.ActiveAfter) << c.Name;
        // A loop count of 0 plays without end, so those rows expect no report at all.
        EXPECT_EQ(f.Reports.count(QStringLiteral("S 0 end")), c.Ends) << c.Name;
    }
}

// The macro reports the old and the new item as "S old new". Before play there is no item, which
// is why the first report starts from 0.
TEST_F(SpriteExPlay, OnFrameChangeSeesEachChangeOfTheItemFrom0AtTheStart)
{
    TDGObjSpriteEx* s =
        LoadSpriteEx(*this, 0, 0, ItemsText({{1, 3}, {2, 3}, {3, 3}, {4, 3}}), [this](TDGObjSpriteEx& s) {
            Set(s, pnLocated, 0);
            Set(s, pnPlayTo, 4);
            Set(s, pnReturn, 0);
            On(s, msUser, "RaiseEvent THIS $OldFrame, $NewFrame");
        });
    ASSERT_TRUE(s);
    Play();
    EXPECT_EQ(Reports, QStringList{"S 0 1"});
    // Four items of 3 ticks: the wrap falls on the 12th tick and is told as one change from 4 to
    // 1, with no step through an item outside the range.
    Frames(12);
    EXPECT_EQ(Reports, QStringList({"S 0 1", "S 1 2", "S 2 3", "S 3 4", "S 4 1"}));
    // The scene's frame service plays a range anew.
    Reports.clear();
    Scene().PlayFrames(s, 3, 2);
    // The range is kept as given, start above end, and playback begins on item 3. The change is
    // reported from 0 again, not from item 1 that was showing.
    EXPECT_EQ(Number(*s, pnPlayFrom), 3);
    EXPECT_EQ(Number(*s, pnPlayTo), 2);
    EXPECT_EQ(Reports, QStringList{"S 0 3"});
}

TEST_F(SpriteExPlay, LocatedItemsPlaceTheSpriteOrWalkItByTheirSteps)
{
    // Items at (10, 10), (30, 10), (50, 20), the second turned by 30
    // degrees; one tick each, one way.
    const QString items = ItemsText({{1, 1, 10, 10}, {2, 1, 30, 10, 30}, {3, 1, 50, 20}});
    // A relative sprite keeps its own place and adds the difference between neighbouring items:
    // (30, 10) - (10, 10) moves it from (100, 50) to (120, 50), and the next step adds (20, 10).
    // The wrap to item 1 adds nothing, so the walk goes on from (140, 60) instead of jumping back.
    // Mirrored, the x part changes its sign and the y part does not.
    const struct {
        const char* Name;
        const char* Settings;
        int16_t FlipX;
        std::vector<QPointF> Places;
    } cases[] = {
        {"placed where each item stands", "", 1, {{10, 10}, {30, 10}, {50, 20}, {10, 10}}},
        {"walked by each item's step", "Relative:1", 1, {{100, 50}, {120, 50}, {140, 60}, {140, 60}, {160, 60}}},
        {"walked mirrored by a mirrored sprite",
         "Relative:1",
         -1,
         {{100, 50}, {80, 50}, {60, 60}, {60, 60}, {40, 60}}},
        {"left alone when not located", "Located:0", 1, {{100, 50}, {100, 50}, {100, 50}}},
    };
    for (const auto& c : cases) {
        TKindRow f;
        const QString text = items + QStringLiteral("\rReturn:0\r") + QString::fromLatin1(c.Settings);
        TDGObjSpriteEx* s = LoadSpriteEx(f, 100, 50, text, [&](TDGObjSpriteEx& s) {
            // Comes after the text, since a range end is held to the number of items.
            Set(s, pnPlayTo, 3);
            Set(s, pnFlipX, c.FlipX);
            Set(s, pnRegionRight, 1000);
        });
        ASSERT_TRUE(s) << c.Name;
        f.Play();
        const std::vector<QPointF> places =
            EachTick<QPointF>(f, int(c.Places.size()) - 1, [s] { return QPointF(s->XPos(), s->YPos()); });
        EXPECT_EQ(places, c.Places) << c.Name;
    }
    // A placed sprite turns with its items too, and a move of the sprite
    // carries every item along.
    TDGObjSpriteEx* s = LoadSpriteEx(*this, 100, 50, items + QStringLiteral("\rReturn:0"),
                                     [](TDGObjSpriteEx& s) { Set(s, pnPlayTo, 3); });
    ASSERT_TRUE(s);
    Play();
    // One tick leads to the second item, at (30, 10) and turned by 30 degrees.
    Frames(1);
    EXPECT_EQ(s->Angle(), 30);
    // Moves the sprite from 30 to 35. Each item shifts by the same 5, so 10 becomes 15 and 50
    // becomes 55, and the next item places the sprite at 55.
    Set(*s, pnXPos, 35);
    EXPECT_EQ(s->Items()[0].fiX, 15);
    EXPECT_EQ(s->Items()[2].fiX, 55);
    Frames(1);
    EXPECT_EQ(s->Angle(), 0);
    EXPECT_EQ(QPointF(s->XPos(), s->YPos()), QPointF(55, 20));
}

// The item puts the sprite at x 5, left of the region's edge at 10. The edge is reported on each
// of the three ticks, but the sprite is not pushed back inside, as its place comes from the item.
// The left edge reports 1 here, where the right edge in the next test reports 2.
TEST_F(SpriteExPlay, ALocatedSpriteOutsideItsRegionHearsOfTheEdgeEachTick)
{
    TDGObjSpriteEx* s = LoadSpriteEx(*this, 5, 50, ItemsText({{1, 1, 5, 50}}), [this](TDGObjSpriteEx& s) {
        Set(s, pnRegionLeft, 10);
        On(s, msCollide, ReportHits);
    });
    ASSERT_TRUE(s);
    Play();
    Frames(3);
    EXPECT_EQ(Reports, QStringList({"- 1 0", "- 1 0", "- 1 0"}));
    EXPECT_EQ(s->XPos(), 5);
}

// Uses the default region, whose right edge is at 320. Not located, the sprite moves by its drift
// of 2 a tick and is mirrored when it turns.
TEST_F(SpriteExPlay, NotLocatedItDriftsAndBouncesAtItsRegionWithoutSteppingBack)
{
    TDGObjSpriteEx* s = LoadSpriteEx(*this, 300, 50, ItemsText({{1, 1}}), [this](TDGObjSpriteEx& s) {
        Set(s, pnLocated, 0);
        Set(s, pnDX, 2);
        Set(s, pnFlip, 1);
        On(s, msCollide, ReportHits);
    });
    ASSERT_TRUE(s);
    Play();
    // Its right edge reaches 320 at 310: it turns there, not stepping back.
    const std::vector<double> xs = EachTick<double>(*this, 7, [s] { return s->XPos(); });
    EXPECT_EQ(xs, (std::vector<double>{300, 302, 304, 306, 308, 310, 308, 306}));
    // One report for the whole way: after the turn the sprite moves off from the edge, and the
    // edge is not told again.
    EXPECT_EQ(Reports, QStringList{"- 2 0"});
    EXPECT_EQ(s->FlipX(), -1);
    EXPECT_TRUE(s->GetMoving());
    // MoveTo takes it along a path without turning it.
    Scene().MoveTo(s, 100, 50);
    // From 306, two ticks of the default step of 3 lead to 300.
    Frames(2);
    EXPECT_EQ(s->XPos(), 300);
    EXPECT_EQ(s->Angle(), 0);
}

TEST_F(SpriteExPlay, ALocatedItemTurnsAndScalesTheShownFrame)
{
    // A bar of 30 × 10, frame 2 of its list, turned upright at (60, 50).
    const int sheet = AddPicture(FrameListSheet(2, 30, 10));
    Load([&](TDGScene& scene) {
        TDGObjSpriteEx& s = Place<TDGObjSpriteEx>(scene, QStringLiteral("S"), sheet);
        // The item reads as frame 2, interval 5, place (60, 50) and 90 degrees.
        s.SetPropsFromText(ItemsText({{2, 5, 60, 50, 90}}));
    });
    TDGObjSpriteEx* s = Obj<TDGObjSpriteEx>(QStringLiteral("S"));
    ASSERT_TRUE(s);
    Play();
    Frames(1);
    // There is one item, yet the frame is 2: Frame() tells the picture shown, not the item's
    // number.
    EXPECT_EQ(s->Frame(), 2);
    const QImage& shown = Shown();
    shown.save(OutputPath(QStringLiteral("sprite_ex_turned_item.png")));
    ExpectShownAsDrawn();
    const QRgb colour = FrameColour(2).rgba();
    // Upright about its middle (75, 55): x 70 .. 80, y 40 .. 70.
    for (const QPoint p : {QPoint(75, 42), QPoint(75, 67)}) {
        // Lying flat, the bar would cover y 50 to 60, so both points show its colour only if it
        // has been turned about its middle.
        EXPECT_EQ(shown.pixel(p), colour) << p.x() << "," << p.y();
        EXPECT_TRUE(s->PtInObject(float(p.x()), float(p.y()))) << p.x() << "," << p.y();
    }
    // Inside the bar as it would lie unturned, from x 60 to 90, but left of the upright one.
    // Picture and hit test must agree on that.
    EXPECT_NE(shown.pixel(62, 55), colour);
    EXPECT_FALSE(s->PtInObject(62, 55));
}

}  // namespace
}  // namespace kv::test
