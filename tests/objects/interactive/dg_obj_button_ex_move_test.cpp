// How the moving button moves in a playing scene: drifting and bouncing,
// moves to a point, paths, wandering with its turns, collisions, and the
// pointer holding and clicking it while it moves.
#include "mover_scene.h"

#include "graphics/geometry/geometry_routines.h"
#include "scene/object/mouse_gesture_info.h"
#include "scene/object/property_names.h"
#include "scene/path/path_object.h"
#include "test_support.h"

#include <QPointF>
#include <QRandomGenerator>
#include <cmath>
#include <functional>
#include <vector>

namespace kv::test {
namespace {

using ButtonExMotion = TMoverScene;

// The OnMove script that tells the end of a path.
constexpr const char* ReportArrival = "If $EndPath = 1\nRaiseString THIS 1, \"arrived\"\nEndIf";
// The OnCollide script that tells the object and the edge code.
constexpr const char* ReportCollision = "RaiseEvent $CollidedObject $CollidedEdge, 0";
constexpr const char* ReportClick = "RaiseString THIS 1, \"click\"";

// A moving button "B" of 40 × 30 at (x, y) in a scene of 400 × 300, set up by `set`.
TDGObjButtonEx* LoadButton(TMoverScene& f, float x, float y, const std::function<void(TDGObjButtonEx&)>& set)
{
    const int strip = f.Solid(80, 30);
    f.Load([&](TDGScene& scene) {
        scene.SetDibAttr(400, 300);
        TDGObjButtonEx& b = f.Place<TDGObjButtonEx>(scene, QStringLiteral("B"), strip);
        b.SetPosition(x, y);
        if (set)
            set(b);
    });
    return f.Obj<TDGObjButtonEx>(QStringLiteral("B"));
}

void SetRegion(TDGObjBase& b, float left, float top, float right, float bottom)
{
    Set(b, pnRegionLeft, left);
    Set(b, pnRegionTop, top);
    Set(b, pnRegionRight, right);
    Set(b, pnRegionBottom, bottom);
}

QPointF At(const TDGObjBase& obj)
{
    return {obj.XPos(), obj.YPos()};
}

TEST_F(ButtonExMotion, ADriftBouncesAtTheRegionsEdgesAndMirrorsWithFlip)
{
    const struct {
        const char* Name;
        float X, Y, Dx, Dy;
        bool Flip;
        // X (or Y for an upright drift) after each tick.
        std::vector<float> Track;
        const char* Report;
        int16_t FlipX, FlipY;
    } cases[] = {
        // 40 wide in (0, 0, 400, 300): at 360 its right edge reaches 400.
        {"right", 340, 50, 4, 0, false, {344, 348, 352, 356, 356, 352}, "- 2 0", 1, 1},
        {"right, mirrored", 340, 50, 4, 0, true, {344, 348, 352, 356, 356, 352}, "- 2 0", -1, 1},
        {"left, mirrored", 12, 50, -4, 0, true, {8, 4, 4, 8}, "- 1 0", -1, 1},
        {"down, mirrored", 50, 258, 0, 4, true, {262, 266, 266, 262}, "- 8 0", 1, -1},
        {"up", 50, 9, 0, -4, false, {5, 1, 1, 5}, "- 4 0", 1, 1},
    };
    for (const auto& c : cases) {
        TMoverRow f;
        TDGObjButtonEx* b = LoadButton(f, c.X, c.Y, [&](TDGObjButtonEx& b) {
            SetRegion(b, 0, 0, 400, 300);
            Set(b, pnDX, c.Dx);
            Set(b, pnDY, c.Dy);
            Set(b, pnFlip, c.Flip);
            f.On(b, msCollide, ReportCollision);
        });
        ASSERT_TRUE(b) << c.Name;
        f.Play();
        std::vector<float> track;
        for (size_t i = 0; i < c.Track.size(); ++i) {
            f.Frames(1);
            track.push_back(c.Dx != 0 ? b->XPos() : b->YPos());
        }
        EXPECT_EQ(track, c.Track) << c.Name;
        EXPECT_EQ(f.Reports, QStringList{QString::fromLatin1(c.Report)}) << c.Name;
        EXPECT_EQ(b->FlipX(), c.FlipX) << c.Name;
        EXPECT_EQ(b->FlipY(), c.FlipY) << c.Name;
        EXPECT_EQ(Number(*b, pnDX), -c.Dx) << c.Name;
        EXPECT_EQ(Number(*b, pnDY), -c.Dy) << c.Name;
    }
}

TEST_F(ButtonExMotion, WithTheRegionLeftAtNothingADriftRightBouncesAtOnce)
{
    TDGObjButtonEx* b = LoadButton(*this, 50, 50, [this](TDGObjButtonEx& b) {
        Set(b, pnDX, 2);
        On(b, msCollide, ReportCollision);
    });
    ASSERT_TRUE(b);
    Play();
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        xs.push_back(b->XPos());
    }
    // The first tick steps out and back; then it drifts left, away from the edge.
    EXPECT_EQ(xs, std::vector<float>({50, 48, 46}));
    EXPECT_EQ(Reports, QStringList{"- 2 0"});
}

TEST_F(ButtonExMotion, AWandererTurnsInFiveTicksThenStepsToRandomTargetsWithoutEndEvents)
{
    TDGObjButtonEx* b = LoadButton(*this, 50, 50, [this](TDGObjButtonEx& b) {
        SetRegion(b, 0, 0, 150, 100);
        Set(b, pnAutoMove, 1);
        Set(b, pnAutoRotate, 1);
        On(b, msMove, ReportArrival);
    });
    ASSERT_TRUE(b);
    Play(7);
    // The first target, from the scene's source as seeded.
    QRandomGenerator random(7);
    const double rx = random.generateDouble(), ry = random.generateDouble();
    const float tx = float(rx * 150), ty = float(ry * 100);
    const float direction = float(GetLineAngle(50, 50, tx, ty));
    for (int i = 1; i <= 5; ++i) {
        Frames(1);
        EXPECT_EQ(At(*b), QPointF(50, 50)) << "tick " << i;
        EXPECT_NEAR(b->GetAngle(), direction * float(i) / 5, 1e-3) << "tick " << i;
    }
    Frames(1);
    const QPointF first = At(*b);
    EXPECT_EQ(std::max(std::abs(first.x() - 50), std::abs(first.y() - 50)), 3);
    // Then on and on, from one target to the next, in steps of 3; the first
    // step of a new path, to its first sampled point, may be a pixel longer.
    QPointF last = first;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        const QPointF now = At(*b);
        EXPECT_LE(std::max(std::abs(now.x() - last.x()), std::abs(now.y() - last.y())), 4) << "tick " << i;
        last = now;
    }
    EXPECT_TRUE(b->GetMoving());
    EXPECT_TRUE(Reports.isEmpty());
}

