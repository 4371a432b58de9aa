// The line distortions through a playing scene: the phase's run through the
// table, the drift, the writers' ranges, the mask's text and the line
// table's tail, the strips drawn, and the link with its loops, its freed
// target and its largest picture.
#include "motion_kinds.h"

#include "objects/motion/distort/dg_obj_distort.h"
#include "objects/motion/sprite/dg_obj_sprite.h"
#include "platform/byte_reader.h"
#include "scene/object/property_names.h"
#include "scene/render/recording_surface.h"
#include "scene/scene/scene_file_head.h"

#include <cmath>
#include <functional>

namespace kv::test {
namespace {

using Distortion = TMotionScene;

// A distortion of kind T named "D" at (x, y) showing a 10 × 10 picture, set up by `set`.
template <typename T> T* LoadDistortion(TMotionScene& f, float x, float y, const std::function<void(T&)>& set = {})
{
    const int picture = f.AddPicture(SheetImage(1, 10, 10));
    f.Load([&](TDGScene& scene) {
        T& d = f.Place<T>(scene, QStringLiteral("D"), picture);
        d.SetPosition(x, y);
        if (set)
            set(d);
    });
    return f.Obj<T>(QStringLiteral("D"));
}

template <typename T> std::vector<int> PhasesOf(int maxPoint, int increase, int ticks)
{
    TKindRow f;
    T* d = LoadDistortion<T>(f, 20, 20, [&](T& o) {
        Set(o, pnMaxPoint, maxPoint);
        Set(o, pnLineIncreasement, increase);
    });
    EXPECT_TRUE(d);
    if (!d)
        return {};
    f.Play();
    return EachTick<int>(f, ticks, [d] { return int(d->Phase()); });
}

TEST_F(Distortion, ThePhaseStepsThroughTheTableAndStartsAgainOncePastMaxPoint)
{
    const struct {
        const char* Name;
        int MaxPoint, Increase;
        std::vector<int> Phases;
    } cases[] = {
        // Phase MaxPoint looks the table up as phase 0 does.
        {"a step of half the period", 10, 5, {0, 5, 10, 0, 5, 10, 0}},
        // 12 is past 10: back to 0, not to the remainder.
        {"a step that does not divide it", 10, 3, {0, 3, 6, 9, 0, 3}},
        {"the smallest period", 2, 1, {0, 1, 2, 0, 1}},
    };
    for (const auto& c : cases) {
        const int ticks = int(c.Phases.size()) - 1;
        EXPECT_EQ(PhasesOf<TDGObjDistortX>(c.MaxPoint, c.Increase, ticks), c.Phases) << c.Name << " (columns)";
        EXPECT_EQ(PhasesOf<TDGObjDistortY>(c.MaxPoint, c.Increase, ticks), c.Phases) << c.Name << " (rows)";
    }
}

TEST_F(Distortion, TheDriftTurnsBackOutsideTheRegionWithoutBeingPulledBackAndFlipsByItsDirection)
{
    TDGObjDistortX* d = LoadDistortion<TDGObjDistortX>(*this, 50, 30, [](TDGObjDistortX& o) {
        Set(o, pnDX, 3);
        Set(o, pnFlip, 1);
    });
    ASSERT_TRUE(d);
    Play();
    // The region of no size at (0, 0): the object trembles where it is.
    EXPECT_EQ(EachTick<float>(*this, 4, [d] { return d->XPos(); }), (std::vector<float>{50, 53, 50, 53, 50}));
    EXPECT_EQ(d->YPos(), 30);
    // A drift of no height turns it upside down.
    EXPECT_EQ(d->FlipX(), 1);
    EXPECT_EQ(d->FlipY(), -1);
    ExpectShownAsDrawn();
}

TEST_F(Distortion, TheWritersHoldTheTableIndexInsideTheTable)
{
    ExpectWritesRead<TDGObjDistortX>({
        {"MaxPoint beyond the table", pnMaxPoint, 5000, 2048},
        {"MaxPoint below 2", pnMaxPoint, 1, 2},
        {"MaxPoint wraps as a 16-bit number", pnMaxPoint, 65536 + 7, 7},
        {"LineIncrease 0", pnLineIncreasement, 0, 1},
        {"LineIncrease beyond half the period", pnLineIncreasement, 9, 5},
        {"a negative LineIncrease is a large one", pnLineIncreasement, -1, 5},
        {"SkewDistance above 89", pnSkewDistance, 120, 89},
        {"SkewDistance below -89", pnSkewDistance, -120, -89},
    });
    TDGObjDistortY d;
    Set(d, pnMaxPoint, 12);
    Set(d, pnLineIncreasement, 5);
    Set(d, pnMaxPoint, 4);
    EXPECT_EQ(Number(d, pnLineIncreasement), 2);
    ExpectOfferedLast(d, {19, 20, 21, 22, 23, 24, 25, 32, 33, 125, 271, 272, 74});
    EXPECT_EQ(d.Style(), TDGObjDistortY::Kind);
    EXPECT_EQ(TDGObjDistortX().Style(), TDGObjDistortX::Kind);
}

TEST_F(Distortion, TheMaskIsSavedAsFourValuesEachEndedByACommaAndReadBackOnlyWhole)
{
    TDGObjDistortX fresh;
    EXPECT_TRUE(PropLinesOf(fresh).contains(QStringLiteral("Mask:1.00,1.00,0.00,1.00,")));
    const struct {
        const char* Name;
        const char16_t* Text;
        float Start, End, Min, Max;
    } cases[] = {
        {"four values", u"0,1,0.25,0.75,", 0, 1, 0.25f, 0.75f},
        {"parts that are not numbers take their defaults", u"x,y,z,w,", 1, 1, 0, 1},
        {"three values change nothing", u"0,0,0,", 1, 1, 0, 1},
        {"five values change nothing", u"0,0,0,0,0,", 1, 1, 0, 1},
    };
    for (const auto& c : cases) {
        TDGObjDistortX d;
        d.SetPropFromText(u"Mask", QStringView(c.Text));
        const TGradientMask& m = d.Mask();
        EXPECT_EQ(m.StartValue, c.Start) << c.Name;
        EXPECT_EQ(m.EndValue, c.End) << c.Name;
        EXPECT_EQ(m.MinPos, c.Min) << c.Name;
        EXPECT_EQ(m.MaxPos, c.Max) << c.Name;
    }
}

TEST_F(Distortion, TheLineTableTailAndTheSettingsRoundTripAndAShortTailFails)
{
    TDGObjDistortY* d = LoadDistortion<TDGObjDistortY>(*this, 20, 20, [](TDGObjDistortY& o) {
        Set(o, pnMaxPoint, 40);
        Set(o, pnLineIncreasement, 3);
        Set(o, pnSkew, 1);
        Set(o, pnSkewDistance, 12.5);
        o.SetPropFromText(u"Region", u"1,2,300,400");
        o.SetPropFromText(u"Mask", u"0.5,1,0.1,0.9,");
        // The entries past MaxPoint are stored as well.
        for (const int i : {0, 7, 40, 41, 2048})
            o.SetLineEntry(i, int16_t(i == 0 ? -32768 : 100 + i));
    });
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Line()[2048], 2148);
    EXPECT_EQ(d->Line()[0], -32768);
    // Entries 0 .. MaxPoint count, MaxPoint's too.
    EXPECT_EQ(d->Amplitude(), 140 + 32768);
    ExpectRecordRoundTrip(*d);
    ExpectCloneKeeps(*d);

