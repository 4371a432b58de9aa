// The rotate and scale-rotate objects: turning, rocking, scaling, drifting,
// their property text, records and clones, and their turned pictures.
#include "motion_kinds.h"

#include "objects/motion/rotate/dg_obj_rotate.h"
#include "objects/motion/scale_rotate/dg_obj_scale_rotate.h"
#include "scene/object/property_names.h"

#include <QImage>

namespace kv::test {
namespace {

using RotateObjects = TMotionScene;

// An object of kind T named "R" at (x, y) showing a 10 × 10 picture, set up by `set`.
template <typename T> T* LoadTurning(TMotionScene& f, float x, float y, const std::function<void(T&)>& set)
{
    const int square = f.AddPicture(SheetImage(1, 10, 10));
    f.Load([&](TDGScene& scene) {
        // T cannot be deduced from a lambda passed as `set`, so callers name it.
        T& r = f.Place<T>(scene, QStringLiteral("R"), square);
        // Set before `set` runs, so that a test may still move the object.
        r.SetPosition(x, y);
        set(r);
    });
    return f.Obj<T>(QStringLiteral("R"));
}

// EachTick also returns the value before the first tick. That entry is dropped here, so the result
// holds exactly `ticks` angles, beginning with the one after the first tick.
std::vector<double> Angles(TMotionScene& f, TDGObjBase& r, int ticks)
{
    std::vector<double> angles = EachTick<double>(f, ticks, [&r] { return Number(r, pnAngle); });
    angles.erase(angles.begin());
    return angles;
}

TEST(RotateKinds, NewOnesAreKinds8And9WithTheirDefaults)
{
    TDGObjRotate r;
    TDGObjScaleRotate s;
    EXPECT_EQ(r.Style(), 8);
    EXPECT_EQ(s.Style(), 9);
    // Both sides are compared as float, because a default such as 0.01f widened to double is not
    // equal to the double 0.01.
    const struct {
        TDGObjBase* Obj;
        uint16_t Number;
        double Value;
    } defaults[] = {
        {&r, pnAngleIncrease, 5},
        {&r, pnRegionRight, 320},
        {&r, pnRegionBottom, 200},
        {&r, pnMinAngle, -5},
        {&r, pnMaxAngle, 5},
        {&r, pnCenterX, 0.5},
        {&r, pnBouncing, 1},
        {&r, pnDX, 0},
        {&s, pnDAngle, 5},
        {&s, pnOriginScaleX, 0.01f},
        {&s, pnMaxScaleX, 2},
        {&s, pnDScaleX, 0.1f},
        {&s, pnDX, 1},
        {&s, pnDY, 1},
        {&s, pnRegionRight, 640},
        {&s, pnRegionBottom, 400},
        {&s, pnReturn, 0},
        {&s, pnScaleX, 1},
        {&s, pnCenterY, 0.5},
    };
    for (const auto& d : defaults)
        EXPECT_FLOAT_EQ(float(Number(*d.Obj, d.Number)), float(d.Value)) << d.Obj->Style() << ": " << d.Number;
    ExpectOfferedLast(r, {17, 18, 19, 20, 21, 22, 23, 24, 31, 125, 218, 214, 215, 411, 414});
    ExpectOfferedLast(s, {125, 34, 35,  36,  37,  38, 39, 40, 216, 217, 52,  19,
                          20,  28, 218, 214, 215, 21, 22, 23, 24,  355, 356, 411});
    // These are the names PropertyName gives. The property text uses some others: DAngle sets a
    // rotate object's AngleIncrease, and OScaleX and MScaleX set OriginScaleX and MaxScaleX.
    const struct {
        uint16_t Number;
        const char16_t* Name;
    } names[] = {
        {31, u"AngleIncrease"}, {34, u"DAngle"},    {35, u"OriginScaleX"}, {37, u"MaxScaleX"}, {39, u"DScaleX"},
        {52, u"Scale"},         {214, u"MinAngle"}, {215, u"MaxAngle"},    {218, u"Rocking"},  {414, u"Bouncing"},
    };
    for (const auto& n : names)
        EXPECT_EQ(PropertyName(n.Number), QStringView(n.Name));
}

// The rocking object turns once its angle has reached or passed a bound, and the angle is not
// pulled back to the bound. With a step of 3 and a bound of 5 it goes 3, 6, and then back to 3, so
// it overshoots by 1. Without rocking the bounds are ignored: a step of -4 runs straight past -5.
TEST_F(RotateObjects, TurningOnAndOnAndRockingBetweenTheAngles)
{
    const struct {
        const char* Name;
        bool ScaleRotate;
        float Delta, Min, Max;
        bool Rocking;
        std::vector<double> Angles;
    } cases[] = {
        {"rocking by 5 turns at both bounds", false, 5, -5, 5, true, {5, 0, -5, 0, 5, 0}},
        {"rocking by 3 passes a bound by less than a step", false, 3, -5, 5, true, {3, 6, 3, 0, -3, -6, -3, 0, 3}},
        {"an empty range switches rocking off for good", false, 5, 10, 10, true, {5, 10, 15, 20, 25}},
        {"without rocking it turns on and on", false, -4, -5, 5, false, {-4, -8, -12, -16}},
        // The scale-rotate object turns where the new angle lies beyond the
        // bound on its side of 0: a range above 0 turns back at its top,
        // and at its bottom only once the angle has crossed 0.
        {"the scale-rotate object rocks over a range that holds 0 alike", true, 5, -5, 5, true, {5, 0, -5, 0, 5}},
        {"the scale-rotate object over a range above 0",
         true,
         5,
         10,
         20,
         true,
         {5, 10, 15, 20, 15, 10, 5, 0, -5, 0, 5}},
    };
    for (const auto& c : cases) {
        TKindRow f;
        // Taking the base class lets one lambda serve both kinds. They keep their turning step
        // under different property numbers, which is why the first line chooses between two.
        const auto set = [&](TDGObjBase& r) {
            Set(r, c.ScaleRotate ? pnDAngle : pnAngleIncrease, c.Delta);
            Set(r, pnMinAngle, c.Min);
            Set(r, pnMaxAngle, c.Max);
            Set(r, pnRocking, c.Rocking);
            // Standing still, natural size.
            Set(r, pnDX, 0);
            // A scale-rotate object drifts by 1 and grows by 0.1 a tick by default, so these steps
            // have to be zeroed for the angle alone to change.
            Set(r, pnDY, 0);
            Set(r, pnDScaleX, 0);
            // 40 is the property that the text calls DScaleY.
            Set(r, 40, 0);
        };
        // The casts give both branches one pointer type. Only the chosen branch runs, so a single
        // object is loaded.
        TDGObjBase* r = c.ScaleRotate ? static_cast<TDGObjBase*>(LoadTurning<TDGObjScaleRotate>(f, 50, 50, set))
                                      : static_cast<TDGObjBase*>(LoadTurning<TDGObjRotate>(f, 50, 50, set));
        ASSERT_TRUE(r) << c.Name;
        f.Play();
        EXPECT_EQ(Angles(f, *r, int(c.Angles.size())), c.Angles) << c.Name;
    }
    // The table shows that the angle runs on through an empty range; this shows that the Rocking
    // property itself is cleared, already by the first tick.
    TDGObjRotate* r = LoadTurning<TDGObjRotate>(*this, 50, 50, [](TDGObjRotate& r) {
        Set(r, pnRocking, 1);
        Set(r, pnMinAngle, 10);
        Set(r, pnMaxAngle, 10);
    });
    ASSERT_TRUE(r);
    Play();
    Frames(1);
    EXPECT_EQ(Number(*r, pnRocking), 0);
}

// The region's right edge of 320 and the turn of 5 are the defaults. Reaching 320 exactly is no
// bounce, only passing it is, so 320 appears twice: once on arrival and once after being put back
// from 322. A float, by contrast, turns as soon as it reaches its edge.
TEST_F(RotateObjects, ARotateObjectBouncesBackFromTheRegionsEdgeTurningBackAStep)
{
    TDGObjRotate* r = LoadTurning<TDGObjRotate>(*this, 316, 50, [this](TDGObjRotate& r) {
        Set(r, pnDX, 2);
        On(r, msCollide, ReportHits);
    });
    ASSERT_TRUE(r);
    Play();
    // 318, 320, then 322 passes the right edge 320: back to 320, with the
    // drift and the turn reversed and the angle a step back.
    const std::vector<double> xs = EachTick<double>(*this, 4, [r] { return r->XPos(); });
    EXPECT_EQ(xs, (std::vector<double>{316, 318, 320, 320, 318}));
    EXPECT_EQ(Number(*r, pnDX), -2);
    EXPECT_EQ(Number(*r, pnAngleIncrease), -5);
    // 5, 10, then 15 stepped back to 10, then 5.
    EXPECT_EQ(Number(*r, pnAngle), 5);
    // One report over four ticks: arriving at 320 raises none.
    EXPECT_EQ(Reports, QStringList{"- 2 0"});
}

// A factor may equal the maximum; the end comes when a step would pass it. Without Return, 1 plus
// 0.25 passes 1, so the first tick restarts at 0.5 and runs OnEnd, and the fourth tick does so
// again, making 2 ends. With Return the factor does go past, to 1.25 at the top and 0.25 at the
// bottom, turns there, and OnEnd does not run.
TEST_F(RotateObjects, TheScaleRotateObjectsFactorsRestartOrBounce)
{
    const struct {
        const char* Name;
        bool Return;
        std::vector<double> Scales;
        int Ends;
    } cases[] = {
        {"without Return it restarts at the origin and runs OnEnd", false, {1, 0.5, 0.75, 1, 0.5, 0.75}, 2},
        {"with Return it bounces between origin and maximum", true, {1, 1.25, 1, 0.75, 0.5, 0.25, 0.5, 0.75}, 0},
    };
    for (const auto& c : cases) {
        TKindRow f;
        TDGObjScaleRotate* s = LoadTurning<TDGObjScaleRotate>(f, 50, 50, [&](TDGObjScaleRotate& s) {
            Set(s, pnDAngle, 0);
            Set(s, pnDX, 0);
            Set(s, pnDY, 0);
            // Quarters and halves are exact in binary, so the lists of factors can be compared for
            // equality.
            Set(s, pnOriginScaleX, 0.5);
            Set(s, pnMaxScaleX, 1);
            Set(s, pnDScaleX, 0.25);
            // With the vertical step at 0, only the horizontal factor changes.
            Set(s, 40, 0);
            Set(s, pnReturn, c.Return);
            f.On(s, msEnd, ReportEnd);
        });
        ASSERT_TRUE(s) << c.Name;
        f.Play();
        const std::vector<double> scales =
            EachTick<double>(f, int(c.Scales.size()) - 1, [s] { return Number(*s, pnScaleX); });
        EXPECT_EQ(scales, c.Scales) << c.Name;
        EXPECT_EQ(f.Reports.count(QStringLiteral("R 0 end")), c.Ends) << c.Name;
        // The grown object's rectangle follows its factor.
        EXPECT_FLOAT_EQ(s->LocalRect().Width(), float(10 * scales.back())) << c.Name;
    }
}

// Without Return, the step from 100 to 102 passes the edge and the object is placed at 10, the
// region's left side. With Return it is shown at 102, outside the region, for one tick before
// coming back. This differs from the rotate object, which is put back on the edge in the same
// tick.
TEST_F(RotateObjects, TheScaleRotateObjectWrapsRoundItsRegionOrBounces)
{
    const struct {
        const char* Name;
        bool Return;
        std::vector<double> Xs;
    } cases[] = {
        {"without Return past the right edge it reappears at the left", false, {96, 98, 100, 10, 12}},
        {"with Return it turns back", true, {96, 98, 100, 102, 100}},
    };
    for (const auto& c : cases) {
        TKindRow f;
        TDGObjScaleRotate* s = LoadTurning<TDGObjScaleRotate>(f, 96, 50, [&](TDGObjScaleRotate& s) {
            Set(s, pnDAngle, 0);
            Set(s, pnDScaleX, 0);
            Set(s, 40, 0);
            Set(s, pnDX, 2);
            Set(s, pnDY, 0);
            // A left edge other than 0 tells a jump to the region's left side from a jump to 0.
            Set(s, pnRegionLeft, 10);
            Set(s, pnRegionRight, 100);
            Set(s, pnReturn, c.Return);
        });
        ASSERT_TRUE(s) << c.Name;
        f.Play();
        EXPECT_EQ(EachTick<double>(f, int(c.Xs.size()) - 1, [s] { return s->XPos(); }), c.Xs) << c.Name;
    }
}

// The writers hold each kind of factor to a range of its own: the lower bound is 0.01 for the
// origin and the current scale but 0.05 for the maximum. A scale step has no bound and keeps 9.
// The property text applies none of these bounds.
TEST(RotateKinds, TheWritersHoldTheirValuesAndThePropertyTextStoresWhatItSays)
{
    const struct {
        const char* Name;
        uint16_t Number;
        double Value;
        double Expected;
    } written[] = {
        {"an origin scale above 5", pnOriginScaleX, 10, 5},
        {"an origin scale below 0.01", pnOriginScaleX, 0.001, 0.01},
        {"a maximum scale below 0.05", pnMaxScaleX, 0.01, 0.05},
        {"a scale above 5", pnScaleX, 7, 5},
        {"a scale below 0.01", pnScaleY, 0, 0.01},
        {"Scale writes both factors", pnScale, 3, 3},
        {"a scale step is stored as it is", pnDScaleX, 9, 9},
    };
    for (const auto& row : written) {
        TDGObjScaleRotate s;
        Set(s, row.Number, row.Value);
        // Scale is written under its own number but read back through ScaleY; the other rows read
        // the property they wrote.
        const uint16_t read = row.Number == pnScale ? uint16_t(pnScaleY) : row.Number;
        EXPECT_FLOAT_EQ(float(Number(s, read)), float(row.Expected)) << row.Name;
    }
    // A value that is no number gives a fallback that can differ from the default: MinAngle starts
    // at -5 but falls back to 0, and OriginScaleX starts at 0.01 but falls back to 0.1. An angle
    // of 400 is kept and not wrapped into one turn. MScaleX 50 is still 50 here, because a bare
    // object has not been through a scene's loading.
    const struct {
        bool ScaleRotate;
        const char* Line;
        uint16_t Number;
        double Expected;
    } read[] = {
        {false, "Angle:x", pnAngle, 1},           {false, "DAngle:x", pnAngleIncrease, 1},
        {false, "CenterX:x", pnCenterX, 0.5},     {false, "MinAngle:x", pnMinAngle, 0},
        {false, "Bouncing:0", pnBouncing, 0},     {false, "Angle:400", pnAngle, 400},
        {true, "OScaleX:x", pnOriginScaleX, 0.1}, {true, "MScaleY:x", pnMaxScaleY, 1},
        {true, "DScaleX:x", pnDScaleX, 0},        {true, "CenterY:x", pnCenterY, 0.5},
        {true, "MScaleX:50", pnMaxScaleX, 50},    {true, "Return:1", pnReturn, 1},
    };
    for (const auto& row : read) {
        TDGObjRotate r;
        TDGObjScaleRotate s;
        // One cast is enough: the other branch then converts to the base class as well.
        TDGObjBase& o = row.ScaleRotate ? static_cast<TDGObjBase&>(s) : r;
        o.SetPropsFromText(QString::fromLatin1(row.Line));
        EXPECT_FLOAT_EQ(float(Number(o, row.Number)), float(row.Expected)) << row.Line;
    }
}

// The conversion shows once the scene has loaded, not when the text is read. Exactly 5 still
// counts as a factor; above it the number is divided by 100, so 200 becomes 2 and 20 becomes 0.2.
// 55000 becomes 550, which is then held to 5. Without that hold a saved 550 would count as a
// percentage on the next load and come back as a different factor.
TEST_F(RotateObjects, AStoredScaleAbove5IsAPercentage)
{
    TDGObjScaleRotate* s = LoadTurning<TDGObjScaleRotate>(*this, 0, 0, [](TDGObjScaleRotate& s) {
        s.SetPropsFromText(QStringLiteral("MScaleX:200\rMScaleY:5\rOScaleX:50\rDScaleY:20\rDScaleX:55000"));
    });
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(float(Number(*s, pnMaxScaleX)), 2);
    EXPECT_FLOAT_EQ(float(Number(*s, pnMaxScaleY)), 5);
    EXPECT_FLOAT_EQ(float(Number(*s, pnOriginScaleX)), 0.5);
    EXPECT_FLOAT_EQ(float(Number(*s, 40)), 0.2f);
    // 550 % is past the largest factor: held to 5, it stays 5 when saved and loaded again.
    EXPECT_FLOAT_EQ(float(Number(*s, pnDScaleX)), 5);
    // The text is taken before the second load, and `s` is not used after it.
    const QString saved = s->PropsToText();
    TDGObjScaleRotate* again =
        LoadTurning<TDGObjScaleRotate>(*this, 0, 0, [&](TDGObjScaleRotate& t) { t.SetPropsFromText(saved); });
    ASSERT_TRUE(again);
    EXPECT_FLOAT_EQ(float(Number(*again, pnDScaleX)), 5);
    // The 2 that came from 200 is saved as a factor, so loading it again does not divide it a
    // second time.
    EXPECT_FLOAT_EQ(float(Number(*again, pnMaxScaleX)), 2);
}

// Every saved setting away from its default.
void SetEverything(TDGObjRotate& r)
{
    // Neighbours such as the region's sides and the two centres get different numbers, so two
    // fields swapped in the record would show.
    for (const auto& [number, value] : std::initializer_list<std::pair<uint16_t, double>>{{pnDX, 1.5},
                                                                                          {pnDY, -2},
                                                                                          {pnRegionLeft, 5},
                                                                                          {pnRegionTop, 6},
                                                                                          {pnRegionRight, 150},
                                                                                          {pnRegionBottom, 100},
                                                                                          {pnCenterX, 0.25},
                                                                                          {pnCenterY, 0.75},
                                                                                          {pnAngle, 30},
                                                                                          {pnAngleIncrease, 2.5},
                                                                                          {pnRocking, 1},
                                                                                          {pnMinAngle, -20},
                                                                                          {pnMaxAngle, 40},
                                                                                          {pnTransChilds, 1},
                                                                                          {pnBouncing, 0}})
        Set(r, number, value);
}

void SetEverything(TDGObjScaleRotate& s)
{
    // The scale factors stay at 5 or below, since a larger one would be taken as a percentage on
    // loading. Angle and ScaleX are set although the record does not keep them, so that the test
    // can see them return to 0 and 1.
    for (const auto& [number, value] : std::initializer_list<std::pair<uint16_t, double>>{{pnDAngle, 2.5},
                                                                                          {pnOriginScaleX, 0.25},
                                                                                          {36, 0.5},
                                                                                          {pnDScaleX, 0.05},
                                                                                          {40, 0.02},
                                                                                          {pnMaxScaleX, 1.5},
                                                                                          {pnMaxScaleY, 3},
                                                                                          {pnDX, -1},
                                                                                          {pnDY, 2},
                                                                                          {pnRegionLeft, 5},
                                                                                          {pnRegionRight, 150},
                                                                                          {pnReturn, 1},
                                                                                          {pnRocking, 1},
                                                                                          {pnMinAngle, -20},
                                                                                          {pnMaxAngle, 40},
                                                                                          {pnCenterX, 0.25},
                                                                                          {pnCenterY, 0.75},
                                                                                          {pnTransChilds, 1},
                                                                                          {pnAngle, 30},
                                                                                          {pnScaleX, 2}})
        Set(s, number, value);
}

// The two kinds differ in what they store: a rotate object keeps its current angle of 30, while a
// scale-rotate object starts afresh at angle 0 and natural size.
TEST_F(RotateObjects, RecordsRoundTripEverySettingAndClonesCopyThem)
{
    const int square = AddPicture(SheetImage(1, 10, 10));
    Load([&](TDGScene& scene) {
        SetEverything(Place<TDGObjRotate>(scene, QStringLiteral("R"), square));
        SetEverything(Place<TDGObjScaleRotate>(scene, QStringLiteral("S"), square));
    });
    TDGObjRotate* r = Obj<TDGObjRotate>(QStringLiteral("R"));
    TDGObjScaleRotate* s = Obj<TDGObjScaleRotate>(QStringLiteral("S"));
    ASSERT_TRUE(r && s);
    // Reading a few values after loading makes sure that the round trips below work on changed
    // settings and not on defaults.
    EXPECT_EQ(Number(*r, pnAngle), 30);
    EXPECT_EQ(Number(*r, pnMaxAngle), 40);
    EXPECT_FLOAT_EQ(float(Number(*s, pnMaxScaleY)), 3);
    // The current angle and scale of a scale-rotate object are not stored.
    EXPECT_EQ(Number(*s, pnAngle), 0);
    EXPECT_EQ(Number(*s, pnScaleX), 1);
    for (TDGObjBase* o : {static_cast<TDGObjBase*>(r), static_cast<TDGObjBase*>(s)}) {
        ExpectRecordRoundTrip(*o);
        ExpectCloneKeeps(*o);
    }
    // Changed on the live object after loading, so the clone has something to leave behind: it
    // must start at angle 0 and scale 1, not at 45 and 2.
    Set(*s, pnAngle, 45);
    Set(*s, pnScale, 2);
    const std::unique_ptr<TDGObjBase> clone = Scene().CreateNewFrom(*s);
    ASSERT_TRUE(clone);
    EXPECT_EQ(Number(*clone, pnAngle), 0);
    EXPECT_EQ(Number(*clone, pnScaleX), 1);
}

// The bar is longer than it is high, so a quarter turn changes which pixels it covers. R at (60,
// 50) has its middle at (75, 55), and S at (100, 50) has its middle at (115, 55). The turn is
// about the middle, and S at twice the size extends 10 pixels sideways and 30 up and down from
// there.
TEST_F(RotateObjects, ATurnedPictureIsDrawnAndHitWhereItLies)
{
    // A bar of 30 × 10 about its middle (75, 55), turned upright.
    QImage bar(30, 10, QImage::Format_ARGB32_Premultiplied);
    bar.fill(FrameColour(2));
    const int picture = AddPicture(bar);
    Load([&](TDGScene& scene) {
        for (const bool rotate : {true, false}) {
            TDGObjBase& o = rotate
                ? static_cast<TDGObjBase&>(Place<TDGObjRotate>(scene, QStringLiteral("R"), picture))
                : Place<TDGObjScaleRotate>(scene, QStringLiteral("S"), picture);
            o.SetPosition(rotate ? 60 : 100, 50);
            Set(o, pnAngle, 90);
            // The turning, drifting and scaling steps are zeroed so that the one tick played
            // leaves both objects exactly where the pixel checks expect them.
            Set(o, rotate ? pnAngleIncrease : pnDAngle, 0);
            Set(o, pnDX, 0);
            Set(o, pnDY, 0);
            Set(o, pnDScaleX, 0);
            Set(o, 40, 0);
        }
    });
    TDGObjScaleRotate* s = Obj<TDGObjScaleRotate>(QStringLiteral("S"));
    ASSERT_TRUE(s);
    // Its angle and scale are not stored: they are set as it plays.
    Set(*s, pnAngle, 90);
    // This comes before the frame is played, so the picture and the hit tests both see the doubled
    // size.
    Set(*s, pnScale, 2);
    Play();
    Frames(1);
    const QImage& shown = Shown();
    shown.save(OutputPath(QStringLiteral("rotate_and_scale_rotate.png")));
    ExpectShownAsDrawn();
    const QRgb colour = FrameColour(2).rgba();
    TDGObjRotate* r = Obj<TDGObjRotate>(QStringLiteral("R"));
    ASSERT_TRUE(r);
    // Upright, the rotate object covers x 70 .. 80, y 40 .. 70.
    for (const QPoint p : {QPoint(75, 42), QPoint(75, 68), QPoint(72, 55)}) {
        EXPECT_EQ(shown.pixel(p), colour) << p.x() << "," << p.y();
        EXPECT_TRUE(r->PtInObject(float(p.x()), float(p.y()))) << p.x() << "," << p.y();
    }
    // The first point lies inside the bar as it was before turning, x 60 .. 90 and y 50 .. 60; the
    // second lies just above its upright top at 40.
    for (const QPoint p : {QPoint(62, 55), QPoint(75, 37)}) {
        EXPECT_NE(shown.pixel(p), colour) << p.x() << "," << p.y();
        EXPECT_FALSE(r->PtInObject(float(p.x()), float(p.y()))) << p.x() << "," << p.y();
    }
    // Twice the size upright, the scale-rotate object covers x 105 .. 125, y 25 .. 85.
    for (const QPoint p : {QPoint(115, 28), QPoint(107, 82)}) {
        EXPECT_EQ(shown.pixel(p), colour) << p.x() << "," << p.y();
        EXPECT_TRUE(s->PtInObject(float(p.x()), float(p.y()))) << p.x() << "," << p.y();
    }
    // Inside the unturned bar, which begins at x 100, but left of the upright one.
    EXPECT_FALSE(s->PtInObject(102, 55));
}

}  // namespace
}  // namespace kv::test