TEST_F(ButtonExMotion, MoveToGoesThereAndEndsWithOneEndEvent)
{
    TDGObjButtonEx* b = LoadButton(*this, 50, 50, [this](TDGObjButtonEx& b) { On(b, msMove, ReportArrival); });
    ASSERT_TRUE(b);
    Play();
    Scene().MoveTo(b, 62, 50);
    std::vector<float> xs;
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        xs.push_back(b->XPos());
        EXPECT_EQ(b->YPos(), 50);
    }
    EXPECT_EQ(xs, std::vector<float>({53, 56, 59, 62, 62, 62}));
    EXPECT_EQ(Reports, QStringList{"B 1 arrived"});
}

TEST_F(ButtonExMotion, PathToWaitsForPathMovingThenTakesTwoPointsATick)
{
    TDGObjButtonEx* b = LoadButton(*this, 50, 50, [this](TDGObjButtonEx& b) { On(b, msMove, ReportArrival); });
    ASSERT_TRUE(b);
    Play();
    Scene().PathTo(b, 80, 50);
    EXPECT_EQ(b->PathObject().GetAngle(0), 90);
    Frames(2);
    EXPECT_EQ(At(*b), QPointF(50, 50));
    Set(*b, pnPathMoving, 1);
    std::vector<float> xs;
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        xs.push_back(b->XPos());
    }
    EXPECT_EQ(xs, std::vector<float>({56, 62, 68, 74, 80, 80}));
    EXPECT_EQ(Reports, QStringList{"B 1 arrived"});
    EXPECT_EQ(Number(*b, pnPathMoving), 0);
}