    const QByteArray record = RecordOf(*d);
    TByteReader in(record.constData(), record.size() - 2);
    EXPECT_FALSE(Scene().ReadAnObject(in, TSceneFileHead::Version9));
    EXPECT_FALSE(in.Ok());
}

// The text keeps the mask to two decimals; a clone takes it whole.
TEST_F(Distortion, ACloneTakesTheMaskAsItIsNotAsItsTextRoundsIt)
{
    TDGObjDistortX* d = LoadDistortion<TDGObjDistortX>(*this, 20, 20);
    ASSERT_TRUE(d);
    TGradientMask mask;
    mask.StartValue = 0.125f;
    mask.EndValue = 0.875f;
    mask.MinPos = 0.3125f;
    mask.MaxPos = 0.6875f;
    d->SetMask(&mask);
    const std::unique_ptr<TDGObjBase> clone = Scene().CreateNewFrom(*d);
    ASSERT_TRUE(clone);
    const TGradientMask& copied = static_cast<TDGObjDistort&>(*clone).Mask();
    EXPECT_EQ(copied.StartValue, 0.125f);
    EXPECT_EQ(copied.EndValue, 0.875f);
    EXPECT_EQ(copied.MinPos, 0.3125f);
    EXPECT_EQ(copied.MaxPos, 0.6875f);
}

TEST_F(Distortion, TheRecordsRangesAreHeldOnceTheWholeTextIsRead)
{
    TDGObjDistortX* d = LoadDistortion<TDGObjDistortX>(*this, 20, 20, [](TDGObjDistortX& o) {
        // LineIncrease comes first in the text; MaxPoint is not held yet.
        o.SetPropFromText(u"LineIncrease", u"700");
        o.SetPropFromText(u"MaxPoint", u"5000");
    });
    ASSERT_TRUE(d);
    EXPECT_EQ(d->MaxPoint(), 2048);
    EXPECT_EQ(d->LineIncrease(), 700);
    Play();
    Frames(4);
    EXPECT_LE(d->Phase(), d->MaxPoint());

    // A line read alone, as a script's text gives it, is held to the table at once.
    const struct {
        const char16_t* Key;
        const char16_t* Value;
    } lines[] = {{u"LineIncrease", u"-5"}, {u"MaxPoint", u"0"}, {u"MaxPoint", u"9000"}};
    for (const auto& line : lines) {
        d->SetPropFromText(QStringView(line.Key), QStringView(line.Value));
        Frames(3);
        EXPECT_GE(d->Phase(), 0) << QStringView(line.Key).toString().toStdString();
        EXPECT_LE(d->Phase(), d->MaxPoint());
        EXPECT_GE(d->MaxPoint(), 2);
        EXPECT_LE(d->MaxPoint(), 2048);
    }
}

TEST_F(Distortion, AStoredSkewAngleIsHeldShortOfNinetyDegrees)
{
    const struct {
        const char16_t* Text;
        float Held;
    } cases[] = {{u"89.9", 89}, {u"90", 89}, {u"270", 89}, {u"-90", -89}, {u"45", 45}};
    for (const auto& c : cases) {
        TDGObjDistortY d;
        d.SetSize(20, 20);
        Set(d, pnSkew, 1);
        d.SetPropFromText(u"SkewDis", QStringView(c.Text));
        EXPECT_EQ(d.SkewDistance(), c.Held) << QStringView(c.Text).toString().toStdString();
        d.UpdateLocalRect();
        EXPECT_LT(std::abs(d.LocalRect().Height()), 10000.0f) << QStringView(c.Text).toString().toStdString();
    }
}

// The pixel column x of the presented frame, as the rows where it shows the picture.
std::vector<int> PictureRows(const QImage& shown, int x, QRgb background)
{
    std::vector<int> rows;
    for (int y = 0; y < shown.height(); ++y)
        if (shown.pixel(x, y) != background)
            rows.push_back(y);
    return rows;
}

TEST_F(Distortion, EachStripIsMovedByItsEntryAndFadedByTheMask)
{
    // Not Active: the phase stays at 0.
    TDGObjDistortX* d = LoadDistortion<TDGObjDistortX>(*this, 20, 30, [](TDGObjDistortX& o) {
        o.SetPropFromText(u"Active", u"0");
        for (int i = 0; i < 10; ++i)
            o.SetLineEntry(i, int16_t(i));
        o.Changed();
    });
    ASSERT_TRUE(d);
    ASSERT_FALSE(d->Active());
    Play();
    Frames(2);
    const QImage& shown = Shown();
    const QRgb background = shown.pixel(5, 5);
    for (int i = 0; i < 10; ++i) {
        const std::vector<int> rows = PictureRows(shown, 20 + i, background);
        ASSERT_EQ(rows.size(), 10u) << "strip " << i;
        EXPECT_EQ(rows.front(), 30 + i) << "strip " << i;
    }
    ExpectShownAsDrawn();
    shown.save(OutputPath(QStringLiteral("distortion_columns.png")));

    // A ramp of no length: every strip at the start value, none divided by 0.
    d->SetPropFromText(u"Mask", u"0,1,0.5,0.5,");
    Frames(1);
    EXPECT_EQ(PictureRows(Shown(), 25, background).size(), 0u);
    d->SetPropFromText(u"Mask", u"0,1,0,1,");
    Frames(1);
    // Strip 0 has no opacity and is left out; the last nearly the object's.
    EXPECT_EQ(PictureRows(Shown(), 20, background).size(), 0u);
    EXPECT_EQ(PictureRows(Shown(), 29, background).size(), 10u);
    ExpectShownAsDrawn();
}

TEST_F(Distortion, AnObjectWhoseWaveCouldReachPastTheSurfaceIsNotDrawn)
{
    TDGObjDistortX* d = LoadDistortion<TDGObjDistortX>(*this, 20, 100, [](TDGObjDistortX& o) {
        o.SetLineEntry(3, 30);
        o.Changed();
    });
    ASSERT_TRUE(d);
    Play();
    Frames(1);
    const QRgb background = Shown().pixel(5, 5);
    EXPECT_EQ(PictureRows(Shown(), 22, background).size(), 0u);
    d->SetPosition(20, 80);
    Frames(1);
    EXPECT_FALSE(PictureRows(Shown(), 22, background).empty());
}

// Sprite "S" and two distortions "A" and "B" linked as given.
struct TLinked {
    TDGObjSprite* S = nullptr;
    TDGObjDistortX* A = nullptr;
    TDGObjDistortY* B = nullptr;
};

TLinked LoadLinked(TMotionScene& f, const QString& linkA, const QString& linkB, bool active = true,
                   int spriteSide = 10)
{
    const int picture = f.AddPicture(SheetImage(1, spriteSide, 10));
    f.Load([&](TDGScene& scene) {
        f.Sprite(scene, QStringLiteral("S"), picture, 0, 0, 1);
        auto& a = f.Place<TDGObjDistortX>(scene, QStringLiteral("A"));
        a.SetPosition(40, 40);
        a.SetPropFromText(u"Link", linkA);
        a.SetPropFromText(u"Active", active ? u"1" : u"0");
        auto& b = f.Place<TDGObjDistortY>(scene, QStringLiteral("B"));
        b.SetPosition(80, 40);
        b.SetPropFromText(u"Link", linkB);
    });
    return {f.Obj<TDGObjSprite>(QStringLiteral("S")), f.Obj<TDGObjDistortX>(QStringLiteral("A")),
            f.Obj<TDGObjDistortY>(QStringLiteral("B"))};
}

TEST_F(Distortion, ALinkedObjectIsDrawnOffScreenAndItsCloneDrawsItThroughItsOwnPicture)
{
    const TLinked o = LoadLinked(*this, QStringLiteral("s"), {});
    ASSERT_TRUE(o.A && o.S);
    // Looked up without regard to case; the own picture goes.
    EXPECT_EQ(o.A->LinkedObj(), o.S);
    EXPECT_EQ(o.A->ID(), -1);
    Play();
    Frames(1);
    EXPECT_EQ(o.A->Width(), 10);
    EXPECT_EQ(o.A->Height(), 10);
    const QRgb background = Shown().pixel(150, 5);
    EXPECT_EQ(PictureRows(Shown(), 45, background), (std::vector<int>{40, 41, 42, 43, 44, 45, 46, 47, 48, 49}));
    // The linked object stays where it is and is drawn there too.
    EXPECT_EQ(o.S->XPos(), 0);
    EXPECT_FALSE(PictureRows(Shown(), 5, background).empty());
    ExpectShownAsDrawn();
    EXPECT_EQ(TextOf(*o.A, pnLinkWith), QStringLiteral("s"));
    ExpectRecordRoundTrip(*o.A);
    ExpectCloneKeeps(*o.A);
    std::unique_ptr<TDGObjBase> clone = Scene().CreateNewFrom(*o.A);
    ASSERT_TRUE(clone);
    EXPECT_EQ(static_cast<TDGObjDistort&>(*clone).LinkedObj(), o.S);
}

TEST_F(Distortion, ALinkedObjectIsRecordedForTheReplayToPaintNotPaintedOnTheUiThread)
{
    const TLinked o = LoadLinked(*this, QStringLiteral("S"), QStringLiteral("S"));
    ASSERT_TRUE(o.A && o.B && o.S);
    Play();
    Frames(1);
    // The draw pass as the player records it.
    TRecordingSurface surface(Scene().Width(), Scene().Height());
    auto context = TDGDibContext::CreateFrom(&surface);
    context->BeginScene();
    Scene().DoDraw(context.get());
    context->EndScene();
    const TDrawList frame = surface.TakeFrame();
    int layered = 0;
    for (const TDrawOp& op : frame.Ops) {
        if (op.Kind != TDrawKind::Strips || op.Image >= 0)
            continue;
        // The sprite's own drawing, made into the strips' picture by the replay.
        const std::shared_ptr<const TDrawList>& layer = frame.ShapeOf(op).Layer;
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->Size, QSize(10, 10));
        EXPECT_FALSE(layer->Ops.empty());
        ++layered;
    }
    EXPECT_EQ(layered, 2);
    ExpectShownAsDrawn();
}

