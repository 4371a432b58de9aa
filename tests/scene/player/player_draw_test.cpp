#include "canvas/dib_canvas.h"
#include "graphics/draw/dib_context.h"
#include "scene/player/player_fixture.h"
#include "scene/render/frame_renderer.h"
#include "test_support.h"

#include <QPainter>

namespace kv::test {
namespace {

using PlayerDraw = TPlayerFixture;

struct Box {
    const char* name;
    QRect rect;
    TColor color;  // 0x00BBGGRR
};

QColor ToQColor(TColor c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Loads a scene where each box is an object whose draw script fills its rectangle through the
// scene's drawing context, as script drawing in the draw pass does.
void BoxScene(TPlayerFixture& f, const std::vector<Box>& boxes)
{
    for (const Box& b : boxes) {
        const QString script = QStringLiteral("fill ") + QString::fromLatin1(b.name);
        f.steps[script] = [&f, b](TScriptRun&) {
            f.player.MainScene().Canvas().Context()->FillRect(QRectF(b.rect), b.color, 100);
        };
    }
    const QString file = f.WriteScene(QStringLiteral("boxes.gmf"), [](TDGScene&) {});
    EXPECT_EQ(f.player.LoadFromFile(file), 0);
    for (const Box& b : boxes)
        f.player.MainScene().AddObject(f.Object(QString::fromLatin1(b.name), b.rect.x(), b.rect.y(), b.rect.width(),
                                                b.rect.height(),
                                                {{msDraw, QStringLiteral("fill ") + QString::fromLatin1(b.name)}}));
}

QImage Plain(const std::vector<Box>& boxes, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    for (const Box& b : boxes)
        p.fillRect(b.rect, ToQColor(b.color));
    return image;
}

int MaxDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return worst;
}

const QImage& Presented(TDGPlayer& player)
{
    player.Renderer().Wait();
    return player.Renderer().Picture();
}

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
