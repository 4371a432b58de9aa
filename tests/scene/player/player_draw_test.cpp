#include "scene/player/player_pictures.h"
#include "test_support.h"

namespace kv::test {
namespace {

using PlayerDraw = TPlayerFixture;

TEST_F(PlayerDraw, TheFrameShowsWhatAPlainPainterDraws)
{
    const std::vector<Box> boxes = {
        {"back", QRect(0, 0, 64, 48), 0x00336699},
        {"left", QRect(4, 6, 20, 14), 0x000000FF},
        {"over", QRect(16, 10, 30, 30), 0x0000FF00},
    };
    BoxScene(*this, boxes);
    player.SetActive(true);
    Frames(1);
    const QImage shown = Presented(player).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage plain = Plain(boxes, QSize(64, 48));
    shown.save(OutputPath(QStringLiteral("player_frame.png")));
    plain.save(OutputPath(QStringLiteral("player_frame_plain.png")));
    EXPECT_EQ(MaxDifference(shown, plain), 0);
}

TEST_F(PlayerDraw, AFadeInCoversTheViewLessEachFrameThenStops)
{
    const std::vector<Box> boxes = {{"back", QRect(0, 0, 64, 48), 0x00FFFFFF}};
    BoxScene(*this, boxes);
    player.SetActive(true);
    player.MainScene().FadeIn(50, 0x00000000);
    // 100 % black, 50 %, then the scene alone.
    const int expected[] = {0, 128, 255};
    for (const int level : expected) {
        Frames(1);
        const QRgb p = Presented(player).pixel(10, 10);
        EXPECT_NEAR(qRed(p), level, 1);
    }
}

TEST_F(PlayerDraw, AFadeOutRunsItsScriptFromTheFrameItEndsAndKeepsCovering)
{
    const std::vector<Box> boxes = {{"back", QRect(0, 0, 64, 48), 0x00FFFFFF}};
    BoxScene(*this, boxes);
    player.MainScene().Scripts().Set(smOnFadeOut, Script(QStringLiteral("faded")));
    player.SetActive(true);
    player.MainScene().FadeOut(40, 0x00000000);
    struct Step { int red; int fadedRuns; };
    // Levels 100, 60, 20, then 0 each frame: the script runs from the third frame on.
    const Step steps_[] = {{255, 0}, {153, 0}, {51, 1}, {0, 2}, {0, 3}};
    for (const Step& s : steps_) {
        Frames(1);
        EXPECT_NEAR(qRed(Presented(player).pixel(5, 5)), s.red, 1);
        EXPECT_EQ(runs.count(QStringLiteral("faded")), s.fadedRuns);
    }
}

TEST_F(PlayerDraw, TheZoomRectangleKeepsItsCentreAndCoversTheView)
{
    TDGScene& scene = player.MainScene();
    scene.SetViewTo(100, 80);
    struct Case { float zoom; TPointF centre; TRectF rect; };
    const Case cases[] = {
        {1, {50, 40}, {0, 0, 100, 80}},
        {2, {50, 40}, {-50, -40, 150, 120}},
        {2, {0, 0}, {0, 0, 200, 160}},
        {2, {100, 80}, {-100, -80, 100, 80}},
        {0.5f, {50, 40}, {0, 0, 100, 80}},
    };
    for (const Case& c : cases) {
        scene.Zoom = c.zoom;
        scene.ZoomCenter = c.centre;
        const TRectF r = scene.CalculateDrawRect();
        EXPECT_EQ(r.Left, c.rect.Left) << c.zoom << " " << c.centre.X;
        EXPECT_EQ(r.Top, c.rect.Top);
        EXPECT_EQ(r.Right, c.rect.Right);
        EXPECT_EQ(r.Bottom, c.rect.Bottom);
        EXPECT_EQ(scene.ZoomOrigin, (TPointF{c.rect.Left, c.rect.Top}));
    }
}

}  // namespace
}  // namespace kv::test