TEST_F(Distortion, ALinkRoundALoopDrawsNothingAndLogsOnce)
{
    const struct {
        const char* Name;
        const char16_t* LinkA;
        const char16_t* LinkB;
        int Logged;
    } cases[] = {
        {"linked to itself", u"A", u"", 1},
        {"two linked to each other", u"B", u"A", 2},
        // B's link loops through A back to A; B is not in the loop but
        // would run round it all the same.
        {"linked into a loop", u"A", u"A", 2},
    };
    for (const auto& c : cases) {
        TKindRow f;
        const TLinked o = LoadLinked(f, QString::fromUtf16(c.LinkA), QString::fromUtf16(c.LinkB));
        ASSERT_TRUE(o.A && o.B) << c.Name;
        // Sized by a script, so that the draw pass reaches them.
        o.A->SetSize(10, 10);
        o.B->SetSize(10, 10);
        f.Play();
        f.Frames(5);
        const QRgb background = f.Shown().pixel(150, 5);
        EXPECT_TRUE(PictureRows(f.Shown(), 45, background).empty()) << c.Name;
        EXPECT_EQ(f.Log.filter(QStringLiteral("loop")).size(), c.Logged)
            << c.Name << ": " << f.Log.join(u'|').toStdString();
        f.ExpectShownAsDrawn();
    }
}

