// The skew object: its swing and its turbulent legs through a playing
// scene, its writers' bounds and the stored angles they do not bound, its
// drift, its record, clones and sheared picture.
#include "motion_kinds.h"

#include "objects/motion/skew/dg_obj_skew.h"
#include "scene/object/property_names.h"

#include <QImage>
#include <QRandomGenerator>
#include <cmath>

namespace kv::test {
namespace {

using SkewObject = TMotionScene;

// A skew "K" at (x, y) showing a 10 × 10 picture, set up by `set`.
TDGObjSkew* LoadSkew(TMotionScene& f, float x, float y, const std::function<void(TDGObjSkew&)>& set = {})
{
    // A single 10 × 10 frame keeps the expected places small: with 45 degrees of lean the last of
    // its ten rows moves 9 pixels.
    const int square = f.AddPicture(SheetImage(1, 10, 10));
    // Runs before play starts, so what `set` writes is in force from the first tick. The object is
    // then fetched by name, and callers check the pointer before they use it.
    f.Load([&](TDGScene& scene) {
        TDGObjSkew& k = f.Place<TDGObjSkew>(scene, QStringLiteral("K"), square);
        k.SetPosition(x, y);
        // Calling an empty std::function throws, so the default argument has to be tested for
        // first.
        if (set)
            set(k);
    });
    return f.Obj<TDGObjSkew>(QStringLiteral("K"));
}

// Reads the angle through its property number, the way a script would, not from the model behind
// it. The tests below can so compare what a script sees with what Model() holds.
double SkewOf(TDGObjBase& k)
{
    return Number(k, pnSkew);
}

// Works on objects outside any scene. Angles come in by two ways that differ: Set, as a script
// writes, holds them within 89 degrees either way, while SetPropsFromText keeps them as given.
TEST(SkewKind, ANewOneIsKind41AndItsWritersHoldTheAnglesAScriptSets)
{
    TDGObjSkew k;
    EXPECT_EQ(k.Style(), 41);
    // A new object is set to swing between -10 and 10 degrees, 30 ticks each way. The read table
    // further down relies on 30 being the default when it expects 10 for an unreadable duration.
    const struct {
        uint16_t Number;
        double Value;
    } defaults[] = {
        {pnMin, -10},       {pnMax, 10},      {pnDuration, 30}, {pnReturn, 1},  {pnAutoReverse, 1},
        {pnOrientation, 0}, {pnCenterPos, 0}, {pnCenterX, 0.5}, {pnCenterY, 0}, {pnTurbulence, 0},
    };
    for (const auto& d : defaults)
        EXPECT_EQ(Number(k, d.Number), d.Value) << d.Number;
    ExpectOfferedLast(k, {19, 20, 21, 22, 23, 24, 25, 28, 32, 103, 194, 192, 193, 125});
    // Ties the numbers to the names scripts use. The names are char16_t literals so that
    // QStringView can compare them without a conversion.
    const struct {
        uint16_t Number;
        const char16_t* Name;
    } names[] = {{103, u"Max"}, {192, u"CenterPos"}, {194, u"Min"}, {213, u"Orientation"}, {271, u"Skew"}};
    for (const auto& n : names)
        EXPECT_EQ(PropertyName(n.Number), QStringView(n.Name));

    // Each row writes to a fresh object in the order given and then reads one property, often not
    // the one written. A skew of 95 becomes 89 although MaxSkew is still 10, so this writer is
    // bounded by the 89 degrees and not by the swing's range. In the MaxSkew row the angle is
    // first put at 8, then a MaxSkew of 2 pulls it down to 2.
    const struct {
        const char* Name;
        std::vector<std::pair<uint16_t, double>> Writes;
        uint16_t Read;
        double Expected;
    } written[] = {
        {"MaxSkew 100 becomes 89", {{pnMax, 100}}, pnMax, 89},
        {"MinSkew -100 becomes -89", {{pnMin, -100}}, pnMin, -89},
        {"a skew of 95 becomes 89", {{pnSkew, 95}}, pnSkew, 89},
        {"MinSkew above the angle takes it along", {{pnMin, 5}}, pnSkew, 5},
        {"MaxSkew below the angle takes it along", {{pnSkew, 8}, {pnMax, 2}}, pnSkew, 2},
        {"a centre beyond 1", {{pnCenterPos, 2}}, pnCenterPos, 1},
        {"a sideways shear's line is its centre's y", {{pnCenterY, 0.3}}, pnCenterPos, 0.3},
        {"a sideways shear keeps its centre's x in the middle", {{pnCenterX, 0.3}}, pnCenterX, 0.5},
        {"an upright shear keeps its centre's y in the middle",
         {{pnOrientation, 1}, {pnCenterY, 0.3}},
         pnCenterY,
         0.5},
        {"an upright shear's line is its centre's x", {{pnOrientation, 1}, {pnCenterX, 0.3}}, pnCenterPos, 0.3},
        {"a negative duration is 0", {{pnDuration, -5}}, pnDuration, 0},
    };
    for (const auto& row : written) {
        TDGObjSkew w;
        for (const auto& [number, value] : row.Writes)
            Set(w, number, value);
        // Both sides are narrowed to float, since a value such as 0.3 that has passed through a
        // float no longer equals the double 0.3.
        EXPECT_FLOAT_EQ(float(Number(w, row.Read)), float(row.Expected)) << row.Name;
    }

    // The text reader bounds some values and not others. 100 and -120 degrees stay as they are,
    // but a centre of 5 becomes 1 and a duration of -3 becomes 0. An unreadable duration gives 10,
    // not the 30 of a new object, and an unreadable orientation gives 0.
    const struct {
        const char* Line;
        uint16_t Number;
        double Expected;
    } read[] = {
        {"Max:100", pnMax, 100},        {"Min:-120", pnMin, -120},      {"Current:100", pnSkew, 100},
        {"Orient:x", pnOrientation, 0}, {"Duration:x", pnDuration, 10}, {"Duration:-3", pnDuration, 0},
        {"Center:5", pnCenterPos, 1},   {"Return:0", pnReturn, 0},      {"AutoReverse:0", pnAutoReverse, 0},
        {"DX:1.25", pnDX, 1.25},
    };
    for (const auto& row : read) {
        TDGObjSkew r;
        r.SetPropsFromText(QString::fromLatin1(row.Line));
        EXPECT_FLOAT_EQ(float(Number(r, row.Number)), float(row.Expected)) << row.Line;
    }
}

// With the default settings the angle covers 20 degrees in 30 ticks, two thirds of a degree a
// tick: 15 ticks from -10 lead to 0, 30 to 10, and 60 back to -10.
TEST_F(SkewObject, ItSwingsBetweenItsAnglesOverDurationTicksEachWay)
{
    TDGObjSkew* k = LoadSkew(*this, 50, 50);
    ASSERT_TRUE(k);
    // Designing, the scene started nothing.
    EXPECT_FALSE(k->Model().Running());
    Play();
    // The list starts with the value before the first tick, so it holds 91 entries and its index
    // is the number of ticks passed.
    const std::vector<double> swing = EachTick<double>(*this, 90, [k] { return SkewOf(*k); });
    for (const auto& [tick, angle] :
         std::initializer_list<std::pair<int, double>>{{0, -10}, {15, 0}, {30, 10}, {45, 0}, {60, -10}, {90, 10}})
        EXPECT_NEAR(swing[size_t(tick)], angle, 1e-4) << "tick " << tick;
}

// A duration of 0 means no swing, not an endlessly fast one. The angle stays where it was, and the
// next duration above 0 starts again from MinSkew instead of going on from the held angle.
TEST_F(SkewObject, Duration0HoldsTheSwingAndANewDurationStartsItAgain)
{
    TDGObjSkew* k = LoadSkew(*this, 50, 50);
    ASSERT_TRUE(k);
    Play();
    // Ten ticks bring the angle to about -3.33, away from both ends, so a held angle can be told
    // from one put back to the start.
    Frames(10);
    Set(*k, pnDuration, 0);
    // Read after the write, so the check below covers the ticks that follow and not what the write
    // itself does to the angle.
    const double held = SkewOf(*k);
    Frames(5);
    EXPECT_EQ(SkewOf(*k), held);
    EXPECT_FALSE(k->Model().Running());
    Set(*k, pnDuration, 20);
    // The new swing is in place at once, before any tick has passed.
    EXPECT_EQ(SkewOf(*k), -10);
    Frames(20);
    EXPECT_NEAR(SkewOf(*k), 10, 1e-4);
}

TEST_F(SkewObject, ASteadySwingSwitchedOffAndOnSwingsBackAndForthAgain)
{
    // Whatever the scene's random source holds, switching a steady swing
    // off draws nothing from it and leaves its turn at the ends alone.
    for (quint32 seed = 1; seed <= 30; ++seed) {
        // Each seed gets a scene of its own, so no model or random state is carried over from the
        // seed before.
        TKindRow f;
        TDGObjSkew* k = LoadSkew(f, 50, 50);
        ASSERT_TRUE(k);
        f.Play(seed);
        // Twelve ticks bring the angle to -2, so the -10 expected below shows a restart and not an
        // angle left untouched.
        f.Frames(12);
        Set(*k, pnActive, 0);
        Set(*k, pnActive, 1);
        EXPECT_EQ(SkewOf(*k), -10) << "seed " << seed;
        EXPECT_TRUE(k->Model().AutoReverse()) << "seed " << seed;
        // 30 ticks reach 10 degrees and the 31st is the first one back: 10 - 20 / 30 = 9.3333. A
        // swing that had lost its turn would not read this.
        f.Frames(31);
        EXPECT_NEAR(SkewOf(*k), 9.3333, 1e-3) << "seed " << seed;
    }
}

// Draws the same numbers as the scene from a second generator with the same seed and predicts each
// leg from them. One draw more, one less or a change of order in the object shifts all later legs.
TEST_F(SkewObject, TurbulentLegsGoToRandomAnglesForRandomLengthsFromTheScenesSource)
{
    const quint32 seed = 5;
    // The settings are made before play starts, because the first leg already depends on them: it
    // runs 20 ticks, once, without a loop.
    TDGObjSkew* k = LoadSkew(*this, 50, 50, [](TDGObjSkew& k) {
        Set(k, pnTurbulence, 1);
        Set(k, pnDuration, 20);
    });
    ASSERT_TRUE(k);
    Play(seed);
    // The first leg runs once from MinSkew to MaxSkew.
    EXPECT_FALSE(k->Model().AutoReverse());
    EXPECT_FALSE(k->Model().Loop());
    EXPECT_EQ(k->Model().Duration(), 20u);
    // Ends the first leg, so the second is already drawn and running when the loop looks at the
    // model.
    Frames(20);
    // Each later leg: its angle, whether it comes back, its length between
    // 10 and 20 ticks, drawn in this order.
    QRandomGenerator random(seed);
    for (int leg = 1; leg <= 6; ++leg) {
        // generateDouble lies from 0 up to but not including 1, so the angle lies from MinSkew -10
        // up to just below MaxSkew 10. A draw of 0.75 gives 5.
        const double stop = -10 + 20 * random.generateDouble();
        // Of the values 0 to 99, the fifteen multiples of 7 give a leg that does not come back, so
        // about 85 legs in 100 do.
        const bool back = random.bounded(100) % 7 != 0;
        // The length is rounded first and then cut to 20. A draw of 0.25 gives 15 ticks, and one
        // of 0.7 gives 24, cut to 20, so slightly more than half of the draws end at the full 20.
        const uint32_t ticks = uint32_t(std::min(std::nearbyint(10 + random.generateDouble() * 20), 20.0));
        ASSERT_TRUE(k->Model().Running()) << "leg " << leg;
        EXPECT_FLOAT_EQ(k->Model().StopValue(), float(stop)) << "leg " << leg;
        EXPECT_EQ(k->Model().AutoReverse(), back) << "leg " << leg;
        EXPECT_EQ(k->Model().Duration(), ticks) << "leg " << leg;
        EXPECT_GE(ticks, 10u);
        // Has to be read before the ticks run, as the next leg puts its own start value in the
        // model.
        const float from = k->Model().StartValue();
        Frames(int(ticks));
        EXPECT_NEAR(SkewOf(*k), stop, 1e-4) << "leg " << leg;
        // The way back takes as many ticks again. Without these frames the loop would look at the
        // next leg while this one is still returning.
        if (back) {
            Frames(int(ticks));
            EXPECT_NEAR(SkewOf(*k), from, 1e-4) << "leg " << leg;
        }
    }
}

// With Return off an edge does not turn the drift round. The position itself is compared with the
// region, not the picture's right side: x may stand at 100 while the picture reaches 110.
TEST_F(SkewObject, WithoutReturnItsDriftJumpsToTheRegionsLeftEdge)
{
    const struct {
        const char* Name;
        float X, Dx;
        // Positions from the start on, one a tick. At 100 the object is still inside; the next
        // step would be 102, so it goes to the left edge, 10. On the left, 10 - 2 is outside and
        // gives 10 again.
        std::vector<double> Xs;
    } cases[] = {
        {"passing the right edge", 96, 2, {96, 98, 100, 10, 12}},
        {"passing the left edge, where it stays", 12, -2, {12, 10, 10, 10}},
    };
    for (const auto& c : cases) {
        TKindRow f;
        TDGObjSkew* k = LoadSkew(f, c.X, 50, [&](TDGObjSkew& k) {
            // A carriage return separates the lines of a property text. The region is given as
            // left, top, right and bottom.
            k.SetPropsFromText(QStringLiteral("Region:10.00,0.00,100.00,120.00\rReturn:0"));
            Set(k, pnDX, c.Dx);
        });
        ASSERT_TRUE(k) << c.Name;
        f.Play();
        // The first entry is the position before any tick, so one tick fewer than there are
        // entries is asked for.
        EXPECT_EQ(EachTick<double>(f, int(c.Xs.size()) - 1, [k] { return k->XPos(); }), c.Xs) << c.Name;
    }
}

TEST_F(SkewObject, AStoredAngleBeyondWhatAScriptSetsIsShearedNoFurther)
{
    // Shown still: one stored at 100 degrees and one a script set to 100,
    // both shearing their columns up and down, and one leaning sideways
    // beside them to hit.
    const int square = AddPicture(SheetImage(1, 10, 10));
    Load([&](TDGScene& scene) {
        // The x places keep the two upright pictures in separate columns, 20 to 29 and 70 to 79.
        // Their shear moves pixels only up and down, so they cannot reach each other or the
        // leaning one.
        const std::pair<const char*, float> placed[] = {{"Stored", 20}, {"Scripted", 70}, {"Leaning", 110}};
        for (const auto& [name, x] : placed) {
            TDGObjSkew& k = Place<TDGObjSkew>(scene, QString::fromLatin1(name), square);
            k.SetPosition(x, 40);
            // An active object would swing and overwrite the angle set below.
            Set(k, pnActive, 0);
            Set(k, pnOrientation, name[0] == 'L' ? 0 : 1);
        }
    });
    TDGObjSkew* stored = Obj<TDGObjSkew>(QStringLiteral("Stored"));
    TDGObjSkew* scripted = Obj<TDGObjSkew>(QStringLiteral("Scripted"));
    TDGObjSkew* leaning = Obj<TDGObjSkew>(QStringLiteral("Leaning"));
    ASSERT_TRUE(stored && scripted && leaning);
    // Goes through the text reader, which stores 100 unbounded. The scripted one gets its angle
    // from Set, which makes 89 of it.
    stored->SetPropsFromText(QStringLiteral("Max:100\rCurrent:100"));
    stored->UpdateLocalRect();
    Set(*scripted, pnMax, 100);
    Set(*scripted, pnSkew, 100);
    Set(*leaning, pnSkew, 45);
    EXPECT_EQ(Number(*stored, pnSkew), 100);
    // The written text keeps the 100 too, so a scene that is loaded and saved does not lose the
    // stored angle.
    EXPECT_EQ(PropLinesOf(*stored).filter(QStringLiteral("Current:")), QStringList{"Current:100.00"});
    EXPECT_EQ(Number(*scripted, pnSkew), 89);
    Play();
    Frames(1);
    const TRectF a = stored->LocalRect(), b = scripted->LocalRect();
    // The tangent of 89 degrees is about 57.3 and that of 100 about -5.7. Unbounded, the stored
    // one would therefore lean the other way, not just further.
    EXPECT_TRUE(std::isfinite(a.Width()) && a.Width() < 1000) << a.Width();
    EXPECT_FLOAT_EQ(a.Width(), b.Width());
    const QImage& shown = Shown();
    shown.save(OutputPath(QStringLiteral("skew_clamped_and_leaning.png")));
    ExpectShownAsDrawn();
    // Compares the two columns of the scene pixel by pixel over 120 rows. The next check makes
    // sure that the strip shows the picture and that the two are not merely equal in their
    // background.
    EXPECT_TRUE(shown.copy(20, 0, 10, 120) == shown.copy(70, 0, 10, 120));
    EXPECT_NE(shown.pixel(25, 45), shown.pixel(0, 0));
    // Stored upright at 90 degrees, where the tangent has no value.
    stored->SetPropsFromText(QStringLiteral("Current:90"));
    stored->UpdateLocalRect();
    // The rects were copied before the angle changed, so `b` still holds the size at 89 degrees.
    // For an upright shear it is the height that grows with the angle.
    EXPECT_FLOAT_EQ(stored->LocalRect().Height(), b.Height());
    // Leaning 45 degrees about its top row: its bottom row lies 9 pixels
    // further right, where the picture is hit too.
    const QRgb colour = FrameColour(1).rgba();
    // The tangent of 45 degrees is 1, so a row moves right by its distance from the top. Row 41
    // covers x 111 to 120 and row 49 covers 119 to 128.
    for (const QPoint p : {QPoint(112, 41), QPoint(120, 49), QPoint(126, 49)}) {
        EXPECT_EQ(shown.pixel(p), colour) << p.x() << "," << p.y();
        EXPECT_TRUE(leaning->PtInObject(float(p.x()), float(p.y()))) << p.x() << "," << p.y();
    }
    // Both points lie inside the rectangle around the leaning picture but beside its slanted
    // sides, so a hit test by the rectangle alone would fail here. (111, 49) would even be hit
    // without the shear.
    for (const QPoint p : {QPoint(111, 49), QPoint(124, 41)}) {
        EXPECT_NE(shown.pixel(p), colour) << p.x() << "," << p.y();
        EXPECT_FALSE(leaning->PtInObject(float(p.x()), float(p.y()))) << p.x() << "," << p.y();
    }
}

TEST_F(SkewObject, ItsRecordRoundTripsEverySettingAndAnActiveCloneSwings)
{
    TDGObjSkew* k = LoadSkew(*this, 30, 40, [](TDGObjSkew& k) {
        // The order counts. The orientation comes before the centre, so that 0.25 falls on the x
        // of an upright shear, and both limits come before the angle. The values differ from the
        // defaults, so a setting dropped from the record shows.
        for (const auto& [number, value] :
             std::initializer_list<std::pair<uint16_t, double>>{{pnDX, 1.5},
                                                                {pnDY, -0.25},
                                                                {pnRegionLeft, 5},
                                                                {pnRegionTop, 6},
                                                                {pnRegionRight, 150},
                                                                {pnRegionBottom, 100},
                                                                {pnReturn, 0},
                                                                {pnOrientation, 1},
                                                                {pnCenterPos, 0.25},
                                                                {pnDuration, 40},
                                                                {pnAutoReverse, 0},
                                                                {341, 2},
                                                                {342, 3},
                                                                {pnMin, -30},
                                                                {pnMax, 20},
                                                                {pnSkew, 5},
                                                                {pnTurbulence, 1}})
            Set(k, number, value);
    });
    ASSERT_TRUE(k);
    EXPECT_EQ(Number(*k, pnCenterPos), 0.25);
    EXPECT_EQ(Number(*k, pnCenterX), 0.25);
    EXPECT_EQ(Number(*k, 342), 3);
    ExpectRecordRoundTrip(*k);
    ExpectCloneKeeps(*k);
    Play();
    // Made while the scene plays, the clone starts a swing of its own at once, from its MinSkew of
    // -30 and not from the 5 degrees set above. The cast gives null for an object of another kind.
    auto* clone = dynamic_cast<TDGObjSkew*>(Scene().NewFrom(k));
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->Model().Running());
    EXPECT_EQ(Number(*clone, pnSkew), -30);
}

}  // namespace
}  // namespace kv::test
