// The sprite's frames through a playing scene: ranges, passes, the end,
// OnFrameChange, the stand frames and the scene's frame services.
#include "motion_scene.h"

#include "scene/object/macro_list.h"

#include <vector>

namespace kv::test {
namespace {

using SpriteFrames = TMotionScene;

// A fresh scene for each row of a table.
struct TRow : TMotionScene {
    // GoogleTest leaves TestBody pure virtual, so a fixture created by hand needs a body for it.
    // No SetUp or TearDown is run on such an object, so all it needs must come from its
    // constructor.
    void TestBody() override {}
};

// A strip of 16 frames of 10 × 10, and a sprite "S" at (0, 0) showing it.
TDGObjSprite* LoadStripSprite(TMotionScene& f, const std::function<void(TDGObjSprite&)>& set)
{
    const int strip = f.AddPicture(SheetImage(16, 10, 10));
    // `set` runs while the scene is being built, so the range and the macros are in place before
    // play starts.
    f.Load([&](TDGScene& scene) { set(f.Sprite(scene, QStringLiteral("S"), strip, 0, 0, 16)); });
    return f.Obj<TDGObjSprite>(QStringLiteral("S"));
}

// Follows the frame tick by tick, starting with the frame before any tick. The speed is the number
// of ticks a frame stays: at speed 3 the wrap from 4 to 1 comes on the 12th tick.
TEST_F(SpriteFrames, ThePlayRangeFromTheStartOfPlay)
{
    // With Return, a pass from 2 to 4 reads 2, 3, 4, 4, 3, 2: the frame at the turn shows for a
    // second tick. A finished row repeats its last frame to show that it has stopped.
    const struct {
        const char* Name;
        int16_t Speed;
        bool Return;
        int16_t Loops;
        int16_t From, To;
        bool AutoDie;
        // The scene's PlayFrames right after the start, when ReplayFrom is not 0.
        int32_t ReplayFrom, ReplayTo;
        // The frame at the start and after each tick.
        std::vector<int> Frames;
        bool ActiveAfter, VisibleAfter;
        int Ends;
    } cases[] = {
        {"speed 3 wraps after the last frame",
         3,
         false,
         0,
         1,
         4,
         false,
         0,
         0,
         {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 1},
         true,
         true,
         0},
        {"Return with one pass turns on each end and ends on the first frame",
         1,
         true,
         1,
         2,
         4,
         false,
         0,
         0,
         {2, 3, 4, 4, 3, 2, 2, 2},
         false,
         true,
         1},
        {"a reversed range plays downwards", 1, false, 0, 5, 2, false, 0, 0, {5, 4, 3, 2, 5, 4}, true, true, 0},
        {"PlayFrames with a reversed range starts it from its higher frame",
         1,
         false,
         0,
         1,
         8,
         false,
         6,
         2,
         {6, 5, 4, 3, 2, 6},
         true,
         true,
         0},
        {"one pass stays on its last frame", 1, false, 1, 1, 3, false, 0, 0, {1, 2, 3, 3, 3}, false, true, 1},
        {"AutoDie hides the sprite at the end of the last pass",
         1,
         false,
         2,
         1,
         3,
         true,
         0,
         0,
         {1, 2, 3, 1, 2, 3, 3, 3},
         false,
         false,
         1},
    };
    for (const auto& c : cases) {
        TRow f;
        TDGObjSprite* s = LoadStripSprite(f, [&](TDGObjSprite& s) {
            Set(s, pnSpeed, c.Speed);
            Set(s, pnReturn, c.Return);
            Set(s, pnLoopCount, c.Loops);
            Set(s, pnPlayFrom, c.From);
            Set(s, pnPlayTo, c.To);
            Set(s, pnAutoDie, c.AutoDie);
            f.On(s, msEnd, "RaiseString THIS 0, \"end\"");
        });
        ASSERT_TRUE(s) << c.Name;
        f.Play();
        // Comes after Play and before the first frame is read, so the replayed range gives the
        // first entry: 6 down to 2, then 6 again.
        if (c.ReplayFrom != 0)
            f.Scene().PlayFrames(s, c.ReplayFrom, c.ReplayTo);
        std::vector<int> shown{s->CurrentFrame()};
        // The start value is already in the list, so the loop runs one tick fewer than there are
        // expected frames.
        while (shown.size() < c.Frames.size()) {
            f.Frames(1);
            shown.push_back(s->CurrentFrame());
        }
        EXPECT_EQ(shown, c.Frames) << c.Name;
        // After its last pass the sprite is inactive. It stays visible unless AutoDie is on.
        EXPECT_EQ(s->Active(), c.ActiveAfter) << c.Name;
        EXPECT_EQ(s->Visible(), c.VisibleAfter) << c.Name;
        // Rows with a loop count end once, even with ticks left over, and endless ones report
        // nothing.
        EXPECT_EQ(f.Reports.count(QStringLiteral("S 0 end")), c.Ends) << c.Name;
    }
}

// A wrap is told as two changes, one to the frame beyond the range and one back to its start. The
// extended sprite tells a single change there.
TEST_F(SpriteFrames, OnFrameChangeSeesTheStepOutOfTheRangeAndBackAtAWrap)
{
    TDGObjSprite* s = LoadStripSprite(*this, [this](TDGObjSprite& s) {
        Set(s, pnSpeed, 3);
        Set(s, pnReturn, 0);
        Set(s, pnPlayTo, 4);
        On(s, msUser, "RaiseEvent THIS $OldFrame, $NewFrame");
    });
    ASSERT_TRUE(s);
    Play();
    // At speed 3 the frame changes on ticks 3, 6, 9 and 12. The last of these gives two reports, 4
    // to 5 and 5 to 1, which makes five in all.
    Frames(12);
    EXPECT_EQ(Reports, QStringList({"S 1 2", "S 2 3", "S 3 4", "S 4 5", "S 5 1"}));
    // The frame writer of scripts tells nothing.
    Set(*s, pnFrame, 3);
    EXPECT_EQ(s->CurrentFrame(), 3);
    // Still the five reports from playing: writing the frame ran no OnFrameChange.
    EXPECT_EQ(Reports.size(), 5);
}

TEST_F(SpriteFrames, OnStandFramesTheSpriteHoldsStill)
{
    // A tick moves the sprite by the frame shown before it. In the first row tick 1 leaves frame 2
    // and moves to 1, tick 2 starts on stand frame 3 and stays at 1, and tick 3 moves on to 2. The
    // second row shows that the list is compared by whole numbers, so "3" does not match 13.
    const struct {
        const char* Name;
        const char* Stand;
        int16_t From, To, Speed;
        bool MoveByFrame;
        // XPos after each tick, drifting 1 a tick.
        std::vector<float> X;
    } cases[] = {
        {"frame 3 holds", "3", 2, 4, 1, false, {1, 1, 2, 3, 3}},
        {"frame 13 is not frame 3", "3", 12, 14, 1, false, {1, 2, 3, 4, 5}},
        {"MoveByFrame moves on the ticks that step the frame", "", 1, 16, 2, true, {0, 1, 1, 2, 2}},
    };
    for (const auto& c : cases) {
        TRow f;
        TDGObjSprite* s = LoadStripSprite(f, [&](TDGObjSprite& s) {
            Set(s, pnDX, 1);
            // Widens the region so that no edge touches the drift.
            Set(s, pnRegionRight, 1000);
            Set(s, pnReturn, 0);
            Set(s, pnSpeed, c.Speed);
            Set(s, pnPlayFrom, c.From);
            Set(s, pnPlayTo, c.To);
            Set(s, pnMoveByFrame, c.MoveByFrame);
            // Stand frames are a text property, so the number beside the text plays no part.
            Set(s, pnStandFrames, 0, QString::fromLatin1(c.Stand));
        });
        ASSERT_TRUE(s) << c.Name;
        f.Play();
        std::vector<float> x;
        // Collects positions after each tick and leaves out the start. In the MoveByFrame row,
        // speed 2 steps the frame on ticks 2 and 4, and x grows on those.
        for (size_t i = 0; i < c.X.size(); ++i) {
            f.Frames(1);
            x.push_back(s->XPos());
        }
        EXPECT_EQ(x, c.X) << c.Name;
    }
}

// A start or stop of 0 stands for a frame the scene looks up itself. With a source frame,
// PlayFramesEx counts from it as number 1: 2 to 5 from frame 11 become 12 to 15.
TEST_F(SpriteFrames, TheSceneServicesPlayRangesOfFramesCountedFromTheSourceFrame)
{
    const struct {
        const char* Name;
        int32_t Source;
        bool Ex;
        int32_t Start, Stop;
        int PlayFrom, PlayTo, Current;
    } cases[] = {
        {"the current frame backwards to frame 1", 0, false, 0, 0, 1, 5, 5},
        {"relative to source frame 11", 11, true, 2, 5, 12, 15, 12},
        {"from the current frame to the source frame", 11, true, 0, 0, 5, 11, 5},
        {"without a source frame PlayFramesEx is PlayFrames", 0, true, 2, 5, 2, 5, 2},
        {"a range beyond the frames is held to them", 0, false, 14, 40, 14, 16, 14},
    };
    for (const auto& c : cases) {
        TRow f;
        const int sheet = f.AddPicture(FrameListSheet(16, 10, 10));
        f.Load([&](TDGScene& scene) { f.Sprite(scene, QStringLiteral("S"), sheet, 0, 0, 16); });
        TDGObjSprite* s = f.Obj<TDGObjSprite>(QStringLiteral("S"));
        ASSERT_TRUE(s) << c.Name;
        f.Play();
        Set(*s, pnSourceFrame, c.Source);
        // Gives the rows with 0 a known current frame, 5. It is written after Play, so that the
        // start of play cannot replace it.
        Set(*s, pnFrame, 5);
        // The two services differ only when a source frame is set. With source 0, the Ex row gets
        // the plain range 2 to 5.
        if (c.Ex)
            f.Scene().PlayFramesEx(s, c.Start, c.Stop);
        else
            f.Scene().PlayFrames(s, c.Start, c.Stop);
        // In the backwards row the range is kept as 1 to 5 while the sprite stands on 5, so its
        // direction cannot be read from these two numbers alone. A stop of 40 is cut to the 16
        // frames there are.
        EXPECT_EQ(s->PlayFrom(), c.PlayFrom) << c.Name;
        EXPECT_EQ(s->PlayTo(), c.PlayTo) << c.Name;
        EXPECT_EQ(s->CurrentFrame(), c.Current) << c.Name;
    }
}

}  // namespace
}  // namespace kv::test
