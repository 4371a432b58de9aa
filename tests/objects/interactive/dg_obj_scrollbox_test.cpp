// The scroll box: its settings and record, the row's range, centring, the
// swipe, drags and taps on its items, the wheel, a bound scroll bar, and
// what it draws.
#include "scroll_scene.h"

#include "graphics/text/data_string_list.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"
#include "test_support.h"

#include <QColor>

namespace kv::test {
namespace {

// The alpha byte is FF, so a drawn item covers what lies under it and a pixel of the shown frame
// can be compared with this value exactly.
constexpr QRgb ItemColour = 0xFF2060C0;

using ScrollboxPlay = TScrollScene;

struct TRow : TScrollScene {
    void TestBody() override {}
};

// Pins what a script or a record sees in an untouched box. A changed default would alter existing
// scenes that rely on it, so each value is compared one by one and a failure prints the property
// number.
TEST(Scrollbox, ANewOneIsAnAutoCentringRowOf640By200)
{
    TDGObjScrollbox box;
    EXPECT_EQ(box.Style(), 57);
    EXPECT_EQ(box.Width(), 640);
    EXPECT_EQ(box.Height(), 200);
    EXPECT_FALSE(box.IgnoreClick());
    EXPECT_EQ(box.ItemIndex(), -1);
    const struct {
        uint16_t Number;
        double Value;
    } defaults[] = {
        {pnPosition, 0}, {pnMax, 0},        {pnItemIndex, -1}, {pnOrientation, 0}, {pnEnableUpdate, 1},
        {pnSpacing, 8},  {pnAutoCenter, 1}, {pnLeading, 0},    {pnBottomSpace, 0},
    };
    for (const auto& d : defaults)
        EXPECT_EQ(Number(box, d.Number), d.Value) << d.Number;
    EXPECT_EQ(box.GetCustomMacroCount(), 2);
    EXPECT_EQ(box.GetCustomMacroName(1), QStringLiteral("OnObjCenter"));
    EXPECT_EQ(box.GetCustomMacroName(2), QStringLiteral("OnObjDeCenter"));
    EXPECT_EQ(box.GetCustomMacroPrototype(1), QStringLiteral("OnObjCenter($ItemIndex, $Object)"));
    EXPECT_EQ(box.GetCustomMacroPrototype(2), QStringLiteral("OnObjDeCenter($ItemIndex, $Object)"));
    // Custom macros are numbered from 1 and the box has two, so 3 is the first number refused.
    EXPECT_FALSE(box.SetCustomMacro(3, nullptr));
}

TEST(Scrollbox, ItsPropertyNumbersAreTheNamedOnes)
{
    const struct {
        uint16_t Number;
        const char16_t* Name;
    } rows[] = {
        {102, u"Position"},  {103, u"Max"},          {165, u"ItemIndex"}, {213, u"Orientation"},
        {240, u"Scrollbar"}, {257, u"EnableUpdate"}, {297, u"Spacing"},   {400, u"AutoCenter"},
        {401, u"Leading"},   {434, u"BottomSpace"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PropertyName(row.Number), QStringView(row.Name));
    TDGObjScrollbox box;
    TDataStringList list;
    box.GetPropsToList(list);
    // The order in which the box adds its own properties to the list. Scrollbar, 240, is named
    // above but is not expected in this tail.
    const int32_t last[] = {213, 165, 257, 297, 400, 401, 434, 103, 102};
    const int n = int(std::size(last));
    // Only the tail is compared, because other properties may come before the box's own. A shorter
    // list would make the index below negative, so the test stops here first.
    ASSERT_GE(list.Count(), n);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(list.Data(list.Count() - n + i), last[i]);
}

// Two ways in, with different rules. A property write holds the lead-in and extra room to 0 or
// more, while the property text takes Leading:-4 as it stands. Code that reads the lead-in must
// therefore cope with a negative one.
TEST(Scrollbox, TheWritersAndThePropertyTextHoldTheirValues)
{
    const struct {
        const char* Name;
        uint16_t Number;
        double Value;
        // 4.5 becomes 4 and not 5: a half goes to the even neighbour.
        double Expected;
    } rows[] = {
        {"a negative lead-in", pnLeading, -5, 0},
        {"negative extra room", pnBottomSpace, -3, 0},
        {"a spacing rounded", pnSpacing, 4.5, 4},
    };
    for (const auto& row : rows) {
        TDGObjScrollbox box;
        Set(box, row.Number, row.Value);
        EXPECT_EQ(Number(box, row.Number), row.Expected) << row.Name;
    }
    const struct {
        const char* Line;
        uint16_t Number;
        // What a setting becomes when its text is no number differs by setting: the spacing ends
        // at its default of 8, the orientation at 10.
        double Expected;
    } lines[] = {
        {"Orient:x", pnOrientation, 10},
        {"Spacing:x", pnSpacing, 8},
        {"Leading:-4", pnLeading, -4},
        {"AutoCenter:0", pnAutoCenter, 0},
    };
    for (const auto& line : lines) {
        TDGObjScrollbox box;
        box.SetPropsFromText(QString::fromLatin1(line.Line));
        EXPECT_EQ(Number(box, line.Number), line.Expected) << line.Line;
    }
}

// A scene of 700 × 240 with a box at (0, 20) of w × 200 holding n items of
// 100 × 50, set up by set; loaded, not playing.
TDGObjScrollbox* LoadBox(TScrollScene& f, int n, int w,
                         const std::function<void(TDGScene&, TDGObjScrollbox&)>& set = {})
{
    f.View = {700, 240};
    const int picture = f.AddPicture(Plain(100, 50, ItemColour));
    // The caller's set runs last, when the box already has its items, size and centring reports,
    // and before play starts. Settings that shape the first glide belong there.
    f.Load([&](TDGScene& scene) {
        TDGObjScrollbox& box = f.Box(scene, n, picture, 0, 20, w, 200);
        f.ReportCentring(box);
        if (set)
            set(scene, box);
    });
    // Looked up by name once loading is done, which is why callers assert the result before using
    // it.
    return f.Obj<TDGObjScrollbox>(QStringLiteral("Box"));
}

TEST_F(ScrollboxPlay, FiveItemsCentreTheFirstInEightTicksWithinTheirRange)
{
    // Each item takes 108 pixels, its 100 and the spacing of 8. The ends of the range let an item
    // of 100 stand in the middle: at the near end that is -(320 - 50) = -270.
    TDGObjScrollbox* box = LoadBox(*this, 5, 640);
    ASSERT_TRUE(box);
    // 5 × 108 + 320 - 50 - 640, and so far back that item 0 stands in the middle.
    EXPECT_EQ(box->MaxScroll(), 170);
    EXPECT_EQ(box->MinOrg(), -270);
    EXPECT_EQ(Number(*box, pnMax), 170);
    Play();
    EXPECT_TRUE(box->Gliding());
    Frames(7);
    EXPECT_TRUE(Reports.isEmpty());
    Frames(1);
    EXPECT_FALSE(box->Gliding());
    EXPECT_EQ(Reports, QStringList({"Item0 0 0"}));
    // Centring counts the spacing as part of the item: (640 - 108) / 2 = 266. The row therefore
    // rests 4 pixels short of the -270 limit, and item 0 stands at x 266.
    EXPECT_EQ(box->Org(), -266);
    EXPECT_EQ(box->ItemIndex(), 0);
    TDGObjBase* item0 = Obj<TDGObjDraw>(QStringLiteral("Item0"));
    ASSERT_TRUE(item0);
    EXPECT_EQ(item0->XPos(), 266);
    // Across the row the item is centred without spacing: 20 + (200 - 50) / 2 = 95.
    EXPECT_EQ(item0->YPos(), 95);
    // The origin is held to the range.
    Set(*box, pnPosition, 500);
    EXPECT_EQ(box->Org(), 170);
    Set(*box, pnPosition, -500);
    EXPECT_EQ(box->Org(), -270);
}

TEST_F(ScrollboxPlay, AFlickRunsOnSlowingByAFifthAPixelThenCentresTheNearestItem)
{
    TDGObjScrollbox* box = LoadBox(*this, 5, 640);
    ASSERT_TRUE(box);
    Play();
    Frames(8);
    // The opening glide has already reported Item0. Clearing it leaves only what the flick causes.
    Reports.clear();
    TMouseGestureInfo flick;
    flick.SwipingX = true;
    // A negative velocity raises the origin, and 1500 gives a first step of 15 pixels.
    flick.VelocityX = -1500;
    ASSERT_TRUE(Down(320, 120));
    Up(320, 120, flick);
    ASSERT_TRUE(box->Swiping());
    int steps = 0;
    // The limit of 200 keeps a swipe that never ends from hanging the test; the count below then
    // fails instead.
    while (box->Swiping() && steps < 200) {
        Frames(1);
        ++steps;
        EXPECT_LE(box->Org(), box->MaxScroll());
    }
    // 15, 14.8, 14.6 ... pixels until the step falls to 0.
    EXPECT_EQ(steps, 76);
    // Unchecked, the steps would add up to 15 × 76 / 2 = 570 pixels and carry the origin from -266
    // to 304. It is held half a pixel short of MaxScroll, yet the swipe still runs through all its
    // steps.
    EXPECT_EQ(box->Org(), 170 - 0.5f);
    ASSERT_TRUE(box->Gliding());
    Frames(6);
    EXPECT_TRUE(Reports.isEmpty());
    Frames(1);
    // Item 4 is centred at 4 × 108 - 266 = 166, so the row glides back 3.5 pixels from where the
    // swipe left it.
    EXPECT_EQ(box->Org(), 166);
    // The item that leaves the middle is reported before the one that arrives; the last figure is
    // 1 for leaving and 0 for arriving. Neither was sent while the row was still moving.
    EXPECT_EQ(Reports, QStringList({"Item0 0 1", "Item4 4 0"}));
    EXPECT_EQ(box->ItemIndex(), 4);
}

TEST_F(ScrollboxPlay, ATapClicksTheItemAndTheBoxButADragClicksNoItem)
{
    View = {700, 240};
    // The strip is 200 wide but a button takes only 100 of it, as the item positions below
    // confirm.
    const int strip = AddPicture(Plain(200, 50, ItemColour));
    Load([&](TDGScene& scene) {
        TDGObjScrollbox& box = Place<TDGObjScrollbox>(scene, QStringLiteral("Box"));
        box.SetPosition(0, 20);
        Report(box, msClick);
        for (int i = 0; i < 5; ++i) {
            auto button = std::make_unique<TDGObjButton>();
            button->SetObjName(QStringLiteral("Item%1").arg(i));
            button->ChangeParent(&scene);
            button->SetID(int16_t(strip));
            button->ChangeDibObject(scene.GetDib(strip));
            Report(*button, msClick);
            box.AddObject(std::move(button));
        }
    });
    TDGObjScrollbox* box = Obj<TDGObjScrollbox>(QStringLiteral("Box"));
    ASSERT_TRUE(box);
    Play();
    Frames(8);
    TDGObjBase* item2 = Obj<TDGObjButton>(QStringLiteral("Item2"));
    ASSERT_TRUE(item2);
    // 266 + 2 × 108 = 482, so the button covers x 482 to 581 and the tap at 530 lands on it.
    ASSERT_EQ(item2->XPos(), 482);
    Tap(530, 120);
    // One tap reaches both, and the box's click is run before the item's.
    EXPECT_EQ(Reports, QStringList({"Box 1 0", "Item2 1 0"}));
    Reports.clear();
    // The row follows the pointer; past 20 pixels the press is a drag.
    ASSERT_TRUE(Down(530, 120));
    // These two moves come to 10 and 20 pixels. Exactly 20 is still a press; only the third move,
    // at 30, turns it into a drag.
    Move(520, 120);
    Move(510, 120);
    EXPECT_FALSE(box->Panning());
    Move(500, 120);
    EXPECT_TRUE(box->Panning());
    // The whole 30 pixels count, including those before the press became a drag: -266 + 30 = -236.
    EXPECT_EQ(box->Org(), -236);
    EXPECT_EQ(item2->XPos(), 452);
    Up(500, 120);
    EXPECT_FALSE(box->Panning());
    // Released, the nearest item glides back to the middle.
    EXPECT_TRUE(box->Gliding());
    Frames(8);
    EXPECT_EQ(box->Org(), -266);
    // Empty for two reasons: the drag clicked neither box nor item, and item 0 was the centred
    // item all along, so its return is no news.
    EXPECT_TRUE(Reports.isEmpty());
    // A drag must leave the item able to take the next click, or it would stay deaf after the
    // first scroll.
    EXPECT_TRUE(item2->EnableClickEvent);
}

TEST_F(ScrollboxPlay, ItemIndexWithoutAutoCentreBringsTheItemToTheStartEdge)
{
    // Without centring the range is plain: 5 × 108 - 300 = 240 at the far end and 0 at the near
    // one.
    TDGObjScrollbox* box = LoadBox(*this, 5, 300, [](TDGScene&, TDGObjScrollbox& b) { Set(b, pnAutoCenter, 0); });
    ASSERT_TRUE(box);
    EXPECT_EQ(box->MaxScroll(), 240);
    EXPECT_EQ(box->MinOrg(), 0);
    Play();
    // The middle of the box is x 150, and item 1 covers 108 to 207.
    Frames(1);
    // The lead-in glide of 0 ends at once and tells the item in the middle.
    EXPECT_EQ(Reports, QStringList({"Item1 1 0"}));
    TDGObjBase* item2 = Obj<TDGObjDraw>(QStringLiteral("Item2"));
    ASSERT_TRUE(item2);
    // The result must not depend on where the row stood: from before, between or beyond, item 2
    // ends at 2 × 108 = 216.
    for (const float from : {0.0f, 100.0f, 240.0f}) {
        Set(*box, pnPosition, from);
        Set(*box, pnItemIndex, 2);
        EXPECT_EQ(item2->XPos(), 0) << from;
        EXPECT_EQ(box->Org(), 216) << from;
    }
    // As far as the range allows.
    Set(*box, pnItemIndex, 3);
    EXPECT_EQ(box->Org(), 240);
    Set(*box, pnItemIndex, 7);
    EXPECT_EQ(box->Org(), 240);
    // None of it is announced.
    EXPECT_EQ(box->ItemIndex(), 1);
    EXPECT_EQ(Reports.size(), 1);
}

TEST_F(ScrollboxPlay, WithoutAutoCentreTheLeadInStandsBeforeTheFirstItem)
{
    TDGObjScrollbox* box = LoadBox(*this, 5, 300, [](TDGScene&, TDGObjScrollbox& b) {
        Set(b, pnAutoCenter, 0);
        Set(b, pnLeading, 20);
    });
    ASSERT_TRUE(box);
    // The lead-in of 20 widens the range at the near end only.
    EXPECT_EQ(box->MinOrg(), -20);
    Play();
    Frames(1);
    // Its step goes the other way: the row is at the lead-in after one tick.
    EXPECT_FALSE(box->Gliding());
    EXPECT_EQ(box->Org(), -20);
    // An origin of -20 alone would put the item at 20; the lead-in inside the row adds another 20.
    // Item 1 then covers 148 to 247 and still holds the middle at 150.
    EXPECT_EQ(Obj<TDGObjDraw>(QStringLiteral("Item0"))->XPos(), 40);
    EXPECT_EQ(Reports, QStringList({"Item1 1 0"}));
    // Presses and releases start no glide.
    Down(100, 120);
    Up(100, 120);
    EXPECT_FALSE(box->Gliding());
}

TEST_F(ScrollboxPlay, AHiddenItemTakesNoRoomButTheMiddleIsStillTestedWhereItStood)
{
    TDGObjScrollbox* box = LoadBox(*this, 5, 300, [](TDGScene&, TDGObjScrollbox& b) { Set(b, pnAutoCenter, 0); });
    ASSERT_TRUE(box);
    Play();
    Frames(1);
    TDGObjBase* item1 = Obj<TDGObjDraw>(QStringLiteral("Item1"));
    TDGObjBase* item2 = Obj<TDGObjDraw>(QStringLiteral("Item2"));
    ASSERT_TRUE(item1 && item2);
    EXPECT_EQ(box->CenterItemIndex(), 1);
    // No frame runs before the positions are read, so Layout is called directly to apply the
    // change.
    Set(*item1, pnVisible, 0);
    box->Layout();
    EXPECT_EQ(item2->XPos(), 108);
    // The hidden item keeps its old x of 108, where item 2 now stands too.
    EXPECT_EQ(item1->XPos(), 108);
    EXPECT_EQ(box->MaxScroll(), 4 * 108 - 300);
    // Both items cover the middle at 150, and the answer is the earlier one, though it is hidden.
    EXPECT_EQ(box->CenterItemIndex(), 1);
}

TEST_F(ScrollboxPlay, TheWheelMovesTheRowTenPixelsANotchAndLeavesItOffCentre)
{
    TDGObjScrollbox* box = LoadBox(*this, 5, 640);
    ASSERT_TRUE(box);
    Play();
    Frames(8);
    // A notch is 120 units, and a negative one raises the origin: -266 + 10 = -256.
    EXPECT_TRUE(Scene().MouseWheel(-120, 320, 120));
    EXPECT_EQ(box->Org(), -256);
    // Unlike a released drag, the wheel starts no glide, so eight more ticks change nothing.
    Frames(8);
    EXPECT_EQ(box->Org(), -256);
    EXPECT_FALSE(box->Gliding());
    Scene().MouseWheel(120, 320, 120);
    Scene().MouseWheel(120, 320, 120);
    // Two notches back would give -276; the range holds the row at -270.
    EXPECT_EQ(box->Org(), -270);
    // The box covers y 20 to 219, so the wheel at 230 is not taken.
    EXPECT_FALSE(Scene().MouseWheel(120, 320, 230));
}

TEST_F(ScrollboxPlay, AGlideToAPlaceBeyondTheRangeStillEnds)
{
    // One item: the origin cannot leave 0, yet centring asks for -266.
    TDGObjScrollbox* box = LoadBox(*this, 1, 640);
    ASSERT_TRUE(box);
    Play();
    EXPECT_TRUE(box->Gliding());
    Frames(1);
    // The glide has to end by itself. If it waited to arrive at -266 it would run on for ever and
    // the item would never be reported.
    EXPECT_FALSE(box->Gliding());
    EXPECT_EQ(box->Org(), 0);
    EXPECT_EQ(Reports, QStringList({"Item0 0 0"}));
}

// A column box "Box" of 200 × 300 at (10, 10) with n items and a bar "Bar"
// bound to it; playing.
TDGObjScrollbox* PlayColumn(TScrollScene& f, int n)
{
    f.View = {500, 400};
    const int picture = f.AddPicture(Plain(100, 50, ItemColour));
    f.Load([&](TDGScene& scene) {
        TDGObjScrollbox& box = f.Box(scene, n, picture, 10, 10, 200, 300);
        Set(box, pnOrientation, 1);
        Set(box, pnAutoCenter, 0);
        // The bar is named before it exists in the scene and in another case, bar for Bar. Binding
        // therefore has to happen later and ignore case.
        Set(box, pnScrollbar, 0, QStringLiteral("bar"));
        f.Place<TDGObjScrollbar>(scene, QStringLiteral("Bar")).SetPosition(400, 0);
    });
    f.Play();
    return f.Obj<TDGObjScrollbox>(QStringLiteral("Box"));
}

TEST_F(ScrollboxPlay, ABoundBarStandsBesideTheColumnAndScrollsIt)
{
    TDGObjScrollbox* box = PlayColumn(*this, 10);
    ASSERT_TRUE(box);
    TDGObjScrollbar* bar = Obj<TDGObjScrollbar>(QStringLiteral("Bar"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(box->Scrollbar(), bar);
    EXPECT_EQ(bar->RelObj(), box);
    EXPECT_EQ(bar->XPos(), 210);
    EXPECT_EQ(bar->YPos(), 10);
    EXPECT_EQ(bar->Height(), 300);
    EXPECT_EQ(bar->Orientation(), 1);
    // An item takes 50 + 8 = 58 pixels down the column, so 10 × 58 - 300 = 280. The bar takes its
    // place, length, direction and range from the box.
    EXPECT_EQ(bar->Max(), 280);
    EXPECT_TRUE(bar->Visible());
    Frames(1);
    // The drawn box of 50 has 250 pixels for 280 units.
    ASSERT_TRUE(Down(216, 20));
    Move(216, 45);
    Up(216, 45);
    // The pointer moves 25 pixels along a path of 250, which is 25 × 280 / 250 = 28 units.
    EXPECT_EQ(bar->Position(), 28);
    EXPECT_EQ(box->Org(), 28);
    TDGObjBase* item0 = Obj<TDGObjDraw>(QStringLiteral("Item0"));
    ASSERT_TRUE(item0);
    EXPECT_EQ(item0->YPos(), 10 - 28);
    // Across the column the item is centred: 10 + (200 - 100) / 2 = 60.
    EXPECT_EQ(item0->XPos(), 60);
    // Scrolling the box moves the bar along.
    Scene().MouseWheel(-120, 100, 100);
    EXPECT_EQ(bar->Position(), 38);
    Frames(1);
    ExpectShownAsDrawn();
}

TEST_F(ScrollboxPlay, ABoundBarIsHiddenWhenNothingCanScroll)
{
    TDGObjScrollbox* box = PlayColumn(*this, 2);
    ASSERT_TRUE(box);
    ASSERT_TRUE(box->Scrollbar());
    // Two items need 2 × 58 = 116 pixels of the 300, so there is nothing to scroll.
    EXPECT_EQ(box->MaxScroll(), 0);
    EXPECT_FALSE(box->Scrollbar()->Visible());
}

TEST_F(ScrollboxPlay, ABoundBarThatIsFreedIsLetGo)
{
    TDGObjScrollbox* box = PlayColumn(*this, 10);
    ASSERT_TRUE(box);
    // The scene frees the bar, not the box. After a frame the box must hold no pointer to it, and
    // the wheel must still scroll the row.
    Scene().DeleteThis(box->Scrollbar());
    Frames(1);
    EXPECT_EQ(box->Scrollbar(), nullptr);
    Scene().MouseWheel(-120, 100, 100);
    EXPECT_EQ(box->Org(), 10);
}

TEST_F(ScrollboxPlay, DrawingTheItemsMovesNoneOfThem)
{
    View = {1000, 300};
    const int picture = AddPicture(Plain(100, 50, ItemColour));
    Load([&](TDGScene& scene) {
        // Where the first item lies on the box's canvas, not on the scene.
        Place<TDGObjDraw>(scene, QStringLiteral("Wall"), picture).SetPosition(250, 60);
        TDGObjScrollbox& box = Box(scene, 5, picture, 300, 40, 640, 200);
        // The handlers are attached to every item, so a position changed only for the time of
        // drawing would show up as a move or as a collision with the wall.
        for (const auto& item : box.Objects()) {
            Report(*item, msMove);
            On(*item, msCollide, "RaiseEvent THIS 2, 0");
            item->SetCollision(true);
            item->ChangeCollideObjName(QStringLiteral("Wall"));
        }
    });
    Play();
    Frames(8);
    // 300 + 266 = 566 in the scene, far from the wall. On the box's canvas the item lies at (266,
    // 75), which would overlap the wall's 250 to 349 by 60 to 109.
    ASSERT_EQ(Obj<TDGObjDraw>(QStringLiteral("Item0"))->XPos(), 566);
    Reports.clear();
    Frames(3);
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
    ExpectShownAsDrawn();
}

TEST_F(ScrollboxPlay, TheItemsAreClippedToTheBoxAndTheShownFrameFollowsTheScrolling)
{
    View = {300, 140};
    const int back = AddPicture(Plain(300, 140, 0xFF306030));
    const int picture = AddPicture(Plain(100, 50, ItemColour));
    Load([&](TDGScene& scene) {
        Place<TDGObjDraw>(scene, QStringLiteral("Back"), back);
        Box(scene, 5, picture, 20, 20, 250, 100);
    });
    TDGObjScrollbox* box = Obj<TDGObjScrollbox>(QStringLiteral("Box"));
    ASSERT_TRUE(box);
    Play();
    Frames(8);
    // Item 1 runs on to x 299; the box ends at 270.
    EXPECT_EQ(Obj<TDGObjDraw>(QStringLiteral("Item1"))->XPos(), 199);
    const QImage& shown = Shown();
    EXPECT_TRUE(shown.save(OutputPath(QStringLiteral("scrollbox_clipped.png"))));
    // Three points on one line: item 1 inside the box, item 1 past the box's edge, where the
    // background must show, and the gap between item 0, which ends at 190, and item 1.
    EXPECT_EQ(shown.pixel(260, 70), ItemColour);
    EXPECT_EQ(shown.pixel(280, 70), 0xFF306030u);
    EXPECT_EQ(shown.pixel(195, 70), 0xFF306030u);
    ExpectShownAsDrawn();
    for (int notch = 0; notch < 4; ++notch) {
        Scene().MouseWheel(-120, 100, 70);
        Frames(1);
        // Compared after every frame, since a later redraw could cover up a region that was missed
        // earlier.
        ExpectShownAsDrawn();
    }
    EXPECT_EQ(box->Org(), -71 + 40);
    TMouseGestureInfo flick;
    flick.SwipingX = true;
    // A positive velocity lowers the origin, so the row now runs back the other way.
    flick.VelocityX = 800;
    Down(100, 70);
    Up(100, 70, flick);
    for (int tick = 0; tick < 12; ++tick) {
        Frames(1);
        ExpectShownAsDrawn();
    }
}

TEST_F(ScrollboxPlay, ARecordRoundTripsItsSettingsAndItemsAndACloneCopiesThem)
{
    TDGObjScrollbox* box = LoadBox(*this, 3, 400, [](TDGScene&, TDGObjScrollbox& b) {
        const struct {
            uint16_t Number;
            // Each value differs from its default, so a setting lost on the way cannot pass
            // unnoticed.
            double Value;
        } values[] = {{pnOrientation, 1}, {pnSpacing, 12}, {pnAutoCenter, 0}, {pnLeading, 5}, {pnBottomSpace, 7}};
        for (const auto& v : values)
            Set(b, v.Number, v.Value);
        Set(b, pnScrollbar, 0, QStringLiteral("Bar"));
    });
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Objects().size(), 3u);
    EXPECT_EQ(Number(*box, pnSpacing), 12);
    ExpectRecordRoundTrip(*box);
    ExpectCloneKeeps(*box);
    const std::unique_ptr<TDGObjBase> clone = Scene().CreateNewFrom(*box);
    ASSERT_TRUE(clone);
    ASSERT_NE(clone->ProvideObjectList(), nullptr);
    EXPECT_EQ(clone->ProvideObjectList()->size(), 3u);
    double value = 0;
    QString text;
    TDGObjBase* obj = nullptr;
    // No bar of that name is in this scene, so the property is still text. The clone must carry
    // the name, or it could not bind later.
    EXPECT_EQ(clone->GetValue(pnScrollbar, value, text, obj), vkText);
    EXPECT_EQ(text, QStringLiteral("Bar"));
}

}  // namespace
}  // namespace kv::test
