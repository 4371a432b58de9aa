// The squares object through a playing scene: how many squares, how they
// grow or shrink, fade and are reborn, their colours; its record and clones.
#include "motion_kinds.h"

#include "objects/motion/squares/dg_obj_squares.h"
#include "scene/object/property_names.h"

#include <algorithm>

namespace kv::test {
namespace {

using SquaresObject = TMotionScene;

// A squares object "Q" at (10, 20), 100 × 60, set up by `set`.
TDGObjSquares* LoadSquares(TMotionScene& f, const std::function<void(TDGObjSquares&)>& set = {})
{
    // The setup runs on the object while the scene is being built, and the pointer returned is
    // looked up by name after loading. Tests must use that pointer and not keep the reference the
    // setup received.
    f.Load([&](TDGScene& scene) {
        TDGObjSquares& q = f.Place<TDGObjSquares>(scene, QStringLiteral("Q"));
        q.SetPosition(10, 20);
        q.SetSize(100, 60);
        // The default argument is an empty std::function, and calling one throws.
        if (set)
            set(q);
    });
    return f.Obj<TDGObjSquares>(QStringLiteral("Q"));
}

// Needs no scene: the squares are already remade when the write returns, and the property reads
// back the held number, so 500 gives 100 squares and reads 100.
TEST_F(SquaresObject, TheNumberOfSquaresIsHeldTo4To100)
{
    const struct {
        double Written;
        size_t Squares;
    } cases[] = {{2, 4}, {10, 10}, {500, 100}};
    for (const auto& c : cases) {
        TDGObjSquares q;
        Set(q, pnMaximum, c.Written);
        EXPECT_EQ(q.Squares().size(), c.Squares) << c.Written;
        EXPECT_EQ(Number(q, pnMaximum), double(c.Squares)) << c.Written;
    }
    TDGObjSquares fresh;
    EXPECT_EQ(fresh.Squares().size(), 10u);
    EXPECT_EQ(fresh.ID(), -1);
}

TEST_F(SquaresObject, GrowingSquaresFadeInShrinkingOnesFadeOutAndBothAreRebornInside)
{
    // The fade goes by 2 a tick whatever the size changes by: at speed -3 the opacity still falls
    // from 100 to 98. Growing squares start at 50 or smaller, which leaves them room to grow.
    const struct {
        const char* Name;
        double Speed;
        int FirstOpacity, Step;
        int MaxFirstSize;
    } cases[] = {
        {"growing by 2", 2, 20, 2, 50},
        {"shrinking by 3", -3, 100, -2, 100},
    };
    for (const auto& c : cases) {
        TKindRow f;
        TDGObjSquares* q = LoadSquares(f, [&](TDGObjSquares& o) { Set(o, pnSpeed, c.Speed); });
        ASSERT_TRUE(q) << c.Name;
        f.Play(3);
        for (const TDGObjSquareItem& s : q->Squares()) {
            EXPECT_GE(s.Fx, 10) << c.Name;
            EXPECT_LT(s.Fx, 110) << c.Name;
            EXPECT_GE(s.Fy, 20) << c.Name;
            EXPECT_LT(s.Fy, 80) << c.Name;
            EXPECT_GE(s.FSize, 1) << c.Name;
            EXPECT_LE(s.FSize, c.MaxFirstSize) << c.Name;
            EXPECT_EQ(s.FOpacity, c.FirstOpacity) << c.Name;
        }
        // A copy, not a reference, because the next tick changes the squares in place and both
        // states are needed.
        const std::vector<TDGObjSquareItem> before = q->Squares();
        f.Frames(1);
        for (size_t i = 0; i < before.size(); ++i) {
            const TDGObjSquareItem& s = q->Squares()[i];
            // Works out the size the tick should give and leaves out squares that pass the limits,
            // as those start a new life with new values. Shrinking by 3, a square of 100 must be
            // 97, while one of 3 would come to 0 and is skipped.
            const int size = before[i].FSize + int(c.Speed);
            if (size <= 0 || size > 100)
                continue;  // reborn
            EXPECT_EQ(s.FSize, size) << c.Name << " square " << i;
            EXPECT_EQ(s.FOpacity, std::clamp(c.FirstOpacity + c.Step, 5, 100)) << c.Name << " square " << i;
            EXPECT_EQ(s.Fx, before[i].Fx) << c.Name;
        }
        // Long enough for several lives: growing by 2 from size 1 passes 100 after 50 ticks, and
        // shrinking by 3 from 100 passes 0 after 34.
        f.Frames(200);
        for (const TDGObjSquareItem& s : q->Squares()) {
            EXPECT_GE(s.FSize, 1) << c.Name;
            EXPECT_LE(s.FSize, 100) << c.Name;
        }
        f.ExpectShownAsDrawn();
    }
}

TEST_F(SquaresObject, AtSpeed0TheyKeepTheirSizeAndFadeTo5WithoutMergeTheyAreOpaque)
{
    TDGObjSquares* q = LoadSquares(*this, [](TDGObjSquares& o) { Set(o, pnSpeed, 0); });
    ASSERT_TRUE(q);
    Play();
    const std::vector<TDGObjSquareItem> first = q->Squares();
    // Even from full opacity, losing 2 a tick reaches the floor of 5 in 48 ticks, so 60 leave a
    // margin and also show that the fade stops there.
    Frames(60);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(q->Squares()[i].FSize, first[i].FSize);
        EXPECT_EQ(q->Squares()[i].FOpacity, 5);
    }
    Set(*q, pnHasShading, 0);
    // The opacity is read after one more tick, which must lift the squares from 5 straight to 100.
    Frames(1);
    for (const TDGObjSquareItem& s : q->Squares())
        EXPECT_EQ(s.FOpacity, 100);
}

TEST_F(SquaresObject, APlainColourRecoloursEverySquareAtOnceARandomOneNothing)
{
    TDGObjSquares* q = LoadSquares(*this, [](TDGObjSquares& o) { Set(o, pnRandom, 0); });
    ASSERT_TRUE(q);
    Play();
    for (const TDGObjSquareItem& s : q->Squares())
        EXPECT_EQ(s.FColor, 0xFFFFFFu);
    // No tick runs between this write and the check, so the write itself has to recolour the
    // squares.
    Set(*q, pnColor, 0x0000FF);
    for (const TDGObjSquareItem& s : q->Squares())
        EXPECT_EQ(s.FColor, 0x0000FFu);
    Set(*q, pnRandom, 1);
    // Taken after random colours are switched on, so the comparison covers just the colour write
    // that follows.
    const std::vector<TDGObjSquareItem> random = q->Squares();
    Set(*q, pnColor, 0x00FF00);
    for (size_t i = 0; i < random.size(); ++i)
        EXPECT_EQ(q->Squares()[i].FColor, random[i].FColor);
    Set(*q, pnThickness, 3);
    EXPECT_EQ(Number(*q, pnThickness), 3);
    ExpectRecordRoundTrip(*q);
    ExpectCloneKeeps(*q);
    // Read as stored, the number and thickness are held when the squares are made.
    TDGObjSquares r;
    r.SetPropFromText(u"NumSquare", u"1000");
    r.SetPropFromText(u"Thick", u"-2");
    EXPECT_EQ(Number(r, pnMaximum), 1000);
    // Until this call the number reads 1000 as stored; making the squares brings it to 100 and the
    // thickness from -2 to 1.
    r.Changed();
    EXPECT_EQ(Number(r, pnMaximum), 100);
    EXPECT_EQ(Number(r, pnThickness), 1);
}

}  // namespace
}  // namespace kv::test
