// The extended sprite's settings: defaults, property numbers, writers, the
// property text with its items and poses, poses chosen, the record and its clones.
#include "sprite_ex_scene.h"

#include "scene/object/property_names.h"

namespace kv::test {
namespace {

using SpriteExRecord = TMotionScene;

// A new sprite has no items, so the pnFrame property, which counts items, reads 0 while Frame(),
// the picture shown, is already 1.
TEST(SpriteExKind, ANewOneIsKind26LocatedOnItsFirstFrame)
{
    TDGObjSpriteEx s;
    EXPECT_EQ(s.Style(), 26);
    EXPECT_TRUE(s.Active());
    EXPECT_EQ(s.macroUserName, QStringLiteral("OnFrameChange"));
    // A range of 1 to 1 stands even without items. The step of 3 is also the speed of a MoveTo in
    // the play tests.
    const struct {
        uint16_t Number;
        double Value;
    } defaults[] = {
        {pnLocated, 1},   {pnReturn, 1},      {pnRegionRight, 320}, {pnRegionBottom, 200},
        {pnMaxFrames, 1}, {pnCount, 0},       {pnPlayFrom, 1},      {pnPlayTo, 1},
        {pnStep, 3},      {pnAmplify, 5},     {pnFrequency, 3},     {pnScaleX, 1},
        {pnCenterY, 0.5}, {pnRelativePos, 0}, {pnFrame, 0},         {pnLoopCount, 0},
    };
    for (const auto& d : defaults)
        EXPECT_EQ(Number(s, d.Number), d.Value) << d.Number;
    EXPECT_EQ(s.Frame(), 1);
    ExpectOfferedLast(s, {43,  44,  45,  48,  49,  19,  20, 21,  22,  23,  24,  25,  28,  130, 191,
                          125, 216, 217, 365, 355, 356, 83, 357, 251, 193, 360, 361, 364, 411, 421});
    // Ties the property numbers to the names scripts use. Number 130, named Frame, is the one that
    // reads and writes the item number.
    const struct {
        uint16_t Number;
        const char16_t* Name;
    } names[] = {{83, u"Pose"}, {169, u"Count"}, {191, u"RelativePos"}, {230, u"Located"}, {130, u"Frame"}};
    for (const auto& n : names)
        EXPECT_EQ(PropertyName(n.Number), QStringView(n.Name));
}

TEST(SpriteExKind, TheScriptWritersHoldTheirValues)
{
    // Rows write in the order given, and the count comes first where a range or an item is held to
    // it: with 6 items a range end of 9 becomes 6. Without items even item 2 reads back as 0.
    const struct {
        const char* Name;
        std::vector<std::pair<uint16_t, double>> Writes;
        uint16_t Read;
        double Expected;
    } rows[] = {
        {"a range start below 1", {{pnCount, 6}, {pnPlayFrom, 0}}, pnPlayFrom, 1},
        {"a range end beyond the items", {{pnCount, 6}, {pnPlayTo, 9}}, pnPlayTo, 6},
        {"a loop count below 0", {{pnLoopCount, -2}}, pnLoopCount, 0},
        {"a step above 50", {{pnStep, 70}}, pnStep, 50},
        {"a step of 0", {{pnStep, 0}}, pnStep, 1},
        {"an amplitude below 2", {{pnAmplify, 1}}, pnAmplify, 2},
        {"a frequency below 2", {{pnFrequency, 0.5}}, pnFrequency, 2},
        {"a scale above 5", {{pnScaleX, 8}}, pnScaleX, 5},
        {"an item beyond the items", {{pnCount, 3}, {pnFrame, 7}}, pnFrame, 3},
        {"an item below 1", {{pnCount, 3}, {pnFrame, -1}}, pnFrame, 1},
        {"no item without items", {{pnFrame, 2}}, pnFrame, 0},
    };
    for (const auto& row : rows) {
        // A fresh sprite for each row, since a count or range left by another row would change the
        // limits.
        TDGObjSpriteEx s;
        for (const auto& [number, value] : row.Writes)
            Set(s, number, value);
        EXPECT_EQ(Number(s, row.Read), row.Expected) << row.Name;
    }
}

// Writing the count changes the list itself, unlike reading MaxItems from the text, which stores
// the number and leaves the items alone.
TEST(SpriteExKind, MaxItemsAppendsItemsWhereTheSpriteStandsOrDropsThemFromTheEnd)
{
    TDGObjSpriteEx s;
    s.SetPropsFromText(ItemsText({{2, 4, 10, 10}, {3, 5, 20, 10}}));
    // Moved away from both items, so the new ones can be seen to take the sprite's place and not
    // that of the last item.
    s.SetPosition(70, 80);
    Set(s, pnCount, 4);
    ASSERT_EQ(s.Items().size(), 4u);
    // Two items were there already, so the two added ones have the indexes 2 and 3. They show
    // frame 1 for one tick.
    for (size_t i : {size_t(2), size_t(3)}) {
        EXPECT_EQ(s.Items()[i].fiFrame, 1) << i;
        EXPECT_EQ(s.Items()[i].fiInterval, 1) << i;
        EXPECT_EQ(s.Items()[i].fiX, 70) << i;
        EXPECT_EQ(s.Items()[i].fiY, 80) << i;
    }
    EXPECT_EQ(s.Items()[1].fiInterval, 5);
    // Items are dropped from the back: the one left is still the first, with frame 2.
    Set(s, pnCount, 1);
    ASSERT_EQ(s.Items().size(), 1u);
    EXPECT_EQ(s.Items()[0].fiFrame, 2);
    // A count below 0 empties the list as 0 would.
    Set(s, pnCount, -1);
    EXPECT_TRUE(s.Items().empty());
}

// An item needs at least a frame of 1 or more, an interval and a place. Lines that fall short are
// dropped without stopping the reading, and later lines are still taken.
TEST(SpriteExKind, ThePropertyTextReadsItemsAndPosesAsTheyStand)
{
    TDGObjSpriteEx s;
    // Seven numbers make a full item: frame, interval, x, y, angle and the two scales. The
    // trailing comma adds no further value.
    s.SetPropsFromText(QStringLiteral("Item:3,2,120.00,80.00,15.00,2.00,0.50,\r"  // all seven
                                      "Item:4,1,5,6\r"                            // four: upright, natural size
                                      "Item:2,1,5\r"                              // three: dropped
                                      "Item:0,1,5,6\r"                            // no frame: dropped
                                      "Item:x,y,z,w\r"                            // no frame either
                                      "Pose:walk,1,8,0,1,0,0,\r"
                                      "Pose:Run,x,3,y\r"
                                      "Pose:still\r"
                                      "Pose:\r"
                                      "Step:x\rFreq:x\rAmplify:1\rSourceFrame:x\rScaleY:x\rMaxItems:40"));
    // Of the five item lines the first two remain, in their order in the text.
    ASSERT_EQ(s.Items().size(), 2u);
    const TFrameItem& a = s.Items()[0];
    EXPECT_EQ(a.fiFrame, 3);
    EXPECT_EQ(a.fiInterval, 2);
    EXPECT_EQ(a.fiX, 120);
    EXPECT_EQ(a.fiY, 80);
    EXPECT_EQ(a.fiAngle, 15);
    EXPECT_EQ(a.fiScaleX, 2);
    EXPECT_EQ(a.fiScaleY, 0.5);
    const TFrameItem& b = s.Items()[1];
    EXPECT_EQ(b.fiAngle, 0);
    EXPECT_EQ(b.fiScaleX, 1);
    EXPECT_EQ(b.fiScaleY, 1);
    // The pose without a name is dropped, and the other three stay in order. A pose needs nothing
    // but its name.
    ASSERT_EQ(s.Poses().size(), 3u);
    EXPECT_EQ(s.Poses()[0].ToString(), QStringLiteral("walk,1,8,0,1,0,0,"));
    // Unreadable numbers: start 1, loop count 1; missing switches: back and forth, unmirrored.
    EXPECT_EQ(s.Poses()[1].ToString(), QStringLiteral("Run,1,3,1,1,0,0,"));
    // With nothing after the name, the range is 1 to 1, and the other fields take the same values
    // as for missing ones above.
    EXPECT_EQ(s.Poses()[2].ToString(), QStringLiteral("still,1,1,0,1,0,0,"));
    // An unreadable number does not leave the default in place: the step becomes 1 where a new
    // sprite has 3, and the frequency 2 where it has 3. An amplitude of 1 is raised to 2, as a
    // script's would be.
    const struct {
        uint16_t Number;
        double Expected;
    } values[] = {{pnStep, 1}, {pnFrequency, 2}, {pnAmplify, 2}, {pnSourceFrame, 0}, {pnScaleY, 1}, {pnCount, 40}};
    for (const auto& v : values)
        EXPECT_EQ(Number(s, v.Number), v.Expected) << v.Number;
    // The items are not made up to the count the text gives.
    EXPECT_EQ(s.Items().size(), 2u);
}

TEST_F(SpriteExRecord, APoseIsFoundWithoutRegardToCaseAndLastsUntilThePlaybackChanges)
{
    // After its name a pose lists start, end, loop count, back and forth, and the mirroring across
    // and down. So "jump,4,2,2,0,1,0," plays from 4 down to 2, twice, one way, mirrored across.
    TDGObjSpriteEx* s = LoadSpriteEx(*this, 0, 0,
                                     ItemsText({{1, 1}, {2, 1}, {3, 1}, {4, 1}}) +
                                         QStringLiteral("\rPose:walk,1,3,0,1,0,0,\rPose:jump,4,2,2,0,1,0,"),
                                     [](TDGObjSpriteEx& s) { Set(s, pnLocated, 0); });
    ASSERT_TRUE(s);
    Play();
    double value = 0;
    QString text;
    TDGObjBase* obj = nullptr;
    // Reads the pose's name back. GetValue answers through its reference arguments, and its result
    // of 3 goes with a value that is text.
    const auto pose = [&] {
        EXPECT_EQ(s->GetValue(pnPose, value, text, obj), 3);
        return text;
    };
    // A pose is chosen by its name, passed as text beside an unused number. It reads back as the
    // list spells it, not as the script did.
    Set(*s, pnPose, 0, QStringLiteral("JUMP"));
    EXPECT_EQ(pose(), QStringLiteral("jump"));
    EXPECT_EQ(Number(*s, pnPlayFrom), 4);
    EXPECT_EQ(Number(*s, pnPlayTo), 2);
    EXPECT_EQ(Number(*s, pnLoopCount), 2);
    EXPECT_EQ(Number(*s, pnReturn), 0);
    EXPECT_EQ(s->FlipX(), -1);
    EXPECT_EQ(s->FlipY(), 1);
    // Chosen while active, it plays from its start.
    EXPECT_EQ(s->ItemIndex(), 4);
    Set(*s, pnPose, 0, QStringLiteral("Walk"));
    EXPECT_EQ(pose(), QStringLiteral("walk"));
    // Choosing a pose sets the mirroring anew, so the -1 from "jump" does not carry over.
    EXPECT_EQ(s->FlipX(), 1);
    EXPECT_EQ(s->ItemIndex(), 1);
    // A name of no pose changes nothing; a change of the range ends the pose.
    Set(*s, pnPose, 0, QStringLiteral("run"));
    EXPECT_EQ(pose(), QStringLiteral("walk"));
    // Walk's range already ends at 3, so this write changes nothing and the pose stays. Writing 2
    // below does change the range, and the name then reads empty.
    Set(*s, pnPlayTo, 3);
    EXPECT_EQ(pose(), QStringLiteral("walk"));
    Set(*s, pnPlayTo, 2);
    EXPECT_EQ(pose(), QString());
}

// Gives the settings values other than their defaults where it can, so that one left out of the
// record or the clone is noticed.
TEST_F(SpriteExRecord, ARecordRoundTripsEverySettingItemAndPoseAndACloneCopiesThem)
{
    const int sheet = AddPicture(FrameListSheet(4, 12, 10));
    Load([&](TDGScene& scene) {
        TDGObjSpriteEx& s = Place<TDGObjSpriteEx>(scene, QStringLiteral("S"), sheet);
        // Three items though the count says two: every one is kept.
        s.SetPropsFromText(ItemsText({{2, 3, 10, 20, 30}, {3, 1, 15.5, 20}, {4, 2, 40, 25}}) +
                           QStringLiteral("\rMaxItems:2\rPose:walk,1,3,0,1,0,0,\rPose:jump,3,2,2,0,1,1,"));
        // The range of 2 to 1 fits the count of 2 that the text has just given. None of these
        // writes the count, as that would cut the third item off.
        for (const auto& [number, value] : std::initializer_list<std::pair<uint16_t, double>>{
                 {pnDX, 1.5},         {pnDY, -2},           {pnRegionLeft, 5},
                 {pnRegionTop, 6},    {pnRegionRight, 150}, {pnRegionBottom, 100},
                 {pnFlip, 1},         {pnReturn, 0},        {pnPlayFrom, 2},
                 {pnPlayTo, 1},       {pnLoopCount, 3},     {pnAutoDie, 1},
                 {pnAngle, 12.5},     {pnScaleX, 1.5},      {pnScaleY, 0.75},
                 {pnProportional, 1}, {pnTransChilds, 1},   {pnCenterX, 0.25},
                 {pnCenterY, 0.75},   {pnLocated, 0},       {pnRelativePos, 1},
                 {pnStep, 7},         {pnTurbulence, 1},    {pnFrequency, 4},
                 {pnAmplify, 6},      {pnSourceFrame, 2}})
            Set(s, number, value);
    });
    TDGObjSpriteEx* s = Obj<TDGObjSpriteEx>(QStringLiteral("S"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Items().size(), 3u);
    EXPECT_EQ(s->Poses().size(), 2u);
    // The text writes an Item line for each of the three items, whatever the count says.
    EXPECT_EQ(PropLinesOf(*s).filter(QStringLiteral("Item:")).size(), 3);
    EXPECT_EQ(Number(*s, pnCount), 2);
    EXPECT_EQ(Number(*s, pnSourceFrame), 2);
    EXPECT_EQ(s->Frame(), 2);
    // The frame's own width: a ScaleX of 1.5 does not make it 18.
    EXPECT_EQ(s->Width(), 12);
    ExpectRecordRoundTrip(*s);
    // A clone starts upright; the rest it copies.
    ExpectCloneKeeps(*s, {QStringLiteral("Angle")});
    // The clone comes as a unique_ptr, so the test owns it and it is freed when the test ends.
    const std::unique_ptr<TDGObjBase> clone = Scene().CreateNewFrom(*s);
    ASSERT_TRUE(clone);
    EXPECT_EQ(Number(*clone, pnAngle), 0);
    // A cast to a reference throws if the clone is of another kind, so the test cannot pass by
    // with a wrong object.
    EXPECT_EQ(dynamic_cast<TDGObjSpriteEx&>(*clone).Items().size(), 3u);
}

}  // namespace
}  // namespace kv::test
