// The scale, merge and bright objects through a playing scene: the scale's
// range with its turns, restarts and end; the merge's fade sequence and its
// walls; the bright object's settings and its record's tail; their records
// and clones.
#include "motion_kinds.h"

#include "objects/motion/bright/dg_obj_bright.h"
#include "objects/motion/merge/dg_obj_merge.h"
#include "objects/motion/scale/dg_obj_scale.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "scene/object/property_names.h"
#include "scene/scene/scene_file_head.h"

#include <cmath>

namespace kv::test {
namespace {

using EffectObjects = TMotionScene;

// An object of kind T named "E" at (x, y) showing a 10 × 10 picture, set up by `set`.
template <typename T> T* LoadEffect(TMotionScene& f, float x, float y, const std::function<void(T&)>& set = {})
{
    // The picture is added before the scene is built because the object is placed with its index.
    // The returned pointer is looked up by name after loading, so callers assert it before use.
    const int picture = f.AddPicture(SheetImage(1, 10, 10));
    f.Load([&](TDGScene& scene) {
        T& e = f.Place<T>(scene, QStringLiteral("E"), picture);
        e.SetPosition(x, y);
        // An empty `set` is skipped, since calling an empty std::function throws. It runs after
        // SetPosition, so a setting made there has the last word.
        if (set)
            set(e);
    });
    return f.Obj<T>(QStringLiteral("E"));
}

TEST_F(EffectObjects, TheScaleTurnsRestartsOrEndsAtTheEndOfItsRange)
{
    // The first entry of Scales is both the scale written at the start and the reading before the
    // first tick, so a row of n entries plays n - 1 ticks. In the first row 0.35 is already above
    // 0.3: it turns and steps to 0.25, 0.15 and 0.05, then finds itself below 0.1 and turns to
    // 0.15.
    const struct {
        const char* Name;
        double From, To, Step;
        bool Return, Rebirth;
        std::vector<double> Scales;
        int Ends;
    } cases[] = {
        // Tested before the step: the scale passes the bound by a step.
        {"Return turns back from above", 0.1, 0.3, 0.1, true, false, {0.35, 0.25, 0.15, 0.05, 0.15}, 0},
        {"growing to the end and back",
         0.1,
         0.3,
         0.1,
         true,
         false,
         {0.1, 0.2, 0.3, 0.4, 0.3, 0.2, 0.1, 0, 0.1},
         0},
        {"Rebirth starts from the start", 0.1, 0.3, 0.1, false, true, {0.1, 0.2, 0.3, 0.4, 0.1, 0.2}, 0},
        // The step stays as set until the first restart makes it shrink.
        {"a reversed range shrinks from its start",
         2.0,
         1.8,
         0.1,
         false,
         true,
         {2.0, 2.1, 2.0, 1.9, 1.8, 1.7, 2.0},
         0},
        {"neither stops and ends once", 0.1, 0.3, 0.1, false, false, {0.1, 0.2, 0.3, 0.4, 0.4, 0.4}, 1},
    };
    for (const auto& c : cases) {
        // A new scene for each row, so that one row's end reports are not counted in the next.
        TKindRow f;
        TDGObjScale* s = LoadEffect<TDGObjScale>(f, 20, 20, [&](TDGObjScale& o) {
            Set(o, pnScaleFrom, c.From);
            Set(o, pnScaleTo, c.To);
            Set(o, pnIncreasement, c.Step);
            Set(o, pnReturn, c.Return);
            Set(o, pnRebirth, c.Rebirth);
            // Written as text because this route leaves 0.35 standing above a range that ends at
            // 0.3. Through pnScale a scale beyond the end is held at the end, and the first row
            // could not start where it does.
            o.SetPropFromText(u"Scale", QString::number(c.Scales.front()));
            f.On(o, msEnd, ReportEnd);
        });
        ASSERT_TRUE(s) << c.Name;
        f.Play();
        const std::vector<double> scales =
            EachTick<double>(f, int(c.Scales.size()) - 1, [s] { return double(s->Scale()); });
        ASSERT_EQ(scales.size(), c.Scales.size());
        // Steps of 0.1 have no exact binary value and their errors add up, so the scales are
        // compared within a tolerance.
        for (size_t i = 0; i < scales.size(); ++i)
            EXPECT_NEAR(scales[i], c.Scales[i], 1e-5) << c.Name << " tick " << i;
        // In the last row the scale stays at 0.4, past the end, for two more readings, yet the end
        // is reported once.
        EXPECT_EQ(f.Reports.count(QStringLiteral("E 0 end")), c.Ends) << c.Name;
        EXPECT_EQ(s->Active(), c.Ends == 0) << c.Name;
        // The cached rectangle follows the scale about the centre.
        EXPECT_NEAR(s->LocalRect().Width(), 10 * scales.back(), 1e-3) << c.Name;
        f.ExpectShownAsDrawn();
    }
}

TEST_F(EffectObjects, TheScalesWritersHoldAScriptsScaleAndARebirthMayGoAnywhereInTheRegion)
{
    ExpectWritesRead<TDGObjScale>({
        {"a scale beyond the range's end becomes the end", pnScale, 7, 1},
        {"a scale below 0.01", pnScale, 0, 0.01},
    });
    // With a step of 0 the range's end no longer holds the scale: the 7 that read back as 1 above
    // reads back as 5 here. The step has to be set before the scale for this.
    TDGObjScale still;
    Set(still, pnIncreasement, 0);
    Set(still, pnScale, 7);
    EXPECT_FLOAT_EQ(still.Scale(), 5);
    ExpectOfferedLast(still, {50, 51, 52, 46, 28, 29, 53, 21, 22, 23, 24, 355, 356});

    TDGObjScale* s = LoadEffect<TDGObjScale>(*this, 20, 20, [](TDGObjScale& o) {
        Set(o, pnReturn, 0);
        Set(o, pnRebirth, 1);
        Set(o, pnRandom, 1);
        o.SetPropFromText(u"Region", u"30,40,130,60");
        // 1.2 lies beyond the range's end, so the very first tick restarts the object.
        o.SetPropFromText(u"Scale", u"1.2");
    });
    ASSERT_TRUE(s);
    Play(3);
    Frames(1);
    // The tick that restarts leaves the scale at the start itself, without adding a step.
    EXPECT_FLOAT_EQ(s->Scale(), 0.1f);
    EXPECT_GE(s->XPos(), 30);
    // The region reads left, top, right, bottom; its right and bottom edges are not among the
    // places allowed.
    EXPECT_LT(s->XPos(), 130);
    EXPECT_GE(s->YPos(), 40);
    EXPECT_LT(s->YPos(), 60);
    ExpectRecordRoundTrip(*s);
    ExpectCloneKeeps(*s);
}

TEST_F(EffectObjects, TheMergeFadesAStepBeyondItsBoundsAndTurns)
{
    // The fade moves by 5 a tick. With Return, 100 still steps on to 105 and the next tick turns
    // back; without it, the tick at 100 goes straight to 0.
    const struct {
        const char* Name;
        bool Return;
        std::vector<int> Opacities;
    } cases[] = {
        {"with Return", true, {100, 105, 100, 95, 90}},
        {"without it starts again at the bottom", false, {100, 0, 5, 10}},
    };
    for (const auto& c : cases) {
        TKindRow f;
        TDGObjMerge* m = LoadEffect<TDGObjMerge>(f, 20, 20, [&](TDGObjMerge& o) { Set(o, pnReturn, c.Return); });
        ASSERT_TRUE(m) << c.Name;
        f.Play();
        EXPECT_EQ(EachTick<int>(f, int(c.Opacities.size()) - 1, [m] { return int(m->Opacity()); }), c.Opacities)
            << c.Name;
    }
    TDGObjMerge* m = LoadEffect<TDGObjMerge>(*this, 20, 20);
    ASSERT_TRUE(m);
    Play();
    // Down to a step below 0, which is not drawn, and up again.
    Frames(1 + 1 + 21);
    // One tick up to 105, one back to 100, then 21 × 5 down gives -5. The opacity must therefore
    // stay signed.
    EXPECT_EQ(m->Opacity(), -5);
    EXPECT_EQ(qAlpha(Shown().pixel(25, 25)), 0);
    // The stored opacity keeps the step beyond the bounds.
    ExpectRecordRoundTrip(*m);
    // From -5 one tick reaches 0, and twenty more reach 100.
    Frames(1);
    EXPECT_EQ(m->Opacity(), 0);
    Frames(20);
    EXPECT_EQ(m->Opacity(), 100);
    EXPECT_EQ(qAlpha(Shown().pixel(25, 25)), 255);
    Frames(1);
    // 105 is drawn at 100.
    EXPECT_EQ(m->Opacity(), 105);
    EXPECT_EQ(qAlpha(Shown().pixel(25, 25)), 255);
    ExpectShownAsDrawn();
    ExpectOfferedLast(*m, {61, 62, 46, 47, 29, 17, 18, 19, 20, 21, 22, 23, 24, 25, 28});
}

TEST_F(EffectObjects, AMergesSourceReachingPastItsPictureDrawsOnlyThePicture)
{
    TDGObjMerge* m = LoadEffect<TDGObjMerge>(*this, 20, 20, [](TDGObjMerge& o) {
        // No fading, so that the shown pixel can be compared exactly with the picture's.
        Set(o, pnIncreasement, 0);
        Set(o, pnOriginX, 5);
        Set(o, pnOriginY, 3);
    });
    ASSERT_TRUE(m);
    Play();
    Frames(1);
    const QImage shown = Shown();
    // From origin (5, 3) the picture has 5 columns and 7 rows left, which cover x 20 to 24 and y
    // 20 to 26. The last covered pixel is the picture's (9, 9); one further right or down is
    // empty.
    EXPECT_EQ(shown.pixel(24, 26), SheetImage(1, 10, 10).pixel(9, 9));
    EXPECT_EQ(qAlpha(shown.pixel(25, 22)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(22, 27)), 0);
    ExpectShownAsDrawn();
}

TEST_F(EffectObjects, TheMergeJumpsBackFromAWallToARandomPlaceAlongIt)
{
    TDGObjMerge* m = LoadEffect<TDGObjMerge>(*this, 96, 50, [&](TDGObjMerge& o) {
        Set(o, pnIncreasement, 0);
        Set(o, pnDX, 2);
        // Without MoveReturn the object jumps to FromX at a wall instead of turning round.
        Set(o, pnMoveReturn, 0);
        Set(o, pnFromX, 10);
        Set(o, pnRandom, 1);
        o.SetPropFromText(u"Region", u"0,30,100,90");
        On(o, msCollide, ReportHits);
    });
    ASSERT_TRUE(m);
    Play(5);
    Frames(2);
    EXPECT_EQ(m->XPos(), 100);
    // Two ticks take x from 96 to 100. Standing on the edge is not yet a hit, and the picture's
    // width does not count, as its right side was past 100 from the start.
    EXPECT_TRUE(Reports.isEmpty());
    Frames(1);
    EXPECT_EQ(m->XPos(), 10);
    // Both ends of the wall are allowed here, and the place is a whole number.
    EXPECT_GE(m->YPos(), 30);
    EXPECT_LE(m->YPos(), 90);
    EXPECT_EQ(m->YPos(), std::nearbyint(m->YPos()));
    // The right edge (code 2), and no object.
    EXPECT_EQ(Reports, QStringList{"- 2 0"});
    ExpectCloneKeeps(*m);

    // Bouncing instead, the drift turns.
    TKindRow f;
    TDGObjMerge* b = LoadEffect<TDGObjMerge>(f, 96, 20, [&](TDGObjMerge& o) {
        Set(o, pnDX, 2);
        o.SetPropFromText(u"Region", u"0,0,100,90");
    });
    ASSERT_TRUE(b);
    f.Play();
    f.Frames(3);
    // The third tick still moves to 102, past the edge, and turns the step; the fourth comes back
    // to 100.
    EXPECT_EQ(Number(*b, pnDX), -2);
    EXPECT_EQ(b->XPos(), 102);
    f.Frames(1);
    EXPECT_EQ(b->XPos(), 100);
}

TEST_F(EffectObjects, TheBrightsSettingsAndItsTailSurviveRecordsAndClones)
{
    TDGObjBright* b = LoadEffect<TDGObjBright>(*this, 20, 20, [](TDGObjBright& o) {
        Set(o, pnMinIndex, 10.5);
        Set(o, pnMaxIndex, 200);
        Set(o, pnCurrentIndex, 30);
        Set(o, pnIncreasement, 3);
        Set(o, pnReturn, 0);
        // The values sit at the edges of the table's bytes: first and last bit of byte 0, first of
        // byte 1, one inside byte 12 and the last bit of byte 31.
        for (int v : {0, 7, 8, 100, 255})
            o.SetColor(uint8_t(v), false);
    });
    ASSERT_TRUE(b);
    EXPECT_EQ(Number(*b, pnMinIndex), 10);
    ExpectOfferedLast(*b, {54, 55, 56, 46, 28});
    for (int v : {0, 7, 8, 100, 255})
        EXPECT_FALSE(b->HasColor(uint8_t(v))) << v;
    // Neighbours of the cleared values, to show that clearing one bit leaves those beside it set.
    for (int v : {1, 6, 9, 99, 254})
        EXPECT_TRUE(b->HasColor(uint8_t(v))) << v;

    // The tail: 32 bytes after the common record, bit v mod 8 of byte v div 8.
    QByteArray written;
    TByteWriter out(written);
    ASSERT_TRUE(b->Write(out));
    const QByteArray tail = written.right(32);
    // Values 0 and 7 clear the lowest and highest bits of 0xFF, giving 0x7E. Likewise 100 is 12 ×
    // 8 + 4, so byte 12 loses bit 4 and becomes 0xEF.
    EXPECT_EQ(uint8_t(tail[0]), 0x7E);
    EXPECT_EQ(uint8_t(tail[1]), 0xFE);
    EXPECT_EQ(uint8_t(tail[12]), 0xEF);
    EXPECT_EQ(uint8_t(tail[31]), 0x7F);
    ExpectRecordRoundTrip(*b);
    TByteReader in(written);
    const std::unique_ptr<TDGObjBase> back = Scene().ReadAnObject(in, TSceneFileHead::Version9);
    ASSERT_TRUE(back);
    // Reading has to consume the tail too, or whatever follows the record would be read from the
    // wrong place.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_FALSE(static_cast<TDGObjBright&>(*back).HasColor(100));
    // Cut inside the tail, the record fails.
    const QByteArray shorter = written.left(written.size() - 5);
    TByteReader cut(shorter);
    EXPECT_FALSE(Scene().ReadAnObject(cut, TSceneFileHead::Version9));

    TDGObjBase* clone = Scene().NewFrom(b);
    ASSERT_TRUE(clone);
    EXPECT_FALSE(static_cast<TDGObjBright*>(clone)->HasColor(8));
    EXPECT_EQ(Number(*clone, pnMaxIndex), 200);
    ExpectCloneKeeps(*b);

    // A new one's tail is every value; it draws its picture as it is.
    TDGObjBright fresh;
    QByteArray plain;
    TByteWriter plainOut(plain);
    fresh.Write(plainOut);
    EXPECT_EQ(plain.right(32), QByteArray(32, char(0xFF)));
    Play();
    Frames(3);
    // With a step of 3 the index still reads 30 after three ticks: playing does not advance it.
    EXPECT_EQ(Number(*b, pnCurrentIndex), 30);
    EXPECT_EQ(Shown().pixel(25, 25), SheetImage(1, 10, 10).pixel(5, 5));
    ExpectShownAsDrawn();
}

}  // namespace
}  // namespace kv::test
