// The character object: finding its file, poses, the saved form, cloning,
// hot regions, guide sounds and drawing.

#include "canvas/dib_canvas.h"
#include "character_scene.h"
#include "graphics/draw/dib_context.h"
#include "objects/interactive/character/gesture.h"
#include "objects/interactive/picture/dg_obj_draw.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "scene/object/property_names.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Fixture for the character object. Tests place character files below the temporary folder, add
// objects that name them and step time with Tick.
struct CharacterObjectTest : CharacterScene {
    // Goes through the engine, so the object must have one; an object whose file was not found has
    // a null DibCharacter and must not be passed here.
    QString Command(TDGObjCharacter& c) const { return c.DibCharacter()->CurrentCommand(); }
    // The object's record written and read back by the scene's factory.
    std::unique_ptr<TDGObjCharacter> ReadBack(TDGObjBase& obj)
    {
        // A byte array stands in for the scene file. Asking the reader for AtEnd afterwards shows
        // that reading takes exactly the bytes that Write put out, so a following record would
        // start at the right place.
        QByteArray record;
        TByteWriter out(record);
        EXPECT_TRUE(obj.Write(out));
        TByteReader in(record);
        std::unique_ptr<TDGObjBase> back = scene.ReadAnObject(in, 0);
        EXPECT_TRUE(in.AtEnd());
        auto* character = dynamic_cast<TDGObjCharacter*>(back.get());
        // Ownership moves only when the cast succeeds. For another type, back still owns the
        // object and frees it, and the caller gets null, which is why tests assert the result
        // before using it.
        if (character)
            back.release();
        return std::unique_ptr<TDGObjCharacter>(character);
    }
};

TEST_F(CharacterObjectTest, FindsItsFileInTheSceneThenTheCharacterThenTheDataFolder)
{
    // The sizes tell the files apart: 12 by 7 in the characters folder and in pack, 20 by 7 in the
    // scene's folder. The width an object takes on therefore shows which file was read.
    TTestCharacter small = HalfOpaqueCharacter();
    small.Width = 12;
    small.Height = 7;
    WriteCharacter(QStringLiteral("characters/Hero.CHR"), small);
    TTestCharacter other = small;
    other.Width = 20;
    WriteCharacter(QStringLiteral("lesson/hero.chr"), other);
    QDir(dir.path()).mkpath(QStringLiteral("pack"));
    WriteCharacter(QStringLiteral("pack/guide.chr"), small);

    struct Case {
        const char* path;
        int width;  // 0: not found
    };
    const Case cases[] = {
        {"anything\\hero.chr", 20},            // the file part, in the scene's folder first
        {"HERO.chr", 20},                      // names are matched without regard to case
        {"..\\..\\characters\\hero.chr", 20},  // only the file part counts there
        {"guide.chr", 0},
        {"pack\\guide.chr", 12},  // the stored path, inside the data folder
        {"pack/../pack/guide.chr", 12},
        {"../outside/guide.chr", 0},  // never out of the data folder
        {"", 0},
    };
    // Each case adds a fresh object, so a size taken from an earlier file cannot pass for a result
    // of this one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TDGObjCharacter* hero = AddCharacter(QString::fromLatin1(c.path));
        EXPECT_EQ(hero->DibCharacter() != nullptr, c.width != 0) << hero->LastError().toStdString();
        // A file that is read gives the object its size; without one the object stays 100 by 100.
        EXPECT_EQ(hero->Width(), c.width ? c.width : 100);
        EXPECT_EQ(hero->Height(), c.width ? 7 : 100);
    }
    // A name of the character folder is found when the scene's folder lacks it.
    QFile::remove(Path(QStringLiteral("lesson/hero.chr")));
    // With the scene's copy gone, the same name falls through to characters/Hero.CHR. The width of
    // 12 proves the second place, and the name still matches in another case.
    EXPECT_EQ(AddCharacter(QStringLiteral("x\\hero.chr"))->Width(), 12);
}