TEST_F(ButtonExMotion, MovingPausesAWandererAndResumesItOnItsPath)
{
    TDGObjButtonEx* b = LoadButton(*this, 50, 50, [](TDGObjButtonEx& b) {
        SetRegion(b, 0, 0, 300, 200);
        Set(b, pnAutoMove, 1);
    });
    ASSERT_TRUE(b);
    Play(3);
    Frames(2);
    const TDGPathObject& path = b->PathObject();
    const int index = path.Index();
    const TPointF target = path.GetPoint(path.MaxPoint() - 1);
    ASSERT_GT(path.MaxPoint() - 1, index + 2);
    Set(*b, pnMoving, 0);
    EXPECT_EQ(Number(*b, pnMoving), 0);
    const QPointF held = At(*b);
    Frames(3);
    EXPECT_EQ(At(*b), held);
    Set(*b, pnMoving, 1);
    Frames(1);
    EXPECT_EQ(path.Index(), index + 1);
    EXPECT_EQ(path.GetPoint(path.MaxPoint() - 1), target);
    EXPECT_EQ(Number(*b, pnMoving), 1);
}

TEST_F(ButtonExMotion, AWandererThatHitsAnObjectHeadsAwayMirroringUnlessItTurns)
{
    for (const bool turns : {false, true}) {
        TMoverRow f;
        const int strip = f.Solid(80, 30), tall = f.Solid(20, 60);
        f.Load([&](TDGScene& scene) {
            scene.SetDibAttr(400, 300);
            TDGObjButtonEx& b = f.Place<TDGObjButtonEx>(scene, QStringLiteral("B"), strip);
            b.SetPosition(50, 50);
            SetRegion(b, 0, 0, 400, 300);
            Set(b, pnAutoMove, 1);
            Set(b, pnAutoRotate, turns);
            Set(b, pnFlip, 1);
            Set(b, pnCollision, 1);
            Set(b, pnNegCollide, 0);
            f.On(b, msCollide, ReportCollision);
            Set(f.Picture(scene, QStringLiteral("W"), tall, 120, 40), pnCollision, 1);
        });
        TDGObjButtonEx* b = f.Obj<TDGObjButtonEx>(QStringLiteral("B"));
        ASSERT_TRUE(b);
        f.Play();
        // Straight at the wall, whatever the first target was.
        f.Scene().MoveTo(b, 200, 50);
        for (int i = 0; i < 40 && f.Reports.isEmpty(); ++i)
            f.Frames(1);
        EXPECT_EQ(f.Reports, QStringList{"W 2 0"}) << turns;
        // Set beside the wall, then away from it; one that turns first turns
        // there without mirroring.
        EXPECT_EQ(b->XPos(), 80) << turns;
        EXPECT_EQ(b->FlipX(), turns ? 1 : -1) << turns;
        const float angle = b->GetAngle();
        f.Frames(turns ? 5 : 8);
        if (turns) {
            EXPECT_EQ(At(*b), QPointF(80, 50));
            EXPECT_NE(b->GetAngle(), angle);
        } else {
            EXPECT_LT(b->XPos(), 80);
        }
    }
}

TEST_F(ButtonExMotion, TheRegionScrollsWithTheButtonUnlessItIsLocked)
{
    for (const bool locked : {false, true}) {
        TMoverRow f;
        TDGObjButtonEx* b = LoadButton(f, 50, 50, [&](TDGObjButtonEx& b) {
            SetRegion(b, 0, 0, 400, 300);
            b.SetLocked(locked);
        });
        ASSERT_TRUE(b);
        f.Play();
        f.Scene().Scroll(nullptr, 30, 20);
        EXPECT_EQ(Number(*b, pnRegionLeft), locked ? 0 : -30);
        EXPECT_EQ(Number(*b, pnRegionBottom), locked ? 300 : 280);
        EXPECT_EQ(At(*b), locked ? QPointF(50, 50) : QPointF(20, 30));
    }
}

