// The running objects through a playing scene: the scroll kinds' offsets
// wrapping both ways and the pieces they draw, and the run-and-scale
// object's run, its restarts across the run and its scale; their records
// and clones.
#include "motion_kinds.h"

#include "objects/motion/run_scale/dg_obj_run_scale.h"
#include "objects/motion/run_scroll/dg_obj_run_scroll.h"
#include "scene/object/property_names.h"

#include <QImage>
#include <cmath>
#include <set>

namespace kv::test {
namespace {

using RunObjects = TMotionScene;

// A picture `w` wide in which every column has a colour of its own.
QImage Columns(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            image.setPixel(x, y, qRgb(x * 2, 255 - x * 2, (x * 37) % 256));
    return image;
}

// A scroll kind "S" at (0, 0) showing a picture 100 × 10, set up by `set`.
template <typename T> T* LoadScroll(TMotionScene& f, const std::function<void(T&)>& set)
{
    const int picture = f.AddPicture(Columns(100, 10));
    f.Load([&](TDGScene& scene) {
        T& s = f.Place<T>(scene, QStringLiteral("S"), picture);
        set(s);
    });
    return f.Obj<T>(QStringLiteral("S"));
}

TEST_F(RunObjects, TheScrollOffsetsWrapAtThePicturesEndsInBothDirections)
{
    const struct {
        const char* Name;
        bool Vertical;
        double Step;
        std::vector<double> Offsets;
    } cases[] = {
        // Forward past the end starts again at 1, not 0.
        {"along X by 30", false, 30, {0, 30, 60, 90, 1, 31}},
        {"along X backwards from 0", false, -1, {0, 99, 98}},
        {"along X by half a pixel keeps the fraction", false, 0.5, {0, 0.5, 1, 1.5, 2}},
        {"along X a step of 0 runs forward", false, 0, {0, 0, 0}},
        {"along Y by 3", true, 3, {0, 3, 6, 9}},
        {"along Y backwards from 0", true, -1, {0, 9, 8}},
    };
    for (const auto& c : cases) {
        TKindRow f;
        f.View = {100, 40};
        TDGObjRunScroll* s = nullptr;
        const auto set = [&c](TDGObjRunScroll& o) { Set(o, c.Vertical ? pnDY : pnDX, c.Step); };
        if (c.Vertical) {
            f.AddPicture(Columns(100, 10));
            f.Load([&](TDGScene& scene) {
                TDGObjRunVert& v = f.Place<TDGObjRunVert>(scene, QStringLiteral("S"), 0);
                set(v);
            });
            s = f.Obj<TDGObjRunVert>(QStringLiteral("S"));
        } else {
            s = LoadScroll<TDGObjRunHorz>(f, set);
        }
        ASSERT_TRUE(s) << c.Name;
        f.Play();
        const std::vector<double> offsets =
            EachTick<double>(f, int(c.Offsets.size()) - 1, [s] { return double(s->ExactOffset()); });
        EXPECT_EQ(offsets, c.Offsets) << c.Name;
        // The base's origin holds the offset rounded, halves to even.
        EXPECT_EQ(c.Vertical ? s->OriginY() : s->OriginX(), int(std::nearbyint(offsets.back()))) << c.Name;
        f.ExpectShownAsDrawn();
    }
}

TEST_F(RunObjects, AScriptsDYIsWholePixelsAndTheCrossSideKeepsThePicturesSize)
{
    TDGObjRunVert v;
    Set(v, pnDY, 0.5);
    EXPECT_EQ(Number(v, pnDY), 0);
    TDGObjRunHorz h;
    Set(h, pnDX, 0.5);
    EXPECT_EQ(Number(h, pnDX), 0.5);
    ExpectOfferedLast(h, {19});
    ExpectOfferedLast(v, {20});

    TDGObjRunHorz* s = LoadScroll<TDGObjRunHorz>(*this, [](TDGObjRunHorz& o) { o.SetSize(60, 3); });
    ASSERT_TRUE(s);
    // The picture gave it 10; only the width follows a writer.
    EXPECT_EQ(s->Width(), 60);
    EXPECT_EQ(s->Height(), 10);
    Set(*s, pnHeight, 4);
    EXPECT_EQ(s->Height(), 10);
    // Inside the window, the right and bottom edges outside.
    EXPECT_TRUE(s->PtInObject(0, 0));
    EXPECT_FALSE(s->PtInObject(60, 5));
    EXPECT_FALSE(s->IsSolidAt(5, 10));
}

TEST_F(RunObjects, TheWindowPastThePicturesEndIsFilledFromItsStart)
{
    View = {100, 20};
    TDGObjRunHorz* s = LoadScroll<TDGObjRunHorz>(*this, [](TDGObjRunHorz& o) { Set(o, pnDX, 30); });
    ASSERT_TRUE(s);
    Play();
    Frames(2);
    ASSERT_EQ(s->OriginX(), 60);
    const QImage shown = Shown();
    const QImage columns = Columns(100, 10);
    // Column 60 of the picture first, then from column 0 of it one pixel
    // before the first piece's end (at 39).
    EXPECT_EQ(shown.pixel(0, 5), columns.pixel(60, 5));
    EXPECT_EQ(shown.pixel(38, 5), columns.pixel(98, 5));
    EXPECT_EQ(shown.pixel(39, 5), columns.pixel(0, 5));
    EXPECT_EQ(shown.pixel(98, 5), columns.pixel(59, 5));
    // The overlap leaves the window's last column empty, as stored lessons show it.
    EXPECT_EQ(qAlpha(shown.pixel(99, 5)), 0);
    ExpectShownAsDrawn();
}

TEST_F(RunObjects, TheScrollsRecordAndCloneKeepTheStepButNotTheOffset)
{
    TDGObjRunHorz* s = LoadScroll<TDGObjRunHorz>(*this, [](TDGObjRunHorz& o) { Set(o, pnDX, 2.25); });
    ASSERT_TRUE(s);
    Play();
    Frames(3);
    ExpectRecordRoundTrip(*s);
    ExpectCloneKeeps(*s);
    TDGObjBase* clone = Scene().NewFrom(s);
    ASSERT_TRUE(clone);
    EXPECT_EQ(static_cast<TDGObjRunHorz*>(clone)->ExactOffset(), 0);
    EXPECT_EQ(Number(*clone, pnDX), 2.25);
}

// A run-and-scale object "R" at (x, y) with the defaults, set up by `set`.
TDGObjRunScale* LoadRun(TMotionScene& f, float x, float y, const std::function<void(TDGObjRunScale&)>& set = {})
{
    const int picture = f.AddPicture(SheetImage(1, 10, 10));
    f.Load([&](TDGScene& scene) {
        TDGObjRunScale& r = f.Place<TDGObjRunScale>(scene, QStringLiteral("R"), picture);
        r.SetPosition(x, y);
        if (set)
            set(r);
    });
    return f.Obj<TDGObjRunScale>(QStringLiteral("R"));
}

TEST_F(RunObjects, TheDefaultRunGrowsTowardsItsTargetAndStartsAgainAtItsStart)
{
    TDGObjRunScale* r = LoadRun(*this, 160, 120);
    ASSERT_TRUE(r);
    ExpectOfferedLast(*r, {17, 41, 19, 18, 42, 20, 57, 58, 59, 60, 29});
    Play();
    Frames(60);
    EXPECT_EQ(r->XPos(), 40);
    EXPECT_EQ(r->YPos(), 180);
    EXPECT_EQ(Number(*r, pnCurrentScale), 10 + 90 * 60 / 120);
    Frames(60);
    EXPECT_EQ(r->YPos(), 240);
    EXPECT_EQ(Number(*r, pnCurrentScale), 100);
    // Past the target: the start line, at the start across.
    Frames(1);
    EXPECT_EQ(r->YPos(), 120);
    EXPECT_EQ(r->XPos(), 160);
    EXPECT_EQ(Number(*r, pnCurrentScale), 10);
    ExpectShownAsDrawn();
}

TEST_F(RunObjects, ReversedTheRunShrinksAndItsRestartsAcrossAreAbsoluteWithRandom)
{
    TDGObjRunScale* reversed = LoadRun(*this, 160, 120, [](TDGObjRunScale& r) { Set(r, pnReverse, 1); });
    ASSERT_TRUE(reversed);
    Play();
    Frames(120);
    EXPECT_EQ(Number(*reversed, pnCurrentScale), 10);

    // The random place across is a whole number from 0 to the span, not
    // from the start: a run from x 300 to 200 restarts at 0 .. 100.
    const struct {
        const char* Name;
        double FromX, ToX, Low, High;
    } runs[] = {{"the default run", 160, 0, 0, 160}, {"a run off the origin", 300, 200, 0, 100}};
    for (const auto& run : runs) {
        TKindRow f;
        TDGObjRunScale* r = LoadRun(f, float(run.FromX), 239, [&](TDGObjRunScale& o) {
            Set(o, pnRandom, 1);
            Set(o, pnFromX, run.FromX);
            Set(o, pnToX, run.ToX);
            Set(o, pnDX, 0);
        });
        ASSERT_TRUE(r) << run.Name;
        f.Play(7);
        std::set<float> seen;
        for (int restart = 0; restart < 20; ++restart) {
            f.Frames(restart == 0 ? 2 : 121);
            ASSERT_EQ(r->YPos(), 120) << run.Name;
            EXPECT_GE(r->XPos(), run.Low) << run.Name;
            EXPECT_LE(r->XPos(), run.High) << run.Name;
            EXPECT_EQ(r->XPos(), std::nearbyint(r->XPos())) << run.Name;
            seen.insert(r->XPos());
        }
        EXPECT_GT(seen.size(), 5u) << run.Name;
    }
}

TEST_F(RunObjects, ARunOnOneLineStaysOnItAndAParentsMoveTakesTheTick)
{
    TDGObjRunScale* r = LoadRun(*this, 50, 100, [](TDGObjRunScale& o) {
        Set(o, pnFromY, 100);
        Set(o, pnToY, 100);
        Set(o, pnFromX, 30);
    });
    ASSERT_TRUE(r);
    Play();
    Frames(5);
    EXPECT_EQ(r->YPos(), 100);
    EXPECT_EQ(r->XPos(), 30);
    EXPECT_EQ(Number(*r, pnCurrentScale), 10);
    r->FParentSetPos = true;
    Frames(1);
    EXPECT_EQ(r->XPos(), 30);
    EXPECT_EQ(r->YPos(), 100);
    EXPECT_FALSE(r->FParentSetPos);
    ExpectRecordRoundTrip(*r);
    ExpectCloneKeeps(*r);
}

}  // namespace
}  // namespace kv::test