TEST_F(CharacterObjectTest, AnAbsolutePathOutsideTheDataFolderIsNotRead)
{
    // The file is a valid character and does exist, so only its place can be the reason it is not
    // read.
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("spy.chr"));
    ASSERT_TRUE(WriteFile(outside, CharacterFile(HalfOpaqueCharacter())));
    TDGObjCharacter* hero = AddCharacter(outside);
    // A file that is not found leaves no engine at all, unlike a file that is found but refused,
    // which leaves an inactive one.
    EXPECT_EQ(hero->DibCharacter(), nullptr);
    EXPECT_TRUE(hero->LastError().contains(u"no character file")) << hero->LastError().toStdString();
    EXPECT_TRUE(log.join(u'\n').contains(u"character \"Hero\": no character file"))
        << log.join(u'\n').toStdString();
}

TEST_F(CharacterObjectTest, ARefusedFileLeavesAnInactiveEngineAndTheSize)
{
    TTestCharacter c = HalfOpaqueCharacter();
    // The file is found, but reading it fails. The error text then carries the file name and the
    // byte position, here 36.
    c.LengthError = 1;
    WriteCharacter(QStringLiteral("lesson/hero.chr"), c);
    TDGObjCharacter* hero = AddCharacter(QStringLiteral("hero.chr"));
    ASSERT_NE(hero->DibCharacter(), nullptr);
    EXPECT_FALSE(hero->DibCharacter()->Active());
    EXPECT_EQ(hero->Width(), 100);
    EXPECT_TRUE(hero->LastError().contains(u"hero.chr: byte 36:")) << hero->LastError().toStdString();
    // Playing and ticking have to get by with an inactive engine. The point tested next lies
    // inside the 100 by 100 box, yet nothing is hit, because there is no frame with pixels.
    hero->BeforePlay();
    Tick(*hero, 3);
    EXPECT_FALSE(hero->PtInObject(hero->XPos() + 5, hero->YPos() + 5));
}

TEST_F(CharacterObjectTest, PosesSwitchAtOnceOrLetTheGestureReturnFirst)
{
    WriteCharacter(QStringLiteral("lesson/hero.chr"), HalfOpaqueCharacter());
    TDGObjCharacter* hero = AddCharacter(QStringLiteral("hero.chr"));
    hero->BeforePlay();
    // At rest, "RestPose" is stored and nothing changes.
    hero->SetValue(pnPose, 0, QStringLiteral("RestPose"), nullptr);
    EXPECT_EQ(hero->Pose(), u"RestPose");
    EXPECT_FALSE(hero->DibCharacter()->Playing());

    hero->SetValue(pnPose, 0, QStringLiteral("Wave"), nullptr);
    EXPECT_EQ(Command(*hero), u"Wave");
    // Two ticks bring Wave into its middle, so there is something to return from when the next
    // pose is asked for.
    Tick(*hero, 2);
    // ForcePlay off: the running gesture returns before Bow.
    hero->SetValue(pnForcePlay, 0, {}, nullptr);
    hero->SetValue(pnPose, 0, QStringLiteral("Bow"), nullptr);
    EXPECT_TRUE(hero->DibCharacter()->CurrentGesture()->Returning());
    EXPECT_EQ(hero->DibCharacter()->Commands(), QStringList{u"Bow"_qs});
    // Three ticks are enough for Wave to go back and for the waiting Bow to be taken from the
    // queue.
    Tick(*hero, 3);
    EXPECT_EQ(Command(*hero), u"Bow");
    // The next pose switches at once again.
    hero->SetValue(pnPose, 0, QStringLiteral("Wave"), nullptr);
    EXPECT_EQ(Command(*hero), u"Wave");
    EXPECT_FALSE(hero->DibCharacter()->CurrentGesture()->Returning());
    double index = 0;
    QString text;
    TDGObjBase* none = nullptr;
    hero->GetValue(pnPoseIndex, index, text, none);
    // The index counts the file's gestures from 0, and Wave is the second of them.
    EXPECT_EQ(index, 1);
    // A pose the file lacks is kept as asked for.
    hero->SetValue(pnPose, 0, QStringLiteral("Fly"), nullptr);
    EXPECT_EQ(hero->Pose(), u"Fly");
    // The stored pose and the running gesture can differ: Pose reads Fly while the engine goes on
    // with Wave.
    EXPECT_EQ(Command(*hero), u"Wave");
}