TEST_F(ButtonExMotion, APictureOfAMovingButtonMidTurn)
{
    // A frame list, so that the button is drawn turned.
    const int bar = AddPicture(FrameListSheet(1, 30, 10));
    Load([&](TDGScene& scene) {
        TDGObjButtonEx& b = Place<TDGObjButtonEx>(scene, QStringLiteral("B"), bar);
        b.SetPosition(60, 50);
        Set(b, pnAutoRotate, 1);
    });
    TDGObjButtonEx* b = Obj<TDGObjButtonEx>(QStringLiteral("B"));
    ASSERT_TRUE(b);
    Play();
    Scene().MoveTo(b, 60, 150);
    Frames(2);
    ASSERT_EQ(b->GetAngle(), 72);
    const QImage& shown = Shown();
    shown.save(OutputPath(QStringLiteral("moving_button_mid_turn.png")));
    ExpectShownAsDrawn();
    // Turned near upright about its middle (75, 55): below the middle is
    // the bar, the unturned bar's left end is not.
    const QRgb colour = FrameColour(1).rgba();
    EXPECT_EQ(shown.pixel(75, 67), colour);
    EXPECT_NE(shown.pixel(61, 55), colour);
    EXPECT_EQ(shown.pixel(75, 55), colour);
}

// --- the pointer on a moving button ---

TEST_F(ButtonExMotion, AHeldButtonStopsDriftingAndAReleaseOnItClicks)
{
    TDGObjButtonEx* b = LoadButton(*this, 50, 50, [this](TDGObjButtonEx& b) {
        SetRegion(b, 0, 0, 400, 300);
        Set(b, pnDX, 2);
        On(b, msClick, ReportClick);
    });
    ASSERT_TRUE(b);
    Play();
    Frames(2);
    ASSERT_EQ(b->XPos(), 54);
    player.GestureDown({60, 60});
    EXPECT_EQ(b->GetState(), TDGObjButton::bsPressed);
    Frames(3);
    EXPECT_EQ(b->XPos(), 54);
    TMouseGestureInfo gesture;
    player.GestureUp({60, 60}, gesture);
    EXPECT_EQ(Reports, QStringList{"B 1 click"});
    Frames(2);
    EXPECT_EQ(b->XPos(), 58);
}

TEST_F(ButtonExMotion, ABaseMotionGoesOnWhileHeldAndTheReleaseClicksOnlyWhereTheButtonIsNow)
{
    const struct {
        const char* Name;
        // The release, after three ticks held: at the press, or on the button where it is now.
        QPointF Release;
        QStringList Reports;
        uint8_t State;
    } cases[] = {
        {"released where it was pressed, which it has left", {52, 60}, {}, TDGObjButton::bsNormal},
        {"released on it where it is now", {75, 60}, {"B 1 click"}, TDGObjButton::bsHot},
    };
    for (const auto& c : cases) {
        TMoverRow f;
        TDGObjButtonEx* b = LoadButton(f, 50, 50, [&](TDGObjButtonEx& b) { f.On(b, msClick, ReportClick); });
        ASSERT_TRUE(b) << c.Name;
        f.Play();
        f.Scene().PathTo(b, 200, 50);
        Set(*b, pnPathMoving, 1);
        f.player.GestureDown({52, 60});
        // Held, it takes one point a tick: only the button's own step.
        f.Frames(3);
        EXPECT_EQ(b->XPos(), 59) << c.Name;
        TMouseGestureInfo gesture;
        f.player.GestureUp(c.Release, gesture);
        EXPECT_EQ(f.Reports, c.Reports) << c.Name;
        EXPECT_EQ(b->GetState(), c.State) << c.Name;
        EXPECT_FALSE(b->MousePressed()) << c.Name;
        f.Frames(1);
        EXPECT_EQ(b->XPos(), 65) << c.Name;
    }
}

}  // namespace
}  // namespace kv::test