TEST_F(Distortion, AFreedLinkTargetIsDroppedAlsoWhileTheDistortionIsInactive)
{
    const TLinked o = LoadLinked(*this, QStringLiteral("S"), QStringLiteral("S"), false);
    ASSERT_TRUE(o.A && o.B && o.S);
    Play();
    Frames(2);
    ASSERT_EQ(o.A->LinkedObj(), o.S);
    Scene().DeleteThis(o.S);
    Frames(3);
    EXPECT_EQ(o.A->LinkedObj(), nullptr);
    EXPECT_EQ(o.B->LinkedObj(), nullptr);
    // Linked once, it shows no picture of the table either.
    const QRgb background = Shown().pixel(150, 5);
    EXPECT_TRUE(PictureRows(Shown(), 45, background).empty());
    ExpectShownAsDrawn();
}

TEST_F(Distortion, TheLinkedPictureIsCappedAtTheTextCanvassLargestSide)
{
    const TLinked o = LoadLinked(*this, QStringLiteral("S"), {}, true, TDGObjDistort::MostLinkSide + 100);
    ASSERT_TRUE(o.A);
    Play();
    Frames(1);
    EXPECT_EQ(o.A->Width(), TDGObjDistort::MostLinkSide);
    EXPECT_EQ(o.A->Height(), 10);
}

}  // namespace
}  // namespace kv::test