TEST_F(CharacterObjectTest, AddPoseQueuesBehindTheRunningGesture)
{
    TTestCharacter c = HalfOpaqueCharacter();
    c.Gestures.push_back(Frames("Nod", 2));
    WriteCharacter(QStringLiteral("lesson/hero.chr"), c);
    TDGObjCharacter* hero = AddCharacter(QStringLiteral("hero.chr"));
    hero->BeforePlay();
    // Wave starts at once because nothing runs yet; the poses added after it have to wait in the
    // order they were added.
    hero->SetValue(pnPose, 0, QStringLiteral("Wave"), nullptr);
    hero->SetValue(pnAddPose, 0, QStringLiteral("Bow"), nullptr);
    hero->SetValue(pnAddPose, 0, QStringLiteral("RestPose"), nullptr);
    hero->SetValue(pnAddPose, 0, QStringLiteral("Nod"), nullptr);
    // The name of the gesture that plays waits for nothing.
    hero->SetValue(pnAddPose, 0, QStringLiteral("wave"), nullptr);
    EXPECT_EQ(hero->DibCharacter()->Commands(), QStringList({u"Bow"_qs, u"RestPose"_qs, u"Nod"_qs}));
    // Notes the command after each tick and keeps only changes, so the list shows the order of
    // gestures whatever their lengths. Twelve ticks outlast the whole queue, and the last entry is
    // the empty command of an engine with nothing left to play.
    std::vector<QString> played;
    for (int i = 0; i < 12; ++i) {
        Tick(*hero);
        const QString now = Command(*hero);
        if (played.empty() || played.back() != now)
            played.push_back(now);
    }
    // A waiting "RestPose" with more behind it is passed over.
    EXPECT_EQ(played, std::vector<QString>({u"Wave"_qs, u"Bow"_qs, u"Nod"_qs, u""_qs}));
}

TEST_F(CharacterObjectTest, OnEndAndOnStopRunFromTheEngine)
{
    TTestCharacter c = HalfOpaqueCharacter();
    // Each frame of the walk moves 30 to the right, which makes the stop at the boundary easy to
    // reckon.
    TTestGesture go = Frames("GoRight", 4);
    for (TTestFrame& f : go.Frames)
        f.Dx = 30;
    c.Gestures.push_back(go);
    WriteCharacter(QStringLiteral("lesson/hero.chr"), c);
    TDGObjCharacter* hero = AddCharacter(QStringLiteral("hero.chr"));
    SetScript(*hero, msEnd, QStringLiteral("ended"));
    SetScript(*hero, msUser, QStringLiteral("stopped"));
    hero->SetValue(84, 70, {}, nullptr);  // Boundary
    hero->BeforePlay();
    hero->SetValue(pnPose, 0, QStringLiteral("Bow"), nullptr);
    Tick(*hero, 2);
    EXPECT_EQ(RunTexts(), std::vector<QString>{u"ended"_qs});
    // Forgets the run that Bow's end caused, so that the first entry below comes from the walk.
    runs.clear();
    hero->SetValue(pnPose, 0, QStringLiteral("GoRight"), nullptr);
    Tick(*hero, 4);
    ASSERT_FALSE(runs.empty());
    // Only the first run is checked: reaching the boundary runs the msUser script before anything
    // else.
    EXPECT_EQ(runs.front().Text, u"stopped");
    EXPECT_EQ(runs.front().Style, msUser);
    // With steps of 30 and the boundary at 70, the body stops at 60; one more step would take it
    // to 90, past the boundary.
    EXPECT_EQ(hero->XPos(), 60);
}

