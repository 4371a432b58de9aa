// The moving button's settings: a new one, its script properties, its
// property text, its record and its clone.
#include "mover_scene.h"
#include "scene/object/property_names.h"

namespace kv::test {
namespace {

using ButtonExRecord = TMoverScene;

TEST(ButtonExObject, ANewOneIsKind27AButtonThatTakesClicks)
{
    TDGObjButtonEx b;
    EXPECT_EQ(b.Style(), 27);
    EXPECT_FALSE(b.IgnoreClick());
    EXPECT_FALSE(b.UpDownButton());
    EXPECT_EQ(b.macroUserName, QStringLiteral("OnFrameChange"));
    EXPECT_EQ(b.GetCustomMacroName(1), QStringLiteral("OnStateChanged"));
    EXPECT_EQ(b.Frames(), 2);
    // Step, Amplify and Frequency start at 3, 5 and 3. An unreadable property text gives other
    // values for them, so the two sets of defaults must not be merged.
    const struct {
        uint16_t Number;
        double Value;
    } defaults[] = {
        {pnDX, 0},   {pnDY, 0},          {pnRegionLeft, 0},  {pnRegionRight, 0}, {pnRegionBottom, 0},
        {pnFlip, 0}, {pnEnableFlipX, 1}, {pnEnableFlipY, 1}, {pnAutoMove, 0},    {pnAutoRotate, 0},
        {pnStep, 3}, {pnTurbulence, 0},  {pnAmplify, 5},     {pnFrequency, 3},   {pnMoving, 0},
    };
    for (const auto& d : defaults)
        EXPECT_EQ(Number(b, d.Number), d.Value) << d.Number;
}

TEST(ButtonExObject, ItsPropertyNumbersAreTheNamedOnesOfferedAfterTheButtons)
{
    // Frame, 130, is checked here by name only: it is not among the numbers this class adds at the
    // end of the offered list.
    ExpectPropertyNames({
        {19, u"DX"},
        {20, u"DY"},
        {21, u"RegionLeft"},
        {22, u"RegionTop"},
        {23, u"RegionRight"},
        {24, u"RegionBottom"},
        {25, u"Flip"},
        {26, u"EnableFlipX"},
        {27, u"EnableFlipY"},
        {130, u"Frame"},
        {193, u"Turbulence"},
        {251, u"Step"},
        {357, u"AutoMove"},
        {358, u"AutoRotate"},
        {360, u"Frequency"},
        {361, u"Amplify"},
        {364, u"Moving"},
    });
    TDGObjButtonEx b;
    // The button's last name, then the moving button's.
    ExpectOffersLast(b, {122, 19, 20, 21, 22, 23, 24, 25, 26, 27, 357, 358, 251, 193, 360, 361, 364});
}

TEST(ButtonExObject, TheWritersHoldTheirValues)
{
    // Each row gives the number, the value written and the value read back. Step is held to 1 to
    // 50, so 80 reads 50 and 0 reads 1, while drift, region and frame are stored as given. Moving
    // stays 0 because there is neither a drift nor wandering to start. The row for 66 shows that
    // numbers of the plain button still reach its own writer, which raises -4 to 0.
    ExpectWritesRead<TDGObjButtonEx>({
        {"a step above 50", pnStep, 80, 50},
        {"a step below 1", pnStep, 0, 1},
        {"a frequency below 2", pnFrequency, 1, 2},
        {"an amplitude below 0.5", pnAmplify, 0.1, 0.5},
        {"a drift", pnDX, -2.5, -2.5},
        {"a region edge", pnRegionBottom, 300, 300},
        {"a frame, unchecked", pnFrame, 9, 9},
        {"Moving without a drift or wandering", pnMoving, 1, 0},
        {"the button's own numbers", 66, -4, 0},
    });
}

TEST(ButtonExObject, ThePropertyTextReadsAsStored)
{
    // The text path follows other rules than the writers above. A readable Step is kept even at 0
    // or 80, while Freq and Amplify are still raised to their minimums. Unreadable text gives 1, 2
    // and 2, not the 3, 3 and 5 of a new button. Region fills its parts from the left, so "1,2"
    // sets left and top.
    ExpectTextReads<TDGObjButtonEx>({
        {"a step of 0, kept", "Step", "0", pnStep, 0},
        {"a step above 50, kept", "Step", "80", pnStep, 80},
        {"an unreadable step", "Step", "x", pnStep, 1},
        {"a frequency below 2", "Freq", "1", pnFrequency, 2},
        {"an unreadable frequency", "Freq", "x", pnFrequency, 2},
        {"an amplitude below 0.5", "Amplify", "0.1", pnAmplify, 0.5},
        {"an unreadable amplitude", "Amplify", "x", pnAmplify, 2},
        {"a region with parts missing", "Region", "1,2", pnRegionTop, 2},
        {"wandering, not started", "AutoMove", "1", pnMoving, 0},
        {"the toggle's line", "UpDown", "1", 64, 1},
    });
}

TEST(ButtonExObject, ItsLinesFollowTheButtonsWithTheToggleRepeated)
{
    TDGObjButtonEx b;
    Set(b, pnDX, 1.5);
    Set(b, pnRegionRight, 400);
    Set(b, 64, 1);
    const QStringList lines = PropLinesOf(b);
    // Recycled is the last line the plain button writes, so all that follows it belongs to this
    // class.
    const qsizetype first = lines.indexOf(QStringLiteral("Recycled:0"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(lines.mid(first + 1),
              QStringList({"DX:1.50", "DY:0.00", "Region:0.00,0.00,400.00,0.00", "Flip:0", "EnableFlipX:1",
                           "EnableFlipY:1", "UpDown:1", "AutoMove:0", "AutoRotate:0", "Step:3", "Turbulent:0",
                           "Freq:3.00", "Amplify:5.00"}));
    // One UpDown line comes from the button's block and one from this class's; both must carry the
    // same value.
    EXPECT_EQ(lines.filter(QStringLiteral("UpDown:1")).size(), 2);
}

TEST_F(ButtonExRecord, ItsRecordReadsBackAndItsCloneKeepsItsSettings)
{
    const int strip = Solid(80, 30);
    Load([&](TDGScene& scene) {
        TDGObjButtonEx& b = Place<TDGObjButtonEx>(scene, QStringLiteral("B"), strip);
        b.SetPosition(20, 30);
        // NEnd belongs to the plain button, so the record and the clone are checked with settings
        // of both classes at once.
        b.SetPropsFromText(u"DX:2.25\rDY:-1\rRegion:0,0,160,120\rFlip:1\rEnableFlipY:0\rAutoRotate:1\rStep:5\r"
                           u"Turbulent:1\rFreq:4\rAmplify:7.5\rNEnd:2\r");
    });
    TDGObjButtonEx* b = Obj<TDGObjButtonEx>(QStringLiteral("B"));
    ASSERT_TRUE(b);
    ExpectRecordRoundTrip(*b);
    ExpectCloneKeeps(*b);
    Play();
    // The checks are repeated after three ticks, because the state that play builds up must not
    // upset the record or the clone.
    Frames(3);
    ExpectRecordRoundTrip(*b);
    ExpectCloneKeeps(*b);
    ExpectShownAsDrawn();
}

TEST_F(ButtonExRecord, AClonedWandererHeadsForATargetAtOnce)
{
    const int strip = Solid(20, 10);
    Load([&](TDGScene& scene) {
        TDGObjButtonEx& b = Place<TDGObjButtonEx>(scene, QStringLiteral("B"), strip);
        Line(b, "Region", "0,0,160,120");
        Line(b, "AutoMove", "1");
    });
    TDGObjButtonEx* b = Obj<TDGObjButtonEx>(QStringLiteral("B"));
    ASSERT_TRUE(b);
    Play();
    // Setting AutoMove by text leaves Moving at 0, as the text test shows. The clone reads 1
    // before it has had a single tick, so cloning in a playing scene is what starts it.
    const std::unique_ptr<TDGObjBase> clone = Scene().CreateNewFrom(*b);
    ASSERT_TRUE(clone);
    EXPECT_EQ(Number(*clone, pnMoving), 1);
}

}  // namespace
}  // namespace kv::test
