// The scroll bar: its settings and record, the drawn box's size and place,
// held arrows and track, the drag, hits on a turned bar, and its drawing.
#include "scroll_scene.h"

#include "graphics/text/data_string_list.h"
#include "scene/object/property_names.h"
#include "test_support.h"

#include <QColor>

namespace kv::test {
namespace {

using ScrollbarPlay = TScrollScene;

struct TRow : TScrollScene {
    void TestBody() override {}
};

TEST(Scrollbar, ANewOneIsAVerticalSmallBarOf12By150)
{
    TDGObjScrollbar bar;
    EXPECT_EQ(bar.Style(), 33);
    EXPECT_EQ(bar.Width(), 12);
    EXPECT_EQ(bar.Height(), 150);
    EXPECT_EQ(bar.ID(), -1);
    // Set against these, later tests can tell a value that was written or read from one that was
    // there all along. The three picture numbers are -1, which stands for no picture, so a new bar
    // has no arrows.
    const struct {
        uint16_t Number;
        double Value;
    } defaults[] = {
        {pnPosition, 0},    {pnMax, 100},         {pnColor, 0x505050}, {pnOrientation, 1},
        {pnUpButtonID, -1}, {pnDownButtonID, -1}, {pnBoxButtonID, -1}, {pnBoxColor, 0x202020},
        {pnSmallStyle, 1},  {pnAngle, 0},         {pnCenterX, 0.5},    {pnCenterY, 0.5},
    };
    for (const auto& d : defaults)
        EXPECT_EQ(Number(bar, d.Number), d.Value) << d.Number;
    // Its track and box are drawn at once.
    ASSERT_TRUE(bar.DrawnTrack());
    EXPECT_EQ(bar.DrawnTrack()->Width(), 12);
    ASSERT_TRUE(bar.DrawnThumb());
    // The box gets what the range leaves of the track: 150 - 100 = 50.
    EXPECT_EQ(bar.DrawnThumb()->Height(), 50);
}

TEST(Scrollbar, ItsPropertyNumbersAreTheNamedOnes)
{
    const struct {
        uint16_t Number;
        const char16_t* Name;
    } rows[] = {
        {102, u"Position"},    {103, u"Max"},          {121, u"DibID"},      {125, u"Angle"},
        {136, u"Color"},       {213, u"Orientation"},  {236, u"UpButtonID"}, {237, u"DownButtonID"},
        {238, u"BoxButtonID"}, {239, u"AffectObject"}, {255, u"BoxColor"},   {256, u"SmallStyle"},
        {355, u"CenterX"},     {356, u"CenterY"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PropertyName(row.Number), QStringView(row.Name));
    TDGObjScrollbar bar;
    TDataStringList list;
    bar.GetPropsToList(list);
    const int32_t last[] = {102, 103, 125, 355, 356};
    const int n = int(std::size(last));
    // Stops here on a short list, since the loop below would otherwise ask for entries before the
    // first.
    ASSERT_GE(list.Count(), n);
    // Counts back from the end, so entries that come before these five may change freely.
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(list.Data(list.Count() - n + i), last[i]);
}

// The box is as long as the track less the maximum, but at least 50: 300 - 100 gives 200, while
// 150 - 400 gives 50. Its offset is the position's share of the room that is left, so 200 of 400
// on a track of 150 is half of 150 - 50, which is 50. Two rows leave that rule: position 1 still
// gives 0, and a box longer than its track, where the room would be 40 - 50 = -10, gives 1.
TEST(Scrollbar, TheDrawnBoxMovesOnePixelAUnitWhereTheTrackAllows)
{
    const struct {
        const char* Name;
        int Length;
        int Max;
        bool Vertical;
        float Position;
        int Thumb;
        float Offset;
    } rows[] = {
        {"the default bar", 150, 100, true, 50, 50, 50},
        {"at position 1 still at the top", 150, 100, true, 1, 50, 0},
        {"a long track", 300, 100, true, 40, 200, 40},
        {"a range longer than the track", 150, 400, true, 200, 50, 50},
        {"a box longer than the track", 40, 100, true, 100, 50, 1},
        {"a horizontal bar", 200, 50, false, 25, 150, 25},
        {"no range", 150, 0, true, 0, 150, 0},
    };
    for (const auto& row : rows) {
        TDGObjScrollbar bar;
        bar.SetOrientation(row.Vertical ? 1 : 0);
        bar.SetSize(row.Vertical ? 12 : row.Length, row.Vertical ? row.Length : 12);
        // The range goes before the position, which is held to the maximum: 200 set while the
        // maximum is still 100 would end as 100.
        bar.SetMax(row.Max);
        bar.SetPosition(row.Position);
        EXPECT_EQ(bar.ThumbSize(), row.Thumb) << row.Name;
        EXPECT_FLOAT_EQ(bar.ThumbOffset(), row.Offset) << row.Name;
        ASSERT_TRUE(bar.DrawnThumb()) << row.Name;
        // The drawn picture has to follow each change as well as the calculated size, and its
        // length lies along the bar's direction.
        EXPECT_EQ(row.Vertical ? bar.DrawnThumb()->Height() : bar.DrawnThumb()->Width(), row.Thumb) << row.Name;
    }
}

TEST(Scrollbar, TheWritersHoldTheirValues)
{
    const struct {
        const char* Name;
        uint16_t Number;
        double Value;
        double Expected;
    } rows[] = {
        {"a position past the maximum", pnPosition, 120, 100},
        {"a position below 0", pnPosition, -5, 0},
        {"a position rounded", pnPosition, 2.5, 2},
        {"an orientation above 1", pnOrientation, 5, 1},
        {"a maximum below 0 is kept", pnMax, -3, -3},
    };
    for (const auto& row : rows) {
        TDGObjScrollbar bar;
        // A new bar is vertical already. Starting from 0 makes the orientation row prove that 5
        // was written as 1 and not just ignored.
        bar.SetOrientation(0);
        Set(bar, row.Number, row.Value);
        EXPECT_EQ(Number(bar, row.Number), row.Expected) << row.Name;
    }
    // A negative maximum is where the position ends.
    TDGObjScrollbar bar;
    Set(bar, pnMax, -3);
    Set(bar, pnPosition, 10);
    // The upper limit wins over the lower one: with the maximum at -3 the position ends below 0,
    // so code that uses it can't count on a position of 0 or more.
    EXPECT_EQ(bar.Position(), -3);
}

TEST(Scrollbar, ThePropertyTextStoresWhatItSaysAndUnreadableValuesTakeTheirDefaults)
{
    // Reading the text doesn't apply the writer's limits: an orientation of 5 stays 5, where the
    // script's writer makes it 1. The default for an unreadable value can also differ from that of
    // a new bar, as with the maximum, which becomes 0 and not 100. The dollar sign marks a
    // hexadecimal colour.
    const struct {
        const char* Line;
        uint16_t Number;
        double Expected;
    } rows[] = {
        {"Orient:5", pnOrientation, 5},
        {"Orient:x", pnOrientation, 1},
        {"Max:x", pnMax, 0},
        {"UpID:x", pnUpButtonID, -1},
        {"BoxID:3", pnBoxButtonID, 3},
        {"CenterX:x", pnCenterX, 0.5},
        {"CenterY:0.25", pnCenterY, 0.25},
        {"Angle:x", pnAngle, 0},
        {"Small:0", pnSmallStyle, 0},
        {"BoxColor:$000000FF", pnBoxColor, 0xFF},
    };
    for (const auto& row : rows) {
        TDGObjScrollbar bar;
        bar.SetPropsFromText(QString::fromLatin1(row.Line));
        EXPECT_EQ(Number(bar, row.Number), row.Expected) << row.Line;
    }
}

// A bar "Bar" at (20, 20) with arrow pictures of 12 × 12 above and below,
// set up by set; playing.
TDGObjScrollbar* PlayBar(TScrollScene& f, const std::function<void(TDGScene&, TDGObjScrollbar&)>& set = {})
{
    const int up = f.AddPicture(Plain(12, 12, 0xFF00A000));
    const int down = f.AddPicture(Plain(12, 12, 0xFFA00000));
    f.Load([&](TDGScene& scene) {
        TDGObjScrollbar& bar = f.Place<TDGObjScrollbar>(scene, QStringLiteral("Bar"));
        // With two numbers SetPosition places the bar in the scene; with one number it sets the
        // scroll position. At 12 × 150 the bar covers x 20 to 32 and y 20 to 170, so the up arrow
        // takes y 8 to 20 and the down arrow y 170 to 182. The presses in the tests below are
        // aimed by these numbers.
        bar.SetPosition(20, 20);
        bar.SetUpButtonID(up);
        bar.SetDownButtonID(down);
        // Each click adds a line to the reports, which the tests count to see how often the bar
        // told of a change.
        f.Report(bar, msClick);
        // Runs after the settings above, so a test can replace the place or size given here.
        if (set)
            set(scene, bar);
    });
    f.Play();
    // Looked up by name in the loaded scene, not kept from the callback that filled it.
    return f.Obj<TDGObjScrollbar>(QStringLiteral("Bar"));
}

TEST_F(ScrollbarPlay, AHeldArrowStepsOneAUnitATickAndEachStepIsAClick)
{
    TDGObjScrollbar* bar = PlayBar(*this);
    ASSERT_TRUE(bar);
    // y = 175 lies on the down arrow. The press itself doesn't step: ten ticks later the position
    // is 10, not 11.
    ASSERT_TRUE(Down(26, 175));
    EXPECT_EQ(bar->Pressed(), TDGObjScrollbar::spDown);
    Frames(10);
    EXPECT_EQ(bar->Position(), 10);
    EXPECT_EQ(CountOf(QStringLiteral("Bar 1 0")), 10);
    // At the maximum it stops changing, and the clicks stop with it.
    Set(*bar, pnMax, 12);
    // Two of the five ticks take the position from 10 to 12 and the other three change nothing, so
    // there are 12 clicks and not 15.
    Frames(5);
    EXPECT_EQ(bar->Position(), 12);
    EXPECT_EQ(CountOf(QStringLiteral("Bar 1 0")), 12);
    Up(26, 175);
    EXPECT_EQ(bar->Pressed(), TDGObjScrollbar::spNone);
    // The up arrow goes back.
    Down(26, 14);
    Frames(3);
    Up(26, 14);
    // Three steps back from 12.
    EXPECT_EQ(bar->Position(), 9);
}

TEST_F(ScrollbarPlay, AHeldTrackStepsEightATickPastThePointer)
{
    TDGObjScrollbar* bar = PlayBar(*this);
    ASSERT_TRUE(bar);
    // Below the box, near the bottom: the zone counts at the press only.
    ASSERT_TRUE(Down(26, 160));
    // At position 0 the box covers y 20 to 70, so 160 is on the track after it.
    EXPECT_EQ(bar->Pressed(), TDGObjScrollbar::spAfter);
    Frames(12);
    // Twelve steps of 8. The box now covers y 116 to 166 and so has reached the pointer at 160,
    // but the steps go on.
    EXPECT_EQ(bar->Position(), 96);
    Frames(1);
    // The thirteenth step would give 104 and is held to 100.
    EXPECT_EQ(bar->Position(), 100);
    Up(26, 160);
    // At position 100 the box covers y 120 to 170, which puts y = 30 on the track before it; two
    // ticks then take off 16.
    Down(26, 30);
    EXPECT_EQ(bar->Pressed(), TDGObjScrollbar::spBefore);
    Frames(2);
    Up(26, 30);
    EXPECT_EQ(bar->Position(), 84);
    // A script's position runs no click.
    const int clicks = CountOf(QStringLiteral("Bar 1 0"));
    Set(*bar, pnPosition, 3);
    Frames(1);
    EXPECT_EQ(CountOf(QStringLiteral("Bar 1 0")), clicks);
}

TEST_F(ScrollbarPlay, DraggingTheBoxMovesTheTrackLengthOverTheRange)
{
    TDGObjScrollbar* bar = PlayBar(*this);
    ASSERT_TRUE(bar);
    // The drawn box of 50 on a track of 150 has 100 pixels for 100 units.
    ASSERT_TRUE(Down(26, 45));
    EXPECT_EQ(bar->Pressed(), TDGObjScrollbar::spBox);
    // The bar holds the mouse while its box is dragged, so the move to y = 400 below, far outside
    // the bar, still counts.
    EXPECT_EQ(Scene().CaptureMouseObj(), bar);
    Move(26, 65);
    // 65 - 45 = 20 pixels, at one unit a pixel.
    EXPECT_EQ(bar->Position(), 20);
    EXPECT_EQ(CountOf(QStringLiteral("Bar 1 0")), 1);
    // Far past the end, the position stops at the maximum; back again.
    Move(26, 400);
    EXPECT_EQ(bar->Position(), 100);
    Move(26, 55);
    // The drag is measured from the press, 55 - 45 = 10. Adding up the single moves would lose
    // what was cut off at the maximum: 345 pixels back from 100 would end at 0.
    EXPECT_EQ(bar->Position(), 10);
    Up(26, 55);
    // One click for each of the three moves, as each changed the position; the release adds none.
    EXPECT_EQ(CountOf(QStringLiteral("Bar 1 0")), 3);
    // A box as long as the track has nowhere to go.
    Set(*bar, pnMax, 0);
    Set(*bar, pnPosition, 0);
    Set(*bar, pnMax, 100);
    // The box keeps its 50 pixels, so the room is 50 - 50 = 0. The drag of 20 pixels below has no
    // length to be set against, and a plain division by the room would be one by zero.
    bar->SetSize(12, 50);
    Down(26, 30);
    Move(26, 50);
    EXPECT_EQ(bar->Position(), 0);
}

TEST_F(ScrollbarPlay, AHorizontalBarHasItsArrowsBesideItAndTakesThem)
{
    TDGObjScrollbar* bar = PlayBar(*this, [](TDGScene&, TDGObjScrollbar& b) {
        b.SetOrientation(0);
        b.SetSize(200, 12);
    });
    ASSERT_TRUE(bar);
    // The rectangles are in scene coordinates, so the bar's place is taken off to compare them.
    EXPECT_EQ(bar->UpRect().Left - bar->XPos(), -12);
    EXPECT_EQ(bar->UpRect().Right - bar->XPos(), 0);
    EXPECT_EQ(bar->DownRect().Left - bar->XPos(), 200);
    EXPECT_EQ(bar->DownRect().Right - bar->XPos(), 212);
    // An edge belongs to the part that starts there: -12 is on the left arrow and -13 is outside,
    // 200 is already the right arrow and 212 is past it. The box is 200 - 100 = 100 long and at
    // the start, so 10 hits it and 160 hits the track after it.
    const struct {
        float X;
        bool Solid;
        uint8_t Zone;
    } rows[] = {
        {-12, true, TDGObjScrollbar::spUp},    {-1, true, TDGObjScrollbar::spUp},
        {200, true, TDGObjScrollbar::spDown},  {211, true, TDGObjScrollbar::spDown},
        {-13, false, TDGObjScrollbar::spNone}, {212, false, TDGObjScrollbar::spNone},
        {10, true, TDGObjScrollbar::spBox},    {160, true, TDGObjScrollbar::spAfter},
    };
    for (const auto& row : rows) {
        // IsSolidAt takes a point in the bar's own coordinates, HitZone one in the scene's.
        EXPECT_EQ(bar->IsSolidAt(row.X, 6), row.Solid) << row.X;
        EXPECT_EQ(bar->HitZone({bar->XPos() + row.X, bar->YPos() + 6}), row.Zone) << row.X;
    }
    // The right arrow steps it on.
    Down(bar->XPos() + 205, bar->YPos() + 6);
    Frames(4);
    Up(bar->XPos() + 205, bar->YPos() + 6);
    EXPECT_EQ(bar->Position(), 4);
}

TEST_F(ScrollbarPlay, ATurnedBarIsHitWhereItIsDrawn)
{
    // Room for the turned bar: with its arrow it reaches to x = 187.
    View = {200, 200};
    TDGObjScrollbar* bar = PlayBar(*this, [](TDGScene&, TDGObjScrollbar& b) {
        b.SetPosition(94, 25);
        Set(b, pnAngle, 90);
    });
    ASSERT_TRUE(bar);
    Frames(1);
    // Turned a quarter clockwise about its middle (100, 100), the box at
    // the top of the track now lies to the right of the middle.
    const QImage& shown = Shown();
    EXPECT_EQ(QColor(shown.pixel(150, 100)), QColor(0x20, 0x20, 0x20));
    EXPECT_EQ(QColor(shown.pixel(50, 100)), QColor(0x50, 0x50, 0x50));
    // The turned track ends at x = 175, so 180 is on the up arrow, which has to turn with the bar.
    EXPECT_TRUE(bar->PtInObject(180, 100));
    // The upright bar would cover this point, so a hit test that left out the angle would fail
    // here.
    EXPECT_FALSE(bar->PtInObject(100, 40));
    // The box lay 25 to 75 pixels above the middle and now covers x 125 to 175, with 150 at its
    // centre. By the same turn x = 50 is the lower part of the track, after the box.
    ASSERT_TRUE(Down(150, 100));
    EXPECT_EQ(bar->Pressed(), TDGObjScrollbar::spBox);
    Up(150, 100);
    Down(50, 100);
    EXPECT_EQ(bar->Pressed(), TDGObjScrollbar::spAfter);
    Up(50, 100);
    ExpectShownAsDrawn();
}

TEST_F(ScrollbarPlay, TheSmallAndTheRoundedStylesDrawTheirTrackAndBox)
{
    View = {120, 200};
    const int up = AddPicture(Plain(12, 12, 0xFF00A000));
    Load([&](TDGScene& scene) {
        TDGObjScrollbar& small = Place<TDGObjScrollbar>(scene, QStringLiteral("Small"));
        small.SetPosition(20, 20);
        small.SetUpButtonID(up);
        TDGObjScrollbar& rounded = Place<TDGObjScrollbar>(scene, QStringLiteral("Rounded"));
        rounded.SetPosition(60, 20);
        rounded.SetSmallStyle(false);
    });
    Play();
    // The position is not stored: it is set while playing.
    Set(*Obj<TDGObjScrollbar>(QStringLiteral("Rounded")), pnPosition, 100);
    Frames(1);
    const QImage& shown = Shown();
    EXPECT_TRUE(shown.save(OutputPath(QStringLiteral("scrollbar_styles.png"))));
    // The boxes are 50 long. The small one, at position 0, covers y 20 to 70; the rounded one, at
    // 100, covers y 120 to 170 and leaves its track bare at y = 60. The small track is probed 2
    // pixels from its left edge, because it is filled nearly to the side where the rounded one is
    // not.
    const struct {
        const char* Name;
        int X, Y;
        QColor Colour;
    } pixels[] = {
        {"the small track", 22, 150, QColor(0x50, 0x50, 0x50)},
        {"the small box", 26, 40, QColor(0x20, 0x20, 0x20)},
        {"the up arrow", 26, 12, QColor(0x00, 0xA0, 0x00)},
        {"the rounded track's bar", 66, 60, QColor(0x50, 0x50, 0x50)},
        {"the rounded box at the end", 66, 150, QColor(0x20, 0x20, 0x20)},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(QColor::fromRgba(shown.pixel(p.X, p.Y)), p.Colour) << p.Name;
    // The rounded track is a thin bar in the middle.
    EXPECT_NE(QColor::fromRgba(shown.pixel(61, 60)), QColor(0x50, 0x50, 0x50));
    ExpectShownAsDrawn();
}

TEST_F(ScrollbarPlay, ARelatedObjectThatIsFreedIsLetGo)
{
    TDGObjScrollbar* bar = PlayBar(*this, [this](TDGScene& scene, TDGObjScrollbar& b) {
        // Small and aside, so that it takes none of the presses.
        TDGObjScrollbox& other = Place<TDGObjScrollbox>(scene, QStringLiteral("Other"));
        other.SetPosition(150, 110);
        other.SetSize(5, 5);
        // The name is given in lower case and still finds the object called Other.
        Set(b, pnAffectObject, 0, QStringLiteral("other"));
    });
    ASSERT_TRUE(bar);
    auto* other = Obj<TDGObjScrollbox>(QStringLiteral("Other"));
    // Without this link the check for null after the deletion would prove nothing.
    ASSERT_EQ(bar->RelObj(), other);
    Scene().DeleteThis(other);
    Frames(1);
    // The bar has to drop its pointer by itself when the other object goes, or the next step would
    // scroll a freed object.
    EXPECT_EQ(bar->RelObj(), nullptr);
    // Scrolling nothing, the arrow still steps the bar and clicks.
    Down(26, 175);
    Frames(2);
    Up(26, 175);
    EXPECT_EQ(bar->Position(), 2);
    EXPECT_EQ(CountOf(QStringLiteral("Bar 1 0")), 2);
}

TEST_F(ScrollbarPlay, ABarImportedFromAnotherSceneDrawsItselfRounded)
{
    // An empty scene to import into; the bar comes from the file written below.
    Load({});
    const auto fill = [this](TDGScene& scene) {
        scene.SetDesigning(true);
        // These numbers count among the pictures of the scene that is being written, not those of
        // the scene that imports it.
        const int track = scene.AddDib(PictureOf(Plain(12, 150, 0xFF808080)), {});
        const int arrow = scene.AddDib(PictureOf(Plain(12, 12, 0xFF00A000)), {});
        TDGObjScrollbar& bar = Place<TDGObjScrollbar>(scene, QStringLiteral("Imported"), track);
        bar.SetUpButtonID(arrow);
        bar.SetDownButtonID(arrow);
        bar.SetBoxButtonID(arrow);
    };
    const QString other = WriteSceneFile(mixer, engine, registry, dir.filePath(QStringLiteral("other.gmf")), fill);
    ASSERT_TRUE(Scene().ImportFromFile(other));
    TDGObjScrollbar* bar = Obj<TDGObjScrollbar>(QStringLiteral("Imported"));
    ASSERT_TRUE(bar);
    // The bar arrives without its track picture and has to have drawn a track of its own.
    EXPECT_EQ(bar->ID(), -1);
    EXPECT_EQ(bar->DibObject(), nullptr);
    ASSERT_TRUE(bar->DrawnTrack());
    for (const uint16_t part : {pnUpButtonID, pnDownButtonID, pnBoxButtonID})
        EXPECT_EQ(Number(*bar, part), -1) << part;
    // A new bar has the small style at 1 and the settings above don't touch it, so the 0 comes
    // about on the way through file and import.
    EXPECT_EQ(Number(*bar, pnSmallStyle), 0);
}

// A bar whose every stored setting differs from its default.
void SetEverything(TDGObjScrollbar& bar, int picture)
{
    // A setting lost by the record or the clone would come back as its default, so a value equal
    // to the default would hide the loss. The position is left out because it isn't stored.
    const struct {
        uint16_t Number;
        double Value;
    } values[] = {
        {pnMax, 250},
        {pnColor, 0x123456},
        {pnBoxColor, 0x654321},
        {pnSmallStyle, 0},
        {pnAngle, 12.5},
        {pnCenterX, 0.25},
        {pnCenterY, 0.75},
        {pnUpButtonID, double(picture)},
        {pnDownButtonID, double(picture)},
        {pnBoxButtonID, double(picture)},
        {pnOrientation, 0},
    };
    for (const auto& v : values)
        Set(bar, v.Number, v.Value);
    // Takes a name instead of a number, so it stands outside the table.
    Set(bar, pnAffectObject, 0, QStringLiteral("Box"));
}

TEST_F(ScrollbarPlay, ARecordRoundTripsEverySettingAndACloneCopiesThem)
{
    const int arrow = AddPicture(Plain(12, 12, 0xFF00A000));
    Load([&](TDGScene& scene) { SetEverything(Place<TDGObjScrollbar>(scene, QStringLiteral("Bar")), arrow); });
    TDGObjScrollbar* bar = Obj<TDGObjScrollbar>(QStringLiteral("Bar"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(Number(*bar, pnMax), 250);
    // The scene has no object called Box; the name is kept all the same.
    EXPECT_EQ(bar->RelObjName(), QStringLiteral("Box"));
    ExpectRecordRoundTrip(*bar);
    ExpectCloneKeeps(*bar);
    Set(*bar, pnPosition, 40);
    const std::unique_ptr<TDGObjBase> clone = Scene().CreateNewFrom(*bar);
    ASSERT_TRUE(clone);
    // The clone starts at 0 although the bar it was made from stands at 40.
    EXPECT_EQ(Number(*clone, pnPosition), 0);
}

}  // namespace
}  // namespace kv::test