TEST_F(CharacterObjectTest, GravityLandsTheBodyOnAPictureAndLiftsWithAGesture)
{
    TTestCharacter c = HalfOpaqueCharacter();
    TTestGesture jump = Frames("Jump", 2);
    // Only the first frame lifts the body, by 5, so the jump's effect on the height is a single
    // known step.
    jump.Frames[0].Dy = -5;
    c.Gestures.push_back(jump);
    WriteCharacter(QStringLiteral("lesson/hero.chr"), c);
    for (bool collision : {true, false}) {
        SCOPED_TRACE(collision);
        // Clears the ground and the character of the previous round, which would otherwise still
        // take part in collisions.
        scene.Empty();
        auto ground = std::make_unique<TDGObjDraw>();
        // The picture's top is at 50 and it spans x 0 to 200, so a character at x 50 falls
        // straight onto it. The body is 10 high and should come to rest at y 40.
        ground->SetPosition(0, 50);
        ground->SetSize(200, 20);
        ground->SetCollision(true);
        scene.AddObject(std::move(ground));
        TDGObjCharacter* hero = AddCharacter(QStringLiteral("hero.chr"));
        hero->SetPosition(50, 0);
        hero->SetCollision(collision);
        hero->SetValue(208, 3, {}, nullptr);  // Gravity
        hero->BeforePlay();
        std::vector<float> ys;
        for (int i = 0; i < 16; ++i) {
            Tick(*hero);
            ys.push_back(hero->YPos());
        }
        if (!collision) {
            EXPECT_EQ(ys.back(), 0) << "gravity acts only with collision";
            continue;
        }
        EXPECT_EQ(ys[0], 3);
        // Gravity adds 3 a tick: after 13 ticks y is 39. The next step would give 42 and sink the
        // body into the picture, so it is cut short at 40.
        EXPECT_EQ(ys[12], 39);
        EXPECT_EQ(ys[13], 40) << "the body's bottom on the picture's top";
        EXPECT_EQ(ys[15], 40);
        double onGround = 0;
        QString text;
        TDGObjBase* none = nullptr;
        // Property 161 reads as 1 while the body stands on something.
        hero->GetValue(161, onGround, text, none);
        EXPECT_EQ(onGround, 1);
        hero->SetValue(pnPose, 0, QStringLiteral("Jump"), nullptr);
        Tick(*hero, 2);
        // From 40 the jump goes up 5 to 35. Had gravity acted in the same step, y would be 38.
        EXPECT_EQ(hero->YPos(), 35) << "the upward step takes no gravity";
        EXPECT_FALSE(hero->OnGround());
    }
}

TEST_F(CharacterObjectTest, HotRegionsRunOnlyOverOpaquePixels)
{
    WriteCharacter(QStringLiteral("lesson/hero.chr"), HalfOpaqueCharacter());
    TDGObjCharacter* hero = AddCharacter(QStringLiteral("hero.chr"));
    // A region line holds left, top, right and bottom, then a tab and the script, in which \x1B
    // separates the script's lines. This region covers the whole 10 by 10 frame, so only the
    // pixels decide whether a press counts.
    hero->SetPropsFromText(QStringLiteral("UseHotRegion:1\rRegion:0,0,10,10\tHit\x1BHit again\r"));
    hero->SetPosition(100, 100);
    hero->BeforePlay();
    ASSERT_EQ(hero->HotRegionCount(), 1);
    // With the object at x 100 this is column 2 of the frame, in its transparent left half. Column
    // 7, pressed next, is opaque.
    hero->MouseDown(102, 105);
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(hero->MouseDown(107, 105));
    // The separator in the stored text reaches the script runner as a carriage return and a line
    // feed.
    EXPECT_EQ(RunTexts(), std::vector<QString>{u"Hit\r\nHit again"_qs});
    // While speaking, and with regions off, presses run nothing.
    runs.clear();
    hero->SetValue(pnSpeaking, 1, {}, nullptr);
    hero->MouseDown(107, 105);
    hero->SetValue(pnSpeaking, 0, {}, nullptr);
    hero->SetValue(pnEnableRegion, 0, {}, nullptr);
    hero->MouseDown(107, 105);
    EXPECT_TRUE(runs.empty());
    // The pixel test of the pointer sees the frame's holes.
    EXPECT_TRUE(hero->PtInObject(107, 105));
    EXPECT_FALSE(hero->PtInObject(102, 105));
    // Column 11 lies beyond the 10-pixel frame.
    EXPECT_FALSE(hero->PtInObject(111, 105));
}

