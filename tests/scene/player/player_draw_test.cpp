/*
 * Draws small scenes through a whole player and checks the pixels that come out, then checks the
 * arithmetic behind the zoom. The drawing tests share one path: fill the main scene, activate the
 * player, step it with Frames and read the result with Presented. Frames moves the manual clock on
 * by 30 ms and ticks the player, so a picture belongs to a known frame number. The last test draws
 * nothing and reads CalculateDrawRect directly.
 */
#include "graphics/image/dib_object.h"
#include "scene/player/player_pictures.h"
#include "test_support.h"

namespace kv::test {
namespace {

using PlayerDraw = TPlayerFixture;

TEST_F(PlayerDraw, TheFrameShowsWhatAPlainPainterDraws)
{
    // The second and third boxes overlap in x 16 to 23 and y 10 to 19, so the comparison also
    // notices when the wrong one ends up on top.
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
    // Half of 255 is 127.5, so the tolerance of 1 accepts rounding either way.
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
    // No step is registered under this text. The engine's handler still appends it to runs, and
    // that is all the test counts.
    player.MainScene().Scripts().Set(smOnFadeOut, Script(QStringLiteral("faded")));
    player.SetActive(true);
    player.MainScene().FadeOut(40, 0x00000000);
    struct Step {
        int red;
        int fadedRuns;
    };
    // Levels 100, 60, 20, then 0 each frame: the script runs from the third frame on.
    const Step steps_[] = {{255, 0}, {153, 0}, {51, 1}, {0, 2}, {0, 3}};
    // Nothing clears runs between frames, so fadedRuns is a running total: 1, 2, 3 means one more
    // run in each frame.
    for (const Step& s : steps_) {
        Frames(1);
        EXPECT_NEAR(qRed(Presented(player).pixel(5, 5)), s.red, 1);
        EXPECT_EQ(runs.count(QStringLiteral("faded")), s.fadedRuns);
    }
}

// A square of one colour that the object's own drawing puts into the
// context of the pass, zoom buffer included.
TDGObjBase* AddSquare(TPlayerFixture& f, TDGScene& scene, std::vector<std::unique_ptr<TDibObject>>& pictures,
                      QRect at, QColor colour)
{
    QImage image(at.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    // The vector owns the picture and the object gets a bare pointer to it. Later growth of the
    // vector moves the owning pointers, not the pictures, so that address stays valid.
    pictures.push_back(std::make_unique<TDibObject>());
    pictures.back()->AssignBitmap(image);
    auto obj = f.Object(QStringLiteral("square"), at.x(), at.y(), at.width(), at.height());
    obj->SetExternalDib(pictures.back().get());
    TDGObjBase* raw = obj.get();
    scene.AddObject(std::move(obj));
    return raw;
}

TEST_F(PlayerDraw, AZoomedMainSceneIsMagnifiedUnderTheSubSceneButNotOverIt)
{
    struct Case {
        const char* name;
        bool subBelow;
        QRect red;
    };
    // Zoom 2 about the top-left corner doubles the main scene's square;
    // with the sub scene below the zoom is not applied.
    const Case cases[] = {{"sub above", false, {0, 0, 16, 16}}, {"sub below", true, {0, 0, 8, 8}}};
    for (const Case& c : cases) {
        // TestBody is pure virtual in the test base class, so an empty one is needed to create the
        // fixture by hand. Each case thus gets its own player, clock and folder.
        struct TRow : TPlayerFixture {
            void TestBody() override {}
        } f;
        std::vector<std::unique_ptr<TDibObject>> pictures;
        ASSERT_EQ(f.player.LoadFromFile(f.WriteScene(QStringLiteral("main.gmf"), [](TDGScene&) {})), 0);
        AddSquare(f, f.player.MainScene(), pictures, QRect(0, 0, 8, 8), Qt::red);
        f.player.MainScene().SubSceneBelow = c.subBelow;
        f.player.SetActive(true);
        f.player.MainScene().SceneTask(stLoadSubScene, 0, 0,
                                       f.WriteScene(QStringLiteral("sub.gmf"), [](TDGScene&) {}));
        f.Frames(1);
        AddSquare(f, f.player.SubScene(), pictures, QRect(40, 30, 8, 8), Qt::green);
        // The green square shows whether the zoom spills over: magnified too, it would start at
        // (80, 60), outside the 64 x 48 view.
        f.player.MainScene().Zoom = 2;
        f.player.MainScene().ZoomCenter = {0, 0};
        f.Frames(2);
        const QImage shown = Presented(f.player);
        shown.save(OutputPath(QStringLiteral("player_zoom_%1.png").arg(c.subBelow ? "below" : "above")));
        // The smoothly stretched buffer blends the square's last row and
        // column with the row and column beyond; every other pixel is exact.
        const QRect green(40, 30, 8, 8);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                // QRect::contains includes the last row and column. For the 16 x 16 square this
                // skips the pixels where the larger of x and y is 15 or 16.
                if (c.red.adjusted(0, 0, 1, 1).contains(x, y) && !c.red.adjusted(0, 0, -1, -1).contains(x, y))
                    continue;
                const QColor want = c.red.contains(x, y) ? QColor(Qt::red)
                    : green.contains(x, y)               ? QColor(Qt::green)
                                                         : QColor(Qt::transparent);
                // ASSERT ends the test at the first wrong pixel instead of reporting up to 3072 of
                // them.
                ASSERT_EQ(shown.pixelColor(x, y).rgba(), want.rgba()) << c.name << " at " << x << ", " << y;
            }
    }
}

TEST_F(PlayerDraw, TheZoomRectangleKeepsItsCentreAndCoversTheView)
{
    TDGScene& scene = player.MainScene();
    scene.SetViewTo(100, 80);
    struct Case {
        float zoom;
        TPointF centre;
        TRectF rect;
    };
    // Left is centre * (1 - zoom) and the width is view * zoom: centre 50 at zoom 2 gives -50 and
    // -50 + 200 = 150. At zoom 0.5 that would be 25 to 75, which leaves the view partly bare, so
    // the whole view is expected instead.
    const Case cases[] = {
        {1, {50, 40}, {0, 0, 100, 80}},       {2, {50, 40}, {-50, -40, 150, 120}}, {2, {0, 0}, {0, 0, 200, 160}},
        {2, {100, 80}, {-100, -80, 100, 80}}, {0.5f, {50, 40}, {0, 0, 100, 80}},
    };
    for (const Case& c : cases) {
        scene.Zoom = c.zoom;
        scene.ZoomCenter = c.centre;
        const TRectF r = scene.CalculateDrawRect();
        EXPECT_EQ(r.Left, c.rect.Left) << c.zoom << " " << c.centre.X;
        EXPECT_EQ(r.Top, c.rect.Top);
        EXPECT_EQ(r.Right, c.rect.Right);
        EXPECT_EQ(r.Bottom, c.rect.Bottom);
        // CalculateDrawRect also leaves the rectangle's corner in ZoomOrigin, so this is read
        // after the call.
        EXPECT_EQ(scene.ZoomOrigin, (TPointF{c.rect.Left, c.rect.Top}));
    }
}

}  // namespace
}  // namespace kv::test
