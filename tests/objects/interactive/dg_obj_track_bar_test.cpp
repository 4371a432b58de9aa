// The track bar: its settings and record, the box's place, the drag and the
// track clicks, the pass fill, and what a clone keeps.
#include "scroll_scene.h"

#include "graphics/draw/hls_color.h"
#include "graphics/text/data_string_list.h"
#include "scene/object/property_names.h"
#include "test_support.h"

#include <QColor>

namespace kv::test {
namespace {

using TrackBarPlay = TScrollScene;

// Lets a test build a fresh scene inside a loop. TScrollScene serves as a test fixture, and such a
// class cannot be created until TestBody is defined, so an empty one is given.
struct TRow : TScrollScene {
    void TestBody() override {}
};

TEST(TrackBar, ANewOneIsAHorizontalBarOf100By20)
{
    TDGObjTrackBar bar;
    EXPECT_EQ(bar.Style(), 44);
    EXPECT_EQ(bar.Width(), 100);
    EXPECT_EQ(bar.Height(), 20);
    EXPECT_FALSE(bar.IgnoreClick());
    // Colour numbers hold red in the low byte: the passed colour 0xFF0000 shows on screen as
    // QColor(0, 0, 255), which is blue.
    const struct {
        uint16_t Number;
        double Value;
    } defaults[] = {
        {pnSize, 10},        {pnPosition, 0},           {pnMax, 100},
        {pnColor, 0xFFFFFF}, {pnBorderColor, 0x808080}, {pnBorderSize, 1},
        {pnOrientation, 0},  {pnTracking, 1},           {pnBoxButtonID, -1},
        {pnFillPassed, 1},   {pnPassedColor, 0xFF0000},
    };
    for (const auto& d : defaults)
        EXPECT_EQ(Number(bar, d.Number), d.Value) << d.Number;
}

TEST(TrackBar, ItsPropertyNumbersAreTheNamedOnes)
{
    // The numbers are written out instead of using the pn constants, so a constant that changes
    // its value or name is noticed here.
    const struct {
        uint16_t Number;
        const char16_t* Name;
    } rows[] = {
        {96, u"Size"},         {102, u"Position"},   {103, u"Max"},         {136, u"Color"},
        {140, u"BorderColor"}, {141, u"BorderSize"}, {213, u"Orientation"}, {224, u"Tracking"},
        {238, u"BoxButtonID"}, {366, u"FillPassed"}, {367, u"PassedColor"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PropertyName(row.Number), QStringView(row.Name));
    TDGObjTrackBar bar;
    TDataStringList list;
    bar.GetPropsToList(list);
    // The bar's own properties close the offered list in exactly this order. Orientation, 213, is
    // not among these last ten.
    const int32_t last[] = {102, 103, 224, 238, 136, 96, 140, 141, 366, 367};
    const int n = int(std::size(last));
    // Must stop the test when it fails, since a shorter list would make the index below negative.
    ASSERT_GE(list.Count(), n);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(list.Data(list.Count() - n + i), last[i]);
}

TEST(TrackBar, TheWritersHoldTheirValues)
{
    // The writer holds the border to 0..10, the position to 0..Max (100 on a new bar) and the
    // maximum to 0 or more. Orientation has no such limit here, so 7 stays 7.
    const struct {
        const char* Name;
        uint16_t Number;
        double Value;
        double Expected;
    } rows[] = {
        {"a border above 10", pnBorderSize, 20, 10},
        {"a border below 0", pnBorderSize, -1, 0},
        {"a position past the maximum", pnPosition, 150, 100},
        {"a position below 0", pnPosition, -4, 0},
        {"a maximum below 0", pnMax, -5, 0},
        {"an orientation as given", pnOrientation, 7, 7},
        {"tracking off", pnTracking, 0, 0},
    };
    for (const auto& row : rows) {
        // One bar per row, because a maximum lowered by one row would limit the positions written
        // by a later one.
        TDGObjTrackBar bar;
        Set(bar, row.Number, row.Value);
        EXPECT_EQ(Number(bar, row.Number), row.Expected) << row.Name;
    }
}

TEST(TrackBar, ThePropertyTextStoresWhatItSaysAndUnreadableValuesTakeTheirDefaults)
{
    // Text values are not held to the writer's limits: a border of 20 stays 20, where the writer
    // would make it 10. An unreadable Max gives 0, although a new bar has 100. The text keys BoxID
    // and Orient are shorter than the property names BoxButtonID and Orientation.
    const struct {
        const char* Line;
        uint16_t Number;
        double Expected;
    } rows[] = {
        {"BorderSize:20", pnBorderSize, 20},
        {"BorderSize:x", pnBorderSize, 1},
        {"Max:-4", pnMax, -4},
        {"Max:x", pnMax, 0},
        {"Size:x", pnSize, 10},
        {"BoxID:x", pnBoxButtonID, -1},
        {"Orient:2", pnOrientation, 2},
        {"Tracking:0", pnTracking, 0},
    };
    for (const auto& row : rows) {
        TDGObjTrackBar bar;
        bar.SetPropsFromText(QString::fromLatin1(row.Line));
        EXPECT_EQ(Number(bar, row.Number), row.Expected) << row.Line;
    }
}

// A bar "Bar" at (20, 20) that reports each OnClick, set up by set; playing.
TDGObjTrackBar* PlayBar(TScrollScene& f, const std::function<void(TDGObjTrackBar&)>& set = {})
{
    f.Load([&](TDGScene& scene) {
        TDGObjTrackBar& bar = f.Place<TDGObjTrackBar>(scene, QStringLiteral("Bar"));
        bar.SetPosition(20, 20);
        f.Report(bar, msClick);
        // Runs last, so a test's own settings replace the place and the report set up above.
        if (set)
            set(bar);
    });
    f.Play();
    return f.Obj<TDGObjTrackBar>(QStringLiteral("Bar"));
}

TEST_F(TrackBarPlay, TheDefaultBarShowsItsKnobAndThePassFillUpToIt)
{
    TDGObjTrackBar* bar = PlayBar(*this);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(bar->DrawnBox());
    EXPECT_EQ(bar->DrawnBox()->Width(), 20);
    EXPECT_EQ(bar->DrawnBox()->Height(), 20);
    // 30 of 100 on a bar 100 wide puts the knob's centre at 30. The knob is 20 wide, so its left
    // edge is 30 - 10 = 20.
    Set(*bar, pnPosition, 30);
    EXPECT_EQ(bar->BoxPos().X, 20);
    EXPECT_EQ(bar->BoxPos().Y, 0);
    Frames(1);
    const QImage& shown = Shown();
    EXPECT_TRUE(shown.save(OutputPath(QStringLiteral("trackbar_default.png"))));
    // The knob takes the bar's white with its luminance lowered by 25, which tells it apart from
    // the plain white track at x 90.
    const QColor knob = QColor::fromRgba(ChangeLuminance(0xFFFFFFFF, -25));
    // View coordinates: the bar starts at x 20, so the knob covers 40 to 59. Pixel 39 is therefore
    // the last one of the fill, and 50 is the knob's middle.
    const struct {
        const char* Name;
        int X, Y;
        QColor Colour;
    } pixels[] = {
        {"the pass fill", 30, 29, QColor(0, 0, 255)},
        {"the fill up to the knob", 39, 29, QColor(0, 0, 255)},
        {"the knob's middle", 50, 30, knob},
        {"the track past the knob", 90, 29, QColor(255, 255, 255)},
        {"the border", 90, 25, QColor(0x80, 0x80, 0x80)},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(QColor::fromRgba(shown.pixel(p.X, p.Y)), p.Colour) << p.Name;
    ExpectShownAsDrawn();
}

TEST_F(TrackBarPlay, DraggingTheBoxSetsThePositionByItsCentre)
{
    for (const bool tracking : {true, false}) {
        // Each pass needs its own scene, since the count of reports would otherwise carry over
        // from the tracking pass to the other.
        TRow f;
        TDGObjTrackBar* bar = PlayBar(f, [tracking](TDGObjTrackBar& b) {
            // A range of 10 over 100 pixels makes 10 pixels worth 1 in position, so the drag below
            // ends on a fraction.
            Set(b, pnMax, 10);
            Set(b, pnTracking, tracking);
        });
        ASSERT_TRUE(bar);
        // At position 0 the knob's centre lies on the left edge.
        ASSERT_TRUE(f.Down(25, 30));
        // View x 25 is x 5 on the bar, inside the box, which spans -10 to 10 at position 0.
        EXPECT_EQ(bar->Pressed(), TDGObjTrackBar::tpBox);
        f.Move(50, 30);
        // The box keeps the 5 pixels between its centre and the grip. The pointer went 25 to the
        // right, so the centre is at 25 and the position is 25 / 100 * 10 = 2.5. Placing the
        // centre under the pointer would give 3.
        EXPECT_FLOAT_EQ(bar->Position(), 2.5f) << tracking;
        EXPECT_FLOAT_EQ(bar->BoxPos().X, 15) << tracking;
        // With tracking the move itself reports a click; without it nothing is reported until the
        // button is released.
        EXPECT_EQ(f.CountOf(QStringLiteral("Bar 1 0")), tracking ? 1 : 0);
        // A script cannot move the box from under the pointer.
        Set(*bar, pnPosition, 9);
        EXPECT_FLOAT_EQ(bar->Position(), 2.5f) << tracking;
        f.Up(50, 30);
        // The total is 1 either way: the release reports the change when tracking is off and adds
        // nothing when the move has already reported it.
        EXPECT_EQ(f.CountOf(QStringLiteral("Bar 1 0")), 1) << tracking;
    }
}

TEST_F(TrackBarPlay, AVerticalBarStartsAtTheBottomAndRisesWithTheDrag)
{
    TDGObjTrackBar* bar = PlayBar(*this, [](TDGObjTrackBar& b) {
        Set(b, pnOrientation, 1);
        b.SetSize(20, 100);
    });
    ASSERT_TRUE(bar);
    ASSERT_TRUE(bar->DrawnBox());
    EXPECT_EQ(bar->DrawnBox()->Width(), 20);
    // The box is 20 high and its centre starts on the bottom edge, y 100, so its top is at 90.
    EXPECT_EQ(bar->BoxPos().Y, 90);
    ASSERT_TRUE(Down(30, 115));
    // A vertical position grows upwards. The pointer rises 50 of the bar's 100 pixels, so the
    // position becomes 50 and the box's top goes from 90 to 40.
    Move(30, 65);
    Up(30, 65);
    EXPECT_EQ(bar->Position(), 50);
    EXPECT_EQ(bar->BoxPos().Y, 40);
    // Above the box is the far side: a click there raises it by 8.
    Down(30, 30);
    Up(30, 30);
    EXPECT_EQ(bar->Position(), 58);
}

TEST_F(TrackBarPlay, AClickOnTheTrackBesideTheBoxMovesItByEightWithoutOnClick)
{
    TDGObjTrackBar* bar = PlayBar(*this);
    ASSERT_TRUE(bar);
    // With a small range the step ends at either end.
    const struct {
        int32_t Max;
        float X;
        float Position;
        float Expected;
    } rows[] = {{100, 80, 0, 8}, {100, 22, 50, 42}, {10, 100, 5, 10}, {10, 30, 3, 0}};
    // The step is 8 towards the click, held to the range: 5 + 8 stops at the maximum of 10, and 3
    // - 8 stops at 0. In the second row x 22 lies left of the box, so 50 falls to 42.
    for (const auto& row : rows) {
        // Max comes before Position because a written position is held to the current maximum.
        // After a row with Max 10, a 50 written first would end as 10.
        Set(*bar, pnMax, row.Max);
        Set(*bar, pnPosition, row.Position);
        ASSERT_TRUE(Down(row.X, 30));
        EXPECT_NE(bar->Pressed(), TDGObjTrackBar::tpBox);
        Up(row.X, 30);
        EXPECT_EQ(bar->Position(), row.Expected) << row.X << " from " << row.Position;
    }
    EXPECT_EQ(CountOf(QStringLiteral("Bar 1 0")), 0);
    // View y 50 is 30 below the bar's top, past its height of 20, so the press is not taken.
    EXPECT_FALSE(Down(20, 50));
}

TEST_F(TrackBarPlay, ATwoFramePictureShowsItsSecondFrameUpToTheBox)
{
    const int sheet = AddPicture(FrameListSheet(2, 100, 20));
    Load([&](TDGScene& scene) { Place<TDGObjTrackBar>(scene, QStringLiteral("Bar"), sheet).SetPosition(20, 20); });
    Play();
    TDGObjTrackBar* bar = Obj<TDGObjTrackBar>(QStringLiteral("Bar"));
    ASSERT_TRUE(bar);
    // With a picture there is no drawn track; the sheet's frames take its place.
    EXPECT_FALSE(bar->DrawnTrack());
    EXPECT_EQ(bar->Width(), 100);
    // The centre is at view x 20 + 50 = 70 and the box covers about 60 to 80, so the pixels at 45
    // and 95 lie clear of it, one on each side.
    Set(*bar, pnPosition, 50);
    Frames(1);
    const QImage& shown = Shown();
    EXPECT_EQ(shown.pixel(45, 25), FrameColour(2).rgba());
    EXPECT_EQ(shown.pixel(95, 25), FrameColour(1).rgba());
    ExpectShownAsDrawn();
}

// A bar whose every stored setting differs from its default.
void SetEverything(TDGObjTrackBar& bar)
{
    const struct {
        uint16_t Number;
        double Value;
    } values[] = {
        {pnSize, 14},        {pnMax, 40},     {pnColor, 0x00C0FF}, {pnBorderColor, 0x004080},
        {pnBorderSize, 1.5}, {pnTracking, 0}, {pnFillPassed, 0},   {pnPassedColor, 0x00FF00},
        {pnOrientation, 1},
    };
    for (const auto& v : values)
        Set(bar, v.Number, v.Value);
}

TEST_F(TrackBarPlay, ARecordRoundTripsEverySettingAndACloneCopiesAndDrawsThem)
{
    // Set before loading and made large enough for both bars: the clone at (60, 20) measures 20 by
    // 100 and reaches y 120.
    View = {160, 160};
    Load([&](TDGScene& scene) {
        TDGObjTrackBar& bar = Place<TDGObjTrackBar>(scene, QStringLiteral("Bar"));
        bar.SetSize(20, 100);
        SetEverything(bar);
    });
    TDGObjTrackBar* bar = Obj<TDGObjTrackBar>(QStringLiteral("Bar"));
    ASSERT_TRUE(bar);
    // Borders are not rounded to whole numbers, so 1.5 must survive the write before the record is
    // tested.
    EXPECT_EQ(Number(*bar, pnBorderSize), 1.5);
    ExpectRecordRoundTrip(*bar);
    ExpectCloneKeeps(*bar);
    Play();
    Set(*bar, pnPosition, 30);
    TDGObjBase* clone = Scene().NewFrom(bar);
    ASSERT_TRUE(clone);
    clone->SetPosition(60, 20);
    EXPECT_EQ(Number(*clone, pnPosition), 30);
    // The clone's drawn track has the source's width, colour and border.
    Frames(1);
    const QImage& shown = Shown();
    EXPECT_TRUE(shown.save(OutputPath(QStringLiteral("trackbar_clone.png"))));
    // Both points are the same spot, (10, 70), on their own bar. At 30 of 40 the box's centre is
    // 75 pixels above the bottom, at y 25, so the spot shows bare track; the pass fill is off. The
    // stored 0x00C0FF reads as QColor(0xFF, 0xC0, 0x00) because red is the low byte.
    for (const QPoint at : {QPoint(10, 70), QPoint(70, 90)})
        EXPECT_EQ(QColor::fromRgba(shown.pixel(at)), QColor(0xFF, 0xC0, 0x00)) << at.x();
    ExpectShownAsDrawn();
}

}  // namespace
}  // namespace kv::test