TEST_F(CharacterObjectTest, GuideSoundsSpeakAndEndInTheDefaultPose)
{
    TTestCharacter c = HalfOpaqueCharacter();
    c.Gestures.push_back(Frames("Speaking", 2, TGesture::StyleLoop));
    WriteCharacter(QStringLiteral("lesson/hero.chr"), c);
    // Four sounds fill the table at 0 to 3, which makes entry 3 of the guide list playable.
    for (int i = 0; i < 4; ++i)
        scene.AddSound(QByteArray("sound"));
    TDGObjCharacter* hero = AddCharacter(QStringLiteral("hero.chr"));
    // Entries are kept as bytes: 300 wraps to 300 - 256 = 44, -1 becomes 255, and text that is no
    // number gives 0. Unusable entries still count, so the list has four.
    hero->SetPropsFromText(QStringLiteral("CanGuide:1\rGuideInterval:2\rGuides:3,300, x,-1\r"));
    hero->BeforePlay();
    EXPECT_EQ(hero->GuideMax(), 4);
    EXPECT_EQ(hero->GuideList()[0], 3);
    EXPECT_EQ(hero->GuideList()[1], 44);
    EXPECT_EQ(hero->GuideList()[2], 0);
    EXPECT_EQ(hero->GuideList()[3], 255);

    // Only sound 3 (or 0) is in the table; the other choices queue nothing.
    bool spoke = false;
    // The sound is picked at random, so the loop waits for a playable one. The bound makes a
    // character that stays silent fail at the assertion instead of hanging the test.
    for (int i = 0; i < 200 && !spoke; ++i) {
        Tick(*hero);
        spoke = hero->Speaking();
    }
    ASSERT_TRUE(spoke);
    EXPECT_EQ(Command(*hero), u"Speaking");
    // The end of the sound is reported by hand. It must clear the speaking state and also replace
    // the looping Speaking gesture, which would not end by itself.
    hero->DoSoundEndEvent(0);
    EXPECT_FALSE(hero->Speaking());
    EXPECT_EQ(hero->Pose(), u"RestPose");
    EXPECT_EQ(Command(*hero), u"RestPose");
}

// Idle choices are random: the tests tick until the choice comes, far
// within the bound, and then check what follows it.
TEST_F(CharacterObjectTest, AnIdleGestureLastsItsRepeatTimeAndEndsInTheDefaultPose)
{
    TTestCharacter c = HalfOpaqueCharacter();
    c.Gestures.push_back(Frames("Dance", 3, TGesture::StyleLoop));
    WriteCharacter(QStringLiteral("lesson/hero.chr"), c);
    TDGObjCharacter* hero = AddCharacter(QStringLiteral("hero.chr"));
    // An interval of 1 makes idle choices as frequent as they can be, and a repeat time of 2 is
    // short enough to count out tick by tick.
    hero->SetPropsFromText(QStringLiteral("CanIdle:1\rIdelList:Dance\x1B\rIdleInterval:1\rRepeatTime:2\r"));
    hero->BeforePlay();
    hero->SetValue(pnSpeaking, 1, {}, nullptr);
    // With that interval, 500 ticks without a gesture would be most unlikely if speaking did not
    // hold the choices back.
    Tick(*hero, 500);
    EXPECT_FALSE(hero->DibCharacter()->Playing()) << "speaking pauses idle gestures";
    hero->SetValue(pnSpeaking, 0, {}, nullptr);
    int ticks = 0;
    while (Command(*hero) != u"Dance" && ticks++ < 2000)
        Tick(*hero);
    ASSERT_EQ(Command(*hero), u"Dance");
    // The loop above ends on the tick that started Dance. One tick later it still plays, and the
    // second uses up the repeat time of 2, although the gesture itself loops.
    Tick(*hero);
    EXPECT_EQ(Command(*hero), u"Dance");
    Tick(*hero);
    EXPECT_EQ(Command(*hero), u"RestPose");
}

