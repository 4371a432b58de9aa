// How the sprite moves by itself in a playing scene: turning towards a
// target, drifting and bouncing, paths, wandering, and its children.
#include "motion_scene.h"

#include "scene/object/macro_list.h"
#include "test_support.h"

#include <QRandomGenerator>
#include <cmath>
#include <numbers>
#include <vector>

namespace kv::test {
namespace {

using SpriteMotion = TMotionScene;

struct TRow : TMotionScene {
    void TestBody() override {}
};

// A sprite "S" of 10 × 10 at (x, y) on a strip of 4 frames, set up by `set`.
TDGObjSprite* LoadSprite(TMotionScene& f, float x, float y, const std::function<void(TDGObjSprite&)>& set)
{
    const int strip = f.AddPicture(SheetImage(4, 10, 10));
    f.Load([&](TDGScene& scene) { set(f.Sprite(scene, QStringLiteral("S"), strip, x, y, 4)); });
    return f.Obj<TDGObjSprite>(QStringLiteral("S"));
}

// The OnMove script that tells the end of a path.
constexpr const char* ReportArrival = "If $EndPath = 1\nRaiseString THIS 1, \"arrived\"\nEndIf";
// The OnCollide script that tells the edge code and the object hit.
constexpr const char* ReportCollision = "RaiseEvent $CollidedObject $CollidedEdge, 0";

TEST_F(SpriteMotion, AutoRotateTurnsInFiveTicksWithoutMovingThenMoves)
{
    const struct {
        const char* Name;
        float ToX, ToY;
        std::vector<float> Angles;
    } cases[] = {
        {"straight to the right", 150, 50, {18, 36, 54, 72, 90}},
        {"straight down", 50, 150, {36, 72, 108, 144, 180}},
    };
    for (const auto& c : cases) {
        TRow f;
        TDGObjSprite* s = LoadSprite(f, 50, 50, [](TDGObjSprite& s) { Set(s, pnAutoRotate, 1); });
        ASSERT_TRUE(s) << c.Name;
        f.Play();
        f.Scene().MoveTo(s, c.ToX, c.ToY);
        EXPECT_EQ(f.Scene().GraphX, c.ToX) << c.Name;
        std::vector<float> angles;
        for (int i = 0; i < 5; ++i) {
            f.Frames(1);
            angles.push_back(s->Angle());
            EXPECT_EQ(s->XPos(), 50) << c.Name;
            EXPECT_EQ(s->YPos(), 50) << c.Name;
        }
        EXPECT_EQ(angles, c.Angles) << c.Name;
        // Then three pixels, the default step, a tick.
        f.Frames(1);
        EXPECT_EQ(std::abs(s->XPos() - 50) + std::abs(s->YPos() - 50), 3) << c.Name;
    }
}

TEST_F(SpriteMotion, ADriftBouncesAtTheRegionsEdgesAndMirrorsItself)
{
    // A 10 × 10 sprite in the region (0, 0, 320, 200) that mirrors itself.
    const struct {
        const char* Name;
        float X, Y, Dx, Dy;
        // X (or Y for an upright drift) after each tick.
        std::vector<float> Track;
        const char* Report;
        int16_t FlipX, FlipY;
    } cases[] = {
        {"right", 300, 50, 2, 0, {302, 304, 306, 308, 308, 306}, "- 2 0", -1, 1},
        {"left", 10, 50, -2, 0, {8, 6, 4, 2, 2, 4}, "- 1 0", -1, 1},
        {"top", 50, 10, 0, -2, {8, 6, 4, 2, 2, 4}, "- 4 0", 1, -1},
        {"bottom", 50, 180, 0, 2, {182, 184, 186, 188, 188, 186}, "- 8 0", 1, -1},
        {"the bottom right corner", 300, 180, 2, 2, {302, 304, 306, 308, 308, 306}, "- 10 0", -1, -1},
    };
    for (const auto& c : cases) {
        TRow f;
        TDGObjSprite* s = LoadSprite(f, c.X, c.Y, [&](TDGObjSprite& s) {
            Set(s, pnDX, c.Dx);
            Set(s, pnDY, c.Dy);
            Set(s, pnFlip, 1);
            f.On(s, msCollide, ReportCollision);
        });
        ASSERT_TRUE(s) << c.Name;
        f.Play();
        std::vector<float> track;
        for (size_t i = 0; i < c.Track.size(); ++i) {
            f.Frames(1);
            track.push_back(c.Dx != 0 ? s->XPos() : s->YPos());
        }
        EXPECT_EQ(track, c.Track) << c.Name;
        EXPECT_EQ(f.Reports, QStringList{QString::fromLatin1(c.Report)}) << c.Name;
        EXPECT_EQ(s->FlipX(), c.FlipX) << c.Name;
        EXPECT_EQ(s->FlipY(), c.FlipY) << c.Name;
        EXPECT_EQ(Number(*s, pnDX), -c.Dx) << c.Name;
        EXPECT_EQ(Number(*s, pnDY), -c.Dy) << c.Name;
    }
}

TEST_F(SpriteMotion, ADriftBouncesOffTheSolidPixelsOfAnotherSprite)
{
    // B's left half is clear: the rectangles meet two ticks before the pixels do.
    QImage half(10, 10, QImage::Format_ARGB32_Premultiplied);
    half.fill(Qt::transparent);
    for (int y = 0; y < 10; ++y)
        for (int x = 5; x < 10; ++x)
            half.setPixel(x, y, 0xFF2080C0);
    const int solid = AddPicture(SheetImage(1, 10, 10));
    const int clearLeft = AddPicture(half);
    Load([&](TDGScene& scene) {
        TDGObjSprite& a = Sprite(scene, QStringLiteral("A"), solid, 0, 20, 1);
        TDGObjSprite& b = Sprite(scene, QStringLiteral("B"), clearLeft, 30, 20, 1);
        for (TDGObjSprite* s : {&a, &b}) {
            Set(*s, pnCollision, 1);
            Set(*s, pnNegCollide, 0);
            On(*s, msCollide, ReportCollision);
        }
        Set(a, pnDX, 2);
    });
    TDGObjSprite* a = Obj<TDGObjSprite>(QStringLiteral("A"));
    ASSERT_TRUE(a);
    Play();
    std::vector<float> track;
    for (int i = 0; i < 14; ++i) {
        Frames(1);
        track.push_back(a->XPos());
    }
    EXPECT_EQ(track, std::vector<float>({2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 24, 22}));
    // B hears of the hit on its left first, then A reacts on its right.
    EXPECT_EQ(Reports, QStringList({"A 1 0", "B 2 0"}));
    EXPECT_EQ(Number(*a, pnDX), -2);
}

TEST_F(SpriteMotion, PathToFollowsASineWaveFacingItsWay)
{
    TDGObjSprite* s = LoadSprite(*this, 0, 50, [this](TDGObjSprite& s) {
        Set(s, pnTurbulence, 1);
        Set(s, pnAmplify, 5);
        Set(s, pnFrequency, 3);
        Set(s, pnAutoRotate, 1);
        On(s, msMove, ReportArrival);
    });
    ASSERT_TRUE(s);
    Play();
    Scene().PathTo(s, 60, 50);
    for (int k = 1; k <= 20; ++k) {
        Frames(1);
        EXPECT_NEAR(s->XPos(), 3 * k, 1e-3) << "tick " << k;
        // The last point lies on the line itself.
        EXPECT_NEAR(s->YPos(), k == 20 ? 50 : 50 + 5 * std::sin(k), 1e-3) << "tick " << k;
        EXPECT_EQ(s->Angle(), 90) << "tick " << k;
    }
    EXPECT_TRUE(Reports.isEmpty());
    Frames(2);
    EXPECT_EQ(Reports, QStringList{"S 1 arrived"});
    EXPECT_EQ(Number(*s, pnPathMoving), 0);
}

TEST_F(SpriteMotion, ANewMovementEndsTheOneUnderWay)
{
    const struct {
        const char* Name;
        bool PathFirst;
        // Reports of a path's end.
        QStringList Arrivals;
    } cases[] = {
        {"MoveTo while a PathTo runs follows the MoveTo alone", true, {"S 1 arrived"}},
        {"the path emptied under a MoveTo leaves the sprite where it is", false, {}},
    };
    for (const auto& c : cases) {
        TRow f;
        TDGObjSprite* s = LoadSprite(f, 0, 50, [&](TDGObjSprite& s) { f.On(s, msMove, ReportArrival); });
        ASSERT_TRUE(s) << c.Name;
        f.Play();
        if (c.PathFirst) {
            f.Scene().PathTo(s, 60, 50);
            f.Frames(2);
            f.Scene().MoveTo(s, 0, 50);
        } else {
            f.Scene().MoveTo(s, 60, 50);
            f.Frames(2);
            Set(*s, pnPathMoving, 1);
            Set(*s, pnPathMoving, 0);
        }
        for (int i = 0; i < 10; ++i) {
            f.Frames(1);
            EXPECT_EQ(s->YPos(), 50) << c.Name << ", tick " << i;
        }
        EXPECT_EQ(s->XPos(), c.PathFirst ? 0 : 6) << c.Name;
        EXPECT_EQ(f.Reports, c.Arrivals) << c.Name;
        EXPECT_FALSE(s->GetMoving()) << c.Name;
    }
}

// Where a wandering sprite stood still for a tick: the end of each of its
// paths, as it picks the next target.
std::vector<QPointF> WanderStops(quint32 seed)
{
    TRow f;
    TDGObjSprite* s = LoadSprite(f, 0, 0, [&](TDGObjSprite& s) {
        Set(s, pnRegionRight, 100);
        Set(s, pnRegionBottom, 100);
        Set(s, pnAutoMove, 1);
        f.On(s, msMove, ReportArrival);
    });
    EXPECT_TRUE(s);
    if (!s)
        return {};
    f.Play(seed);
    std::vector<QPointF> stops;
    QPointF last(s->XPos(), s->YPos());
    for (int i = 0; i < 300 && stops.size() < 3; ++i) {
        f.Frames(1);
        const QPointF now(s->XPos(), s->YPos());
        if (now == last)
            stops.push_back(now);
        last = now;
    }
    // A wanderer never ends its way.
    EXPECT_TRUE(f.Reports.isEmpty());
    return stops;
}

TEST_F(SpriteMotion, AWandererGoesFromRandomPointToRandomPointOfItsRegion)
{
    const quint32 seed = 7;
    // The start of play picks a target twice (the start, then the
    // activation); each arrival picks the next.
    QRandomGenerator random(seed);
    std::vector<QPointF> targets;
    for (int i = 0; i < 4; ++i) {
        const double x = random.generateDouble() * 100, y = random.generateDouble() * 100;
        targets.emplace_back(std::nearbyint(x), std::nearbyint(y));
    }
    const std::vector<QPointF> stops = WanderStops(seed);
    ASSERT_EQ(stops.size(), 3u);
    // A path keeps every third point of its line: it stops short of its
    // target by less than a step.
    for (size_t i = 0; i < stops.size(); ++i) {
        EXPECT_LT(std::abs(stops[i].x() - targets[i + 1].x()), 3) << i;
        EXPECT_LT(std::abs(stops[i].y() - targets[i + 1].y()), 3) << i;
    }
    EXPECT_EQ(WanderStops(seed), stops);
    EXPECT_NE(WanderStops(seed + 1), stops);
}

TEST_F(SpriteMotion, TransChildsCarriesTheChildrenThroughTheParentsTransforms)
{
    const int strip = AddPicture(SheetImage(1, 10, 10));
    Load([&](TDGScene& scene) {
        TDGObjSprite& p = Sprite(scene, QStringLiteral("P"), strip, 50, 50, 1);
        Set(p, pnTransChilds, 1);
        TDGObjSprite& c = Sprite(scene, QStringLiteral("C"), strip, 70, 50, 1);
        c.ChangeParentObjName(QStringLiteral("P"));
    });
    TDGObjSprite* p = Obj<TDGObjSprite>(QStringLiteral("P"));
    TDGObjSprite* c = Obj<TDGObjSprite>(QStringLiteral("C"));
    ASSERT_TRUE(p && c);
    Play();
    // The child turns and scales about the parent's centre.
    EXPECT_EQ(c->GetCenterPos(), (TPointF{-1.5f, 0.5f}));
    Set(*p, pnAngle, 30);
    Set(*p, pnScaleX, 2);
    EXPECT_EQ(c->Angle(), 30);
    EXPECT_EQ(c->GetScale(), (TPointF{2, 1}));
    // Scaled along its own x first, then turned: its middle 40 pixels from the pivot.
    const TRectF r = c->LocalRect();
    EXPECT_NEAR((r.Left + r.Right) / 2, 55 + 40 * std::cos(std::numbers::pi / 6), 1e-3);
    EXPECT_NEAR((r.Top + r.Bottom) / 2, 55 + 40 * std::sin(std::numbers::pi / 6), 1e-3);
    Set(*p, pnFlipX, -1);
    Set(*p, pnDX, 1);
    Set(*p, pnRegionRight, 1000);
    Frames(1);
    EXPECT_EQ(c->FlipX(), -1);
    EXPECT_EQ(c->XPos(), 71);
}

TEST_F(SpriteMotion, APictureOfASpriteMidTurn)
{
    const int bar = AddPicture(FrameListSheet(1, 30, 10));
    Load([&](TDGScene& scene) {
        TDGObjSprite& s = Sprite(scene, QStringLiteral("S"), bar, 60, 50, 1);
        Set(s, pnAutoRotate, 1);
    });
    TDGObjSprite* s = Obj<TDGObjSprite>(QStringLiteral("S"));
    ASSERT_TRUE(s);
    Play();
    Scene().MoveTo(s, 60, 150);
    Frames(2);
    ASSERT_EQ(s->Angle(), 72);
    const QImage& shown = Shown();
    shown.save(OutputPath(QStringLiteral("sprite_mid_turn.png")));
    ExpectShownAsDrawn();
    // Turned near upright about its middle (75, 55): below the middle is
    // the bar, the unturned bar's left end is not.
    const QRgb colour = FrameColour(1).rgba();
    EXPECT_EQ(shown.pixel(75, 67), colour);
    EXPECT_NE(shown.pixel(61, 55), colour);
    EXPECT_EQ(shown.pixel(75, 55), colour);
}

}  // namespace
}  // namespace kv::test
