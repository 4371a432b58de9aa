// The sprite's settings: defaults, property numbers, writers, the property
// text, the record and its clones.
#include "motion_scene.h"

#include "graphics/text/data_string_list.h"
#include "scene/object/macro_list.h"

namespace kv::test {
namespace {

using SpriteRecord = TMotionScene;

// The settings are read back by property number from a bare sprite, with no scene and no picture.
// Later tests lean on these values: with a frame count and a range end of 1, an untouched sprite
// has no second frame to go to.
TEST(Sprite, ANewOneIsKind12ActiveAndPlaysFrame1)
{
    TDGObjSprite s;
    EXPECT_EQ(s.Style(), 12);
    EXPECT_TRUE(s.Active());
    EXPECT_EQ(s.macroUserName, QStringLiteral("OnFrameChange"));
    const struct {
        uint16_t Number;
        double Value;
    } defaults[] = {
        {pnRegionRight, 320}, {pnRegionBottom, 200}, {pnReturn, 1},   {375, 1},
        {pnMaxFrames, 1},     {pnSpeed, 1},          {pnPlayFrom, 1}, {pnPlayTo, 1},
        {pnFrame, 1},         {pnStep, 3},           {pnAmplify, 5},  {pnFrequency, 3},
        {pnScaleX, 1},        {pnCenterX, 0.5},      {414, 1},        {26, 1},
        {pnLoopCount, 0},     {pnSourceFrame, 0},
    };
    for (const auto& d : defaults)
        EXPECT_EQ(Number(s, d.Number), d.Value) << d.Number;
}

// Pins the numbers twice: first number against name, then the order in which the sprite offers
// them to a property list. Renumbering or reordering a property breaks one of the two halves.
TEST(Sprite, ItsPropertyNumbersAreTheNamedOnes)
{
    const struct {
        uint16_t Number;
        const char16_t* Name;
    } rows[] = {
        {19, u"DX"},           {21, u"RegionLeft"}, {24, u"RegionBottom"}, {25, u"Flip"},
        {28, u"Return"},       {30, u"Speed"},      {43, u"MaxFrames"},    {44, u"PlayFrom"},
        {45, u"PlayTo"},       {48, u"LoopCount"},  {49, u"AutoDie"},      {130, u"Frame"},
        {193, u"Turbulence"},  {251, u"Step"},      {357, u"AutoMove"},    {358, u"AutoRotate"},
        {359, u"StandFrames"}, {360, u"Frequency"}, {361, u"Amplify"},     {364, u"Moving"},
        {411, u"TransChilds"}, {414, u"Bouncing"},  {415, u"MoveByFrame"}, {421, u"SourceFrame"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PropertyName(row.Number), QStringView(row.Name));
    TDGObjSprite s;
    TDataStringList list;
    s.GetPropsToList(list);
    const int32_t last[] = {375, 19,  20,  21,  22,  23,  24,  25,  26,  27,  28,  30,
                            43,  44,  45,  48,  49,  130, 125, 216, 217, 365, 355, 356,
                            357, 358, 251, 359, 193, 360, 361, 364, 411, 414, 415, 421};
    // The 36 numbers are compared with the tail of the list, so what stands before them may change
    // freely: in a list of 50 the loop checks entries 14 to 49. The size is asserted first because
    // a shorter list would give a negative index.
    const int n = int(std::size(last));
    ASSERT_GE(list.Count(), n);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(list.Data(list.Count() - n + i), last[i]);
}

// Each row writes one value and reads the same property back, in a scene and on a sprite of its
// own, so no row depends on what another wrote.
TEST(Sprite, TheScriptWritersHoldTheirValues)
{
    // A value out of range moves to the nearest limit instead of being refused: a step of 0
    // becomes 1, one of 99 becomes 50. The loop count accepts -3 as it stands.
    const struct {
        const char* Name;
        uint16_t Number;
        double Value;
        double Expected;
    } rows[] = {
        {"a speed of 0", pnSpeed, 0, 1},
        {"a step of 0", pnStep, 0, 1},
        {"a step above 50", pnStep, 99, 50},
        {"a frequency below 2", pnFrequency, 1, 2},
        {"an amplitude below 0.5", pnAmplify, 0.1, 0.5},
        {"a scale above 5", pnScaleX, 10, 5},
        {"a scale below 0.01", pnScaleY, 0.001, 0.01f},
        {"a range start below 1", pnPlayFrom, 0, 1},
        {"a range end beyond the frames", pnPlayTo, 99, 8},
        {"a frame beyond the frames", pnFrame, 99, 8},
        {"frames below 1", pnMaxFrames, 0, 1},
        {"a loop count below 0 is kept", pnLoopCount, -3, -3},
        {"halves round to even", pnSpeed, 2.5, 2},
        {"a source frame on a strip is ignored", pnSourceFrame, 2, 0},
    };
    for (const auto& row : rows) {
        TPictureScene scene;
        const int strip = scene.AddPicture(80, 10, 0xFF2040C0);
        TDGObjSprite* s = scene.Add<TDGObjSprite>(QStringLiteral("S"));
        scene.Show(*s, strip);
        // Set before the write because the frame count is the upper limit for the range end and
        // the current frame: both rows that write 99 expect 8.
        s->SetMaxFrames(8);
        Set(*s, row.Number, row.Value);
        EXPECT_FLOAT_EQ(float(Number(*s, row.Number)), float(row.Expected)) << row.Name;
    }
}

// With 16 frames the list is filtered entry by entry: x is no number, 0 and 17 lie outside 1 to
// 16, and both 3s stay, since duplicates and order are kept. Spaces go, and the stored text ends
// in a comma.
TEST(Sprite, StandFramesKeepTheFramesThereAre)
{
    TDGObjSprite s;
    s.SetMaxFrames(16);
    Set(s, pnStandFrames, 0, QStringLiteral(" 3, x, 0, 17, 13 ,3"));
    EXPECT_EQ(s.StandFrames(), QStringLiteral("3,13,3,"));
    double value = 0;
    QString text;
    TDGObjBase* obj = nullptr;
    EXPECT_EQ(s.GetValue(pnStandFrames, value, text, obj), 3);
    EXPECT_EQ(text, QStringLiteral("3,13,3,"));
}

// The text reader is laxer than the script writers: Speed:0 stays 0 and EndFrame:99 stays 99,
// where a script write gives 1 and the frame count. Frequency and amplitude are still held, so
// Freq:1 gives 2. An unreadable number falls back to a value that differs by property, such as 1
// for Step and -1 for SourceFrame.
TEST(Sprite, ThePropertyTextStoresWhatItSaysButForTheWrittenAndNaturalValues)
{
    const struct {
        const char* Line;
        uint16_t Number;
        double Expected;
    } rows[] = {
        {"Speed:0", pnSpeed, 0},
        {"Step:0", pnStep, 0},
        {"Step:x", pnStep, 1},
        {"SourceFrame:x", pnSourceFrame, -1},
        {"EndFrame:99", pnPlayTo, 99},
        {"ScaleX:x", pnScaleX, 1},
        {"CenterY:x", pnCenterY, 0.5},
        {"Freq:x", pnFrequency, 2},
        {"Freq:1", pnFrequency, 2},
        {"Amplify:0.1", pnAmplify, 0.5},
        {"DX:x", pnDX, 0},
        {"Return:0", pnReturn, 0},
        {"Return:", pnReturn, 1},
    };
    for (const auto& row : rows) {
        TDGObjSprite s;
        s.SetPropsFromText(QString::fromLatin1(row.Line));
        EXPECT_FLOAT_EQ(float(Number(s, row.Number)), float(row.Expected)) << row.Line;
    }
    // The stand frames are read after the frame count written before them.
    TDGObjSprite s;
    // The order of the two entries matters: against the default count of 1 neither 2 nor 6 would
    // be a frame there is. With 4 frames the 2 stays and the 6 is dropped.
    s.SetPropsFromText(QStringLiteral("MaxCount:4\rStandFrames:2,6,"));
    EXPECT_EQ(s.StandFrames(), QStringLiteral("2,"));
}

// A sprite whose every saved setting differs from its default.
void SetEverything(TDGObjSprite& s)
{
    // The count comes first, since the range 2 to 7 and the stand frames 3 and 5 written below are
    // held to the frames there are.
    s.SetMaxFrames(8);
    // The values lie within the writers' limits, for example a step of 7 between 1 and 50, so a
    // difference after a round trip comes from the record and not from clamping.
    const struct {
        uint16_t Number;
        double Value;
    } values[] = {
        {pnDX, 1.5},
        {pnDY, -2.25},
        {pnRegionLeft, 5},
        {pnRegionTop, 6},
        {pnRegionRight, 150},
        {pnRegionBottom, 100},
        {pnFlip, 1},
        {26, 0},
        {27, 0},
        {pnReturn, 0},
        {375, 0},
        {pnSpeed, 4},
        {pnPlayFrom, 2},
        {pnPlayTo, 7},
        {pnLoopCount, 3},
        {pnAutoDie, 1},
        {pnAngle, 12.5},
        {pnScaleX, 1.5},
        {pnScaleY, 0.75},
        {365, 1},
        {pnTransChilds, 1},
        {pnCenterX, 0.25},
        {pnCenterY, 0.75},
        {pnAutoRotate, 1},
        {pnStep, 7},
        {pnTurbulence, 1},
        {pnFrequency, 4},
        {pnAmplify, 6},
        {414, 0},
        {pnMoveByFrame, 1},
    };
    for (const auto& v : values)
        Set(s, v.Number, v.Value);
    Set(s, pnStandFrames, 0, QStringLiteral("3,5"));
}

TEST_F(SpriteRecord, ARecordRoundTripsEverySettingAndACloneCopiesThem)
{
    const int sheet = AddPicture(FrameListSheet(8, 12, 10));
    Load([&](TDGScene& scene) { SetEverything(Sprite(scene, QStringLiteral("S"), sheet, 20, 30, 8)); });
    TDGObjSprite* s = Obj<TDGObjSprite>(QStringLiteral("S"));
    ASSERT_TRUE(s);
    // The factory read the scene's record: the settings came through.
    EXPECT_EQ(Number(*s, pnDY), -2.25);
    EXPECT_EQ(s->StandFrames(), QStringLiteral("3,5,"));
    // No frame was written by the setup; 2 is the start of the play range.
    EXPECT_EQ(s->CurrentFrame(), 2);
    EXPECT_EQ(s->Width(), 12);
    ExpectRecordRoundTrip(*s);
    ExpectCloneKeeps(*s);
}

// Traces source and clone side by side from x = 0 at 2 pixels a tick. After the first tick both
// stand at 2 on frame 1; after the second the source is at 4 and the clone still at 2, but on
// frame 2; after the third the clone reaches 4.
TEST_F(SpriteRecord, ACloneStepsItsFrameFirstAndMovesFromItsFirstFrameChangeOn)
{
    const int strip = AddPicture(SheetImage(4, 10, 10));
    Load([&](TDGScene& scene) {
        TDGObjSprite& s = Sprite(scene, QStringLiteral("S"), strip, 0, 0, 4);
        Set(s, pnDX, 2);
        Set(s, pnSpeed, 3);
        // The default range ends at frame 1, which would leave the clone no frame to step to.
        Set(s, pnPlayTo, 4);
        Set(s, pnRegionRight, 1000);
    });
    TDGObjSprite* s = Obj<TDGObjSprite>(QStringLiteral("S"));
    ASSERT_TRUE(s);
    Play();
    Frames(1);
    auto* clone = dynamic_cast<TDGObjSprite*>(Scene().NewFrom(s));
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->XPos(), 2);
    EXPECT_EQ(clone->CurrentFrame(), 1);
    Frames(1);
    // The source moves and waits for its frame; the clone stands and steps.
    EXPECT_EQ(s->XPos(), 4);
    EXPECT_EQ(s->CurrentFrame(), 1);
    EXPECT_EQ(clone->XPos(), 2);
    EXPECT_EQ(clone->CurrentFrame(), 2);
    Frames(1);
    EXPECT_EQ(clone->XPos(), 4);
    EXPECT_EQ(clone->CurrentFrame(), 2);
}

}  // namespace
}  // namespace kv::test