TEST_F(CharacterObjectTest, ARandomWalkHeadsForAPointWithinTheBoundsAndStopsThere)
{
    TTestCharacter c = HalfOpaqueCharacter();
    TTestGesture right = Frames("GoRight", 2, TGesture::StyleLoop);
    // Steps of 7 seldom land exactly on the random target, so the rule for stopping short of it
    // gets tested.
    for (TTestFrame& f : right.Frames)
        f.Dx = 7;
    c.Gestures.push_back(right);
    WriteCharacter(QStringLiteral("lesson/hero.chr"), c);
    TDGObjCharacter* hero = AddCharacter(QStringLiteral("hero.chr"));
    hero->SetPropsFromText(
        QStringLiteral("CanIdle:1\rCanGoing:1\rIdelList:Bow\x1B\rIdleInterval:1\rLeftBound:20\rRightBound:440\r"));
    SetScript(*hero, msUser, QStringLiteral("stopped"));
    // The middle of the bounds 20 and 440 is 230, so from 50 the walk must go right. The file adds
    // a GoRight gesture for this.
    hero->SetPosition(50, 0);
    hero->BeforePlay();
    int ticks = 0;
    while (Command(*hero) != u"GoRight" && ticks++ < 5000)
        Tick(*hero);
    ASSERT_EQ(Command(*hero), u"GoRight");
    // Left of the middle: to the right, no farther than the right bound.
    const int32_t target = hero->DibCharacter()->Boundary();
    EXPECT_GE(target, 50);
    EXPECT_LE(target, 440);
    hero->SetValue(105, 0, {}, nullptr);  // no new walk decided on the way
    ticks = 0;
    // From 50 to 440 there are at most 55 whole steps of 7, so 200 ticks leave ample room.
    while (RunTexts().empty() && ticks++ < 200)
        Tick(*hero);
    EXPECT_EQ(RunTexts(), std::vector<QString>{u"stopped"_qs});
    // The walk stops at the last step that does not pass the target. For a target of 100 it would
    // go from 50 to 99, since the next step reaches 106.
    EXPECT_LE(hero->XPos(), float(target));
    EXPECT_GT(hero->XPos() + 7, float(target));
}

TEST_F(CharacterObjectTest, CountsOfTicksAreAtLeastOne)
{
    // No file is named, so the limits hold for an object without an engine too.
    TDGObjCharacter* hero = AddCharacter({});
    for (uint16_t number : {uint16_t(pnIdleInterval), uint16_t(108), uint16_t(111)}) {
        // Setting 0 through the property gives 1. The saved text is treated differently:
        // IdleInterval:0 is kept as 0 there, as the next test shows.
        hero->SetValue(number, 0, {}, nullptr);
        double v = 0;
        QString text;
        TDGObjBase* none = nullptr;
        hero->GetValue(number, v, text, none);
        EXPECT_EQ(v, 1) << number;
    }
}

