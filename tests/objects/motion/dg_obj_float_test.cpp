// The float object: its drift every Speed ticks, its bounces and the glide
// clear of what it hits, its source frame, its record, clones and picture.
#include "motion_kinds.h"

#include "objects/motion/float/dg_obj_float.h"
#include "scene/object/property_names.h"

#include <QImage>

namespace kv::test {
namespace {

using FloatObject = TMotionScene;

// A float "F" at (x, y) showing a 10 × 10 picture, set up by `set`.
TDGObjFloat* LoadFloat(TMotionScene& f, float x, float y, const std::function<void(TDGObjFloat&)>& set)
{
    const int square = f.AddPicture(SheetImage(1, 10, 10));
    f.Load([&](TDGScene& scene) {
        TDGObjFloat& o = f.Place<TDGObjFloat>(scene, QStringLiteral("F"), square);
        // The position goes in before `set` runs, so a test's own settings can still override it.
        o.SetPosition(x, y);
        set(o);
    });
    return f.Obj<TDGObjFloat>(QStringLiteral("F"));
}

// Values reach a float in two ways and are treated differently: Set goes through the writers,
// which round and hold a value within bounds, while SetPropsFromText stores the number as read,
// even one that a writer would change.
TEST(FloatKind, ANewOneIsKind2WithItsDefaultsAndWriters)
{
    TDGObjFloat o;
    EXPECT_EQ(o.Style(), 2);
    const struct {
        uint16_t Number;
        double Value;
    } defaults[] = {
        {pnSpeed, 1},       {pnScaleX, 1},      {pnScaleY, 1},   {pnCenterX, 0.5},
        {pnEnableFlipX, 1}, {pnEnableFlipY, 1}, {pnBouncing, 1}, {pnAlphaSensitive, 1},
        {pnRegionRight, 0}, {pnSourceFrame, 0}, {pnFlip, 0},
    };
    for (const auto& d : defaults)
        EXPECT_EQ(Number(o, d.Number), d.Value) << d.Number;
    ExpectOfferedLast(o, {19, 20, 21, 22, 23, 24, 25, 26, 27, 30, 125, 216, 217, 365, 355, 356, 414, 421, 375});
    EXPECT_EQ(PropertyName(pnAlphaSensitive), QStringLiteral("AlphaSensitive"));
    EXPECT_EQ(PropertyName(pnProportional), QStringLiteral("Proportional"));

    // Halves go to the even neighbour, so 2.5 gives 2 where rounding up would give 3. Speed has a
    // floor of 1, and a scale is held to 0 .. 5.
    const struct {
        const char* Name;
        uint16_t Number;
        double Value;
        uint16_t Read;
        double Expected;
    } written[] = {
        {"a speed of 0", pnSpeed, 0, pnSpeed, 1},
        {"a speed rounds halves to even", pnSpeed, 2.5, pnSpeed, 2},
        {"a negative scale", pnScaleX, -1, pnScaleX, 0},
        {"a scale above 5", pnScaleY, 7, pnScaleY, 5},
        {"a centre is stored as it is", pnCenterX, 3, pnCenterX, 3},
    };
    for (const auto& row : written) {
        TDGObjFloat w;
        Set(w, row.Number, row.Value);
        EXPECT_EQ(Number(w, row.Read), row.Expected) << row.Name;
    }
    // Proportional has to be on before the write: ScaleY, 1 by default, then follows ScaleX to 2.
    TDGObjFloat p;
    Set(p, pnProportional, 1);
    Set(p, pnScaleX, 2);
    EXPECT_EQ(Number(p, pnScaleY), 2);

    // A value that is no number gets a fallback of its own, which need not be the default:
    // SourceFrame starts at 0 but reads as -1. A switch with nothing after its colon reads as on.
    // Speed -2 and ScaleY 9 show that the writers' bounds do not apply here.
    const struct {
        const char* Line;
        uint16_t Number;
        double Expected;
    } read[] = {
        {"Speed:-2", pnSpeed, -2}, {"Speed:x", pnSpeed, 1},   {"SourceFrame:x", pnSourceFrame, -1},
        {"ScaleX:x", pnScaleX, 1}, {"ScaleY:9", pnScaleY, 9}, {"CenterY:x", pnCenterY, 0.5},
        {"DX:x", pnDX, 0},         {"Flip:", pnFlip, 1},      {"EnableFlipX:0", pnEnableFlipX, 0},
    };
    for (const auto& row : read) {
        TDGObjFloat r;
        r.SetPropsFromText(QString::fromLatin1(row.Line));
        EXPECT_EQ(Number(r, row.Number), row.Expected) << row.Line;
    }
}

// Xs holds the position before the first tick and then one entry per tick. With Speed 3 the float
// steps on ticks 1 and 4 and rests between them. It turns when its own x reaches the edge, not its
// picture's right side: at 100 the picture already extends to 110, past the edge of 104, yet it
// moves on to 104. With the empty region both 100 and 102 lie outside, so the drift is reversed at
// each step.
TEST_F(FloatObject, ItDriftsEverySpeedTicksAndBouncesAtItsRegion)
{
    const struct {
        const char* Name;
        const char* Settings;
        float X;
        std::vector<double> Xs;
        int16_t FlipX;
    } cases[] = {
        {"Speed 3 steps on every third tick",
         "DX:2\rSpeed:3\rRegion:0.00,0.00,160.00,120.00",
         50,
         {50, 52, 52, 52, 54, 54, 54},
         1},
        {"a negative Speed steps on every tick",
         "DX:2\rSpeed:-2\rRegion:0.00,0.00,160.00,120.00",
         50,
         {50, 52, 54, 56},
         1},
        {"the empty region sends it back at every step", "DX:2", 100, {100, 102, 100, 102, 100}, 1},
        {"a mirroring float mirrors at the edge",
         "DX:2\rFlip:1\rRegion:0.00,0.00,104.00,120.00",
         100,
         {100, 102, 104, 102, 100},
         -1},
        {"EnableFlipX off only turns it back",
         "DX:2\rFlip:1\rEnableFlipX:0\rRegion:0.00,0.00,104.00,120.00",
         100,
         {100, 102, 104, 102, 100},
         1},
    };
    for (const auto& c : cases) {
        TKindRow f;
        // The lambda's parameter hides the outer `o`, which has no value until LoadFloat returns.
        TDGObjFloat* o = LoadFloat(f, c.X, 50, [&](TDGObjFloat& o) {
            o.SetPropsFromText(QString::fromLatin1(c.Settings));
            f.On(o, msCollide, ReportHits);
        });
        ASSERT_TRUE(o) << c.Name;
        f.Play();
        // One tick fewer than there are entries, since the first entry is the starting position.
        EXPECT_EQ(EachTick<double>(f, int(c.Xs.size()) - 1, [o] { return o->XPos(); }), c.Xs) << c.Name;
        EXPECT_EQ(o->FlipX(), c.FlipX) << c.Name;
    }
}

// A float "F" drifting right into a standing sprite "B" 30 pixels on, both
// colliding with every object.
TDGObjFloat* LoadCollision(TMotionScene& f)
{
    const int square = f.AddPicture(SheetImage(1, 10, 10));
    f.Load([&](TDGScene& scene) {
        TDGObjFloat& o = f.Place<TDGObjFloat>(scene, QStringLiteral("F"), square);
        o.SetPropsFromText(QStringLiteral("DX:2\rRegion:0.00,0.00,160.00,120.00"));
        TDGObjSprite& b = f.Sprite(scene, QStringLiteral("B"), square, 30, 0, 1);
        // The casts give the braced list a single element type; two different pointer types would
        // not compile.
        for (TDGObjBase* obj : {static_cast<TDGObjBase*>(&o), static_cast<TDGObjBase*>(&b)}) {
            Set(*obj, pnCollision, 1);
            Set(*obj, pnNegCollide, 0);
        }
        f.On(o, msCollide, ReportHits);
    });
    return f.Obj<TDGObjFloat>(QStringLiteral("F"));
}

// Ticks until the float's glide begins.
void RunIntoTheSprite(TMotionScene& f, TDGObjFloat& o)
{
    // The gap of 20 pixels closes at 2 a tick, so about ten ticks are enough. The limit of 40 ends
    // the loop if no glide begins.
    for (int i = 0; i < 40 && !o.Gliding(); ++i)
        f.Frames(1);
    ASSERT_TRUE(o.Gliding());
}

// The hit reverses the drift at once, but the glide moves the float by its own steps. DX takes
// effect again on the tick after the tenth step.
TEST_F(FloatObject, AfterAHitItGlidesClearInTenStepsWithItsCollisionsOff)
{
    TDGObjFloat* o = LoadCollision(*this);
    ASSERT_TRUE(o);
    Play();
    RunIntoTheSprite(*this, *o);
    // Hit on its right.
    EXPECT_EQ(Reports, QStringList{"B 2 0"});
    EXPECT_EQ(Number(*o, pnDX), -2);
    // From where the hit found it to the left of B, a tenth of the way a tick.
    const float from = o->XPos(), step = (20 - from) / 10;
    for (int k = 1; k <= 10; ++k) {
        // Read before the tick, so the tenth pass still expects collisions off; they come back
        // with the tenth step itself.
        EXPECT_EQ(Number(*o, pnCollision), 0) << "glide step " << k;
        Frames(1);
        EXPECT_FLOAT_EQ(o->XPos(), from + step * float(k)) << "glide step " << k;
    }
    EXPECT_FALSE(o->Gliding());
    EXPECT_EQ(Number(*o, pnCollision), 1);
    // Then it drifts on the other way.
    Frames(1);
    // 20, where the glide ended, plus the reversed DX of -2.
    EXPECT_FLOAT_EQ(o->XPos(), 18);
}

// A glide holds the collision switch at 0 while it lasts, so each way of ending it early must
// restore the switch, or the float would stay unable to collide.
TEST_F(FloatObject, EveryWayAGlideStopsPutsItsCollisionsBack)
{
    const struct {
        const char* Name;
        std::function<void(TMotionScene&, TDGObjFloat&)> Stop;
    } cases[] = {
        {"hidden mid-glide", [](TMotionScene&, TDGObjFloat& o) { Set(o, pnVisible, 0); }},
        {"made inactive mid-glide",
         [](TMotionScene& f, TDGObjFloat& o) {
             // Unlike hiding, which ends the glide at once, going inactive is given a tick to take
             // effect.
             Set(o, pnActive, 0);
             f.Frames(1);
         }},
        {"the scene starting to play again",
         [](TMotionScene& f, TDGObjFloat&) {
             f.player.SetActive(false);
             f.player.SetActive(true);
         }},
    };
    for (const auto& c : cases) {
        TKindRow f;
        TDGObjFloat* o = LoadCollision(f);
        ASSERT_TRUE(o) << c.Name;
        f.Play();
        RunIntoTheSprite(f, *o);
        f.Frames(3);
        // Confirms that the glide is still under way after three of its ten steps; otherwise the
        // checks after Stop would pass without Stop having done anything.
        ASSERT_EQ(Number(*o, pnCollision), 0) << c.Name;
        c.Stop(f, *o);
        EXPECT_FALSE(o->Gliding()) << c.Name;
        EXPECT_EQ(Number(*o, pnCollision), 1) << c.Name;
    }
    // A clone made mid-glide has no glide, and its collisions on.
    TDGObjFloat* o = LoadCollision(*this);
    ASSERT_TRUE(o);
    Play();
    RunIntoTheSprite(*this, *o);
    // The original's switch reads 0 at this moment, so the clone must not take over the live
    // value.
    const std::unique_ptr<TDGObjBase> clone = Scene().CreateNewFrom(*o);
    ASSERT_TRUE(clone);
    EXPECT_EQ(Number(*clone, pnCollision), 1);
}

// The end of a glide must restore the value from before it, not simply switch collisions on. The
// sprite gains 1 pixel a tick on a gap of 20, so it reaches the float well within the 40 ticks of
// RunIntoTheSprite.
TEST_F(FloatObject, AGlideBegunWithItsCollisionsOffLeavesThemOff)
{
    // A sprite aimed at the float catches it up from behind: the float
    // glides clear though it tests no collisions itself.
    const int square = AddPicture(SheetImage(1, 10, 10));
    Load([&](TDGScene& scene) {
        TDGObjFloat& o = Place<TDGObjFloat>(scene, QStringLiteral("F"), square);
        o.SetPropsFromText(QStringLiteral("DX:1\rRegion:0.00,0.00,160.00,120.00\rCollideObj:F"));
        o.SetPosition(30, 0);
        TDGObjSprite& b = Sprite(scene, QStringLiteral("B"), square, 0, 0, 1);
        b.SetPropsFromText(QStringLiteral("CollideObj:F"));
        Set(b, pnCollision, 1);
        Set(b, pnDX, 2);
    });
    TDGObjFloat* o = Obj<TDGObjFloat>(QStringLiteral("F"));
    ASSERT_TRUE(o);
    ASSERT_EQ(Number(*o, pnCollision), 0);
    Play();
    RunIntoTheSprite(*this, *o);
    // The full length of a glide.
    Frames(10);
    EXPECT_FALSE(o->Gliding());
    EXPECT_EQ(Number(*o, pnCollision), 0);
}

// One factor of 0 is enough: ScaleY keeps its default of 1, and DX is 2, yet the float does not
// move.
TEST_F(FloatObject, AScaleOf0HidesStillsAndUntouchesIt)
{
    TDGObjFloat* o = LoadFloat(*this, 50, 50, [](TDGObjFloat& o) {
        o.SetPropsFromText(QStringLiteral("DX:2\rRegion:0.00,0.00,160.00,120.00\rScaleX:0"));
    });
    ASSERT_TRUE(o);
    Play();
    Frames(3);
    EXPECT_EQ(o->XPos(), 50);
    EXPECT_TRUE(o->LocalRect().IsEmpty());
    EXPECT_FALSE(o->PtInObject(55, 55));
    // (55, 55) would lie inside the picture at natural size; it must match a pixel far from the
    // float.
    EXPECT_EQ(Shown().pixel(55, 55), Shown().pixel(5, 5));
}

// The sheet is two frames of 12 × 10 side by side, 24 wide in all. A shows frame 2 over x 20 ..
// 32. B shows both frames, the first over 60 .. 72 and the second over 72 .. 84.
TEST_F(FloatObject, ItShowsItsSourceFrameOrTheWholePicture)
{
    const int sheet = AddPicture(FrameListSheet(2, 12, 10));
    Load([&](TDGScene& scene) {
        TDGObjFloat& a = Place<TDGObjFloat>(scene, QStringLiteral("A"), sheet);
        Set(a, pnSourceFrame, 2);
        Set(a, pnSourceFrame, 3);
        a.SetPosition(20, 20);
        TDGObjFloat& b = Place<TDGObjFloat>(scene, QStringLiteral("B"), sheet);
        b.SetPropsFromText(QStringLiteral("SourceFrame:3"));
        b.SetPosition(60, 20);
    });
    TDGObjFloat* a = Obj<TDGObjFloat>(QStringLiteral("A"));
    TDGObjFloat* b = Obj<TDGObjFloat>(QStringLiteral("B"));
    ASSERT_TRUE(a && b);
    // A frame beyond the picture's is refused; read from the text it is
    // taken, and the whole picture shows.
    EXPECT_EQ(Number(*a, pnSourceFrame), 2);
    EXPECT_EQ(a->Width(), 12);
    EXPECT_EQ(Number(*b, pnSourceFrame), 3);
    EXPECT_EQ(b->Width(), 24);
    Play();
    Frames(1);
    const QImage& shown = Shown();
    shown.save(OutputPath(QStringLiteral("float_frames.png")));
    ExpectShownAsDrawn();
    EXPECT_EQ(shown.pixel(25, 25), FrameColour(2).rgba());
    EXPECT_EQ(shown.pixel(65, 25), FrameColour(1).rgba());
    EXPECT_EQ(shown.pixel(78, 25), FrameColour(2).rgba());
    // The whole picture is hit where it is drawn, beyond its first frame.
    EXPECT_TRUE(b->PtInObject(78, 25));
    EXPECT_TRUE(a->PtInObject(25, 25));
    // Just past the single frame's right edge at 32, though the whole sheet would have reached 44.
    EXPECT_FALSE(a->PtInObject(33, 25));
}

TEST_F(FloatObject, ItsRecordRoundTripsEverySettingAndACloneCopiesThem)
{
    const int sheet = AddPicture(FrameListSheet(2, 12, 10));
    Load([&](TDGScene& scene) {
        TDGObjFloat& o = Place<TDGObjFloat>(scene, QStringLiteral("F"), sheet);
        // Proportional comes after both factors because, once it is on, writing ScaleX changes
        // ScaleY too. SourceFrame 2 is accepted because the sheet has two frames.
        for (const auto& [number, value] : std::initializer_list<std::pair<uint16_t, double>>{
                 {pnAlphaSensitive, 0}, {pnDX, 1.5},          {pnDY, -2.25},         {pnRegionLeft, 5},
                 {pnRegionTop, 6},      {pnRegionRight, 150}, {pnRegionBottom, 100}, {pnFlip, 1},
                 {pnEnableFlipX, 0},    {pnEnableFlipY, 0},   {pnSpeed, 4},          {pnAngle, 30},
                 {pnScaleX, 1.5},       {pnScaleY, 0.5},      {pnProportional, 1},   {pnTransChilds, 1},
                 {pnCenterX, 0.25},     {pnCenterY, 0.75},    {pnBouncing, 0},       {pnSourceFrame, 2}})
            Set(o, number, value);
    });
    TDGObjFloat* o = Obj<TDGObjFloat>(QStringLiteral("F"));
    ASSERT_TRUE(o);
    // Shows that the settings survived loading, since a round trip of mere defaults would prove
    // little.
    EXPECT_EQ(Number(*o, pnDY), -2.25);
    EXPECT_EQ(Number(*o, pnSourceFrame), 2);
    ExpectRecordRoundTrip(*o);
    ExpectCloneKeeps(*o);
}

}  // namespace
}  // namespace kv::test