TEST_F(CharacterObjectTest, ItsSavedFormReadsBackAndAClonesKeepsAllButHotRegions)
{
    WriteCharacter(QStringLiteral("lesson/hero.chr"), HalfOpaqueCharacter());
    TDGObjCharacter* hero = AddCharacter(QStringLiteral("hero.chr"));
    // The literal is split after \x1B because the B of Bow is a hexadecimal digit and would be
    // swallowed by the escape. The text holds odd forms on purpose: an empty idle name, a region
    // with three numbers, an empty region and a region with a field too many.
    hero->SetPropsFromText(QStringLiteral(
        "Angle:12.50\rScaleX:1.50\rScaleY:0.80\rProportional:0\rCenterX:0.25\rPose:Wave\rBoundary:-3\rFast:1\r"
        "Gravity:-2\rNotReturn:1\rCanIdle:1\rCanGoing:1\rCanGuide:1\rIdelList:Wave\x1B\x1B"
        "Bow\x1B\rIdleInterval:0\rLeftBound:5\rRightBound:300\rGoLeft:L\rGoRight:R\rSpeaking:S\rRepeatTime:7\r"
        "Guides:1,2\rGuideInterval:9\rUseHotRegion:1\rPreloadGestures:Wave\rMarginLeft:1\rMarginTop:2\r"
        "MarginRight:3\rMarginBottom:4\rRegion:1,2,3\rRegion:\rRegion:0,0,4,4\tGo\x1BOn\tignored\r"));
    const QString text = hero->PropsToText();
    // The empty name between two separators is dropped, and the zero interval is written out
    // unchanged.
    EXPECT_TRUE(text.contains(u"\rIdelList:Wave\x1B"
                              "Bow\x1B\rIdleInterval:0\r"))
        << text.toStdString();
    // The absent fourth number becomes 0 and gets an empty script, the empty region line
    // disappears, and the text after the second tab is lost.
    EXPECT_TRUE(text.endsWith(u"Region:1,2,3,0\t\rRegion:0,0,4,4\tGo\x1BOn\r")) << text.toStdString();
    EXPECT_EQ(hero->IdleList(), QStringList({u"Wave"_qs, u"Bow"_qs}));

    const auto back = ReadBack(*hero);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PropsToText(), text);
    ASSERT_NE(back->DibCharacter(), nullptr);
    // Equal text alone would not show that the scales had reached the newly made engine, so they
    // are asked of it directly.
    EXPECT_FLOAT_EQ(back->DibCharacter()->ScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(back->DibCharacter()->ScaleY(), 0.8f);

    TDGObjCharacter clone(BlankObject);
    clone.CopyFrom(*hero);
    const QString cloned = clone.PropsToText();
    EXPECT_TRUE(cloned.contains(u"\rPath:hero.chr\r"));
    EXPECT_TRUE(cloned.contains(u"\rPose:Wave\r"));
    EXPECT_TRUE(cloned.contains(u"\rLeftBound:5\rRightBound:300\r"));
    EXPECT_TRUE(cloned.contains(u"\rIdelList:Wave\x1B"
                                "Bow\x1B\r"));
    // Besides the regions and their switch, the clone also drops the list of gestures to preload.
    EXPECT_TRUE(cloned.contains(u"\rUseHotRegion:0\rPreloadGestures:\r")) << cloned.toStdString();
    EXPECT_EQ(clone.HotRegionCount(), 0);
    EXPECT_NE(clone.DibCharacter(), nullptr);

    // Unreadable numbers: scales 1, centres 0.5, the rest 0.
    hero->SetPropsFromText(QStringLiteral("ScaleX:x\rCenterY:?\rGravity:no\r"));
    EXPECT_TRUE(hero->PropsToText().contains(u"\rScaleX:1.00\r"));
    EXPECT_TRUE(hero->PropsToText().contains(u"\rCenterY:0.50\r"));
    EXPECT_TRUE(hero->PropsToText().contains(u"\rGravity:0\r"));

    // Each idle-list line read adds its names.
    hero->SetPropsFromText(QStringLiteral("IdelList:Jump\x1B\r"));
    EXPECT_EQ(hero->IdleList(), QStringList({u"Wave"_qs, u"Bow"_qs, u"Jump"_qs}));
}

TEST_F(CharacterObjectTest, AHotRegionsScriptWithALineBreakOfItsOwnReadsBackWhole)
{
    WriteCharacter(QStringLiteral("lesson/hero.chr"), HalfOpaqueCharacter());
    TDGObjCharacter* hero = AddCharacter(QStringLiteral("hero.chr"));
    // The sequence &#10# stands for a bare line feed inside the script. It has to stay distinct
    // from the \x1B separator and from the carriage return that ends the property line.
    hero->SetPropsFromText(QStringLiteral("Region:0,0,4,4\tGo&#10#On\r"));
    ASSERT_EQ(hero->HotRegionCount(), 1);
    ASSERT_EQ(hero->GetHotRegion(0)->hriMacro, QStringLiteral("Go\nOn"));
    const auto back = ReadBack(*hero);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->HotRegionCount(), 1);
    EXPECT_EQ(back->GetHotRegion(0)->hriMacro, QStringLiteral("Go\nOn"));
}

TEST_F(CharacterObjectTest, AScaleOrCentreBeyondASinglesRangeReadsAsTheNeutralOne)
{
    WriteCharacter(QStringLiteral("lesson/hero.chr"), HalfOpaqueCharacter());
    TDGObjCharacter* hero = AddCharacter(QStringLiteral("hero.chr"));
    // Both numbers parse as doubles but exceed a single's range of about 3.4e38; converted, they
    // would be infinite and spoil every later calculation with them.
    hero->SetPropsFromText(QStringLiteral("ScaleX:1e99\rCenterX:-1e99\r"));
    EXPECT_TRUE(hero->PropsToText().contains(u"\rScaleX:1.00\r")) << hero->PropsToText().toStdString();
    EXPECT_TRUE(hero->PropsToText().contains(u"\rCenterX:0.50\r"));
}

// A saved text of another scale draws the character that much larger;
// a picture of it mid-gesture is left in the build tree.
TEST_F(CharacterObjectTest, DrawsMidGestureWithItsScaleAndThroughCharDraw)
{
    WriteCharacter(QStringLiteral("lesson/hero.chr"), HalfOpaqueCharacter());
    TDGObjCharacter* hero = AddCharacter(QStringLiteral("hero.chr"));
    // With the centre at 0, 0 the scaling leaves the top left corner at the object's position, so
    // the expected pixels can be worked out from (10, 10).
    hero->SetPropsFromText(QStringLiteral("ScaleX:1.50\rScaleY:0.80\rProportional:0\rCenterX:0\rCenterY:0\r"));
    const auto back = ReadBack(*hero);
    ASSERT_TRUE(back);
    back->ChangeParent(&scene);
    back->SetPosition(10, 10);
    back->BeforePlay();
    back->SetPose(QStringLiteral("Wave"));
    // Two ticks put Wave on its second frame, whose colour the checks below look for.
    Tick(*back, 2);
    TDGDibContext picture(40, 30);
    ASSERT_TRUE(picture.BeginScene());
    // The checks for alpha 0 need a picture that starts out fully transparent.
    picture.Clear();
    back->Draw(picture);
    // The same frame unscaled, anywhere, as CHARDRAW draws it.
    TDibCanvas canvas;
    canvas.SetCanvasContext(&picture);
    // This drawing starts at row 22 and takes columns 0 to 9, while the scaled one ends above row
    // 18. The two do not overlap, so each check sees one of them only.
    back->AsFrameDraw()->DrawEx(canvas, 0, 22, 0, 0, 10, 8, 1, 1, 100);
    picture.EndScene();
    const QImage& image = *picture.Bitmap();
    image.save(OutputPath(QStringLiteral("character_object_mid_gesture.png")));
    const QRgb wave2 = HalfOpaqueCharacter().Gestures[1].Frames[1].Colour;
    // 15 × 8 from (10, 10): the opaque right half from x 17.5.
    EXPECT_EQ(image.pixel(20, 14), wave2);
    EXPECT_EQ(image.pixel(23, 16), wave2);
    // Column 14 is in the transparent left half, column 26 is past the right edge at 25, and row
    // 19 is below the bottom edge at 18.
    EXPECT_EQ(qAlpha(image.pixel(14, 14)), 0);
    EXPECT_EQ(qAlpha(image.pixel(26, 14)), 0);
    EXPECT_EQ(qAlpha(image.pixel(20, 19)), 0);
    // Unscaled, the opaque half begins at column 5, so column 7 is coloured and column 2 stays
    // clear.
    EXPECT_EQ(image.pixel(7, 25), wave2);
    EXPECT_EQ(qAlpha(image.pixel(2, 25)), 0);
}

}  // namespace
}  // namespace kv::test
