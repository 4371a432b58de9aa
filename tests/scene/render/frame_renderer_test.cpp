#include "scene/render/frame_renderer.h"

#include "scene/render/frame_scale.h"
#include "scene/render/frame_timeline.h"
#include "scene/render/render_samples.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPainterPath>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace kv {
namespace {

using namespace test;

const QSize Screen(320, 200);

// A little scene whose objects move, turn, appear, go and change places in
// the order from frame to frame; each frame is recorded as the player
// records it, object by object.
class TMovingScene {
public:
    TMovingScene()
        : FBackdrop(Backdrop(Screen.width(), Screen.height())),
          FBall(Ball(40, QColor(250, 220, 60), QColor(200, 40, 20, 0))), FTile(Backdrop(30, 20)),
          FSurface(Screen.width(), Screen.height()), FContext(TDGDibContext::CreateFrom(&FSurface))
    {
    }

    TDrawList Frame(int n)
    {
        TDGDibContext& c = *FContext;
        c.BeginScene();
        Object(1, [&] { c.DrawDib(FBackdrop.get(), 0, 0, 100); });
        // Sprites 10..15: three walk, the others stay; 12 and 13 trade
        // places in the order on odd frames.
        const int order[] = {10, 11, n % 2 ? 13 : 12, n % 2 ? 12 : 13, 14, 15};
        for (const int key : order)
            Object(key, [&] {
                const int i = key - 10;
                const int step = i < 3 ? n * (7 + 3 * i) : 0;
                c.DrawDib(FBall.get(), 20 + 45 * i + step % 60, 30 + 20 * i + (step / 2) % 40, 100);
            });
        // Appears on frame 3, goes on frame 7.
        if (n >= 3 && n < 7)
            Object(20, [&] { c.DrawScaleRotate(FBall.get(), 200, 120, 1.5, 0.8, 20 * n, 70); });
        Object(21, [&] { c.DrawRotate(FTile.get(), 250, 40, n < 5 ? 0 : 15 * n, 100); });
        Object(22, [&] {
            QPainter& p = *c.Canvas();
            p.resetTransform();
            p.setPen(QPen(Qt::darkBlue, 2));
            p.setBrush(QColor(40, 200, 120, 160));
            QPainterPath path;
            path.addEllipse(QRectF(100 + (n > 8 ? 30 : 0), 140, 60, 40));
            p.drawPath(path);
        });
        c.EndScene();
        return FSurface.TakeFrame();
    }

private:
    void Object(uint64_t key, const std::function<void()>& draw)
    {
        FSurface.BeginObject(key);
        draw();
        FSurface.EndObject();
    }

    std::unique_ptr<TDibObject> FBackdrop, FBall, FTile;
    TRecordingSurface FSurface;
    std::unique_ptr<TDGDibContext> FContext;
};

struct TMode {
    const char* name;
    TBanding banding;
    // The raster engine scans an edge that a band's clip cuts from the
    // clip's first row, so antialiased edges of turned pictures below a
    // seam may come out a few levels apart.
    int tolerance;
    // The window's size, when the frames are drawn at another one than
    // they are recorded at.
    QSize target;
};

TEST(FrameRenderer, DamageAndBandsDrawWhatAPlainDrawDraws)
{
    const TMode modes[] = {{"damage only", TBanding::Never, 0, {}},
                           {"in bands", TBanding::Always, 4, {}},
                           {"damage only, one and a half times larger", TBanding::Never, 0, {480, 300}},
                           {"in bands, a quarter larger", TBanding::Always, 4, {400, 250}},
                           {"damage only, unevenly larger", TBanding::Never, 0, {453, 247}}};
    for (const TMode& mode : modes) {
        TMovingScene scene;
        TFrameRenderer renderer;
        renderer.SetBanding(mode.banding);
        const QSize size = mode.target.isEmpty() ? Screen : mode.target;
        int partial = 0;
        for (int n = 0; n < 12; ++n) {
            TDrawList frame = scene.Frame(n);
            frame.Target = mode.target;
            renderer.Submit(frame);
            const TFrameResult result = renderer.Wait();
            partial += result.Damage != QRegion(QRect(QPoint(), size));
            ScaleToTarget(frame);
            const QImage plain = ReplayWhole(frame);
            EXPECT_LE(MaxDifference(renderer.Picture(), plain), mode.tolerance) << mode.name << ", frame " << n;
            if (n == 5 && mode.target.isEmpty()) {
                const QString name = mode.banding == TBanding::Never ? "damage" : "bands";
                renderer.Picture().save(OutputPath(QStringLiteral("render_frame5_%1.png").arg(name)));
                plain.save(OutputPath(QStringLiteral("render_frame5_plain.png")));
            }
        }
        // All but the first frame move little: they must have been damage.
        EXPECT_EQ(partial, 11) << mode.name;
    }
}

// One outline and one clip that every band crosses, fresh in every frame as
// text and shapes come: the bands draw them at once. Each band must draw
// from an outline of its own, since the painter builds and keeps the form
// it fills inside the path unguarded; the thread-sanitizer build reports
// the bands that build it together, and the pixels show what they spoil.
TEST(FrameRenderer, BandsDrawAnOutlineAcrossAllOfThemEachFromItsOwn)
{
    TFrameRenderer renderer;
    renderer.SetBanding(TBanding::Always);
    TRecordingSurface surface(Screen.width(), Screen.height());
    for (int n = 0; n < 16; ++n) {
        {
            QPainter p(&surface);
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath clip;
            clip.addEllipse(QRectF(-20, -10, Screen.width() + 40, Screen.height() + 20 + n));
            p.setClipPath(clip);
            // A wave from the top row to the bottom one, of many curves, so
            // that building its filled form takes a while.
            QPainterPath wave(QPointF(10, 0));
            for (int i = 1; i <= 2000; ++i) {
                const double y = Screen.height() * i / 2000.0;
                wave.quadTo(QPointF(150 + 120 * std::sin(i * 0.37 + n), y - 0.02), QPointF(10 + (i % 7), y));
            }
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(220, 120, 40, 180));
            p.drawPath(wave);
        }
        TDrawList frame = surface.TakeFrame();
        frame.FullRedraw = true;
        renderer.Submit(frame);
        EXPECT_GT(renderer.Wait().Bands, 1);
        EXPECT_LE(MaxDifference(renderer.Picture(), ReplayWhole(frame)), 3) << "frame " << n;
    }
}

TEST(FrameRenderer, AnUnchangedFrameDrawsNothing)
{
    TMovingScene scene;
    TFrameRenderer renderer;
    renderer.Submit(scene.Frame(4));
    EXPECT_EQ(renderer.Wait().Bands, 1);
    renderer.Submit(scene.Frame(4));
    const TFrameResult result = renderer.Wait();
    EXPECT_TRUE(result.Damage.isEmpty());
    EXPECT_EQ(result.Bands, 0);
}

// A frame that draws what the one before drew is not handed to the render
// thread: no frame-done notice wakes the UI thread for it, while a changed
// frame or one asked to be drawn whole is drawn as ever.
TEST(FrameRenderer, AFrameLikeTheOneBeforeIsNotDrawnAtAll)
{
    TMovingScene scene;
    TFrameRenderer renderer;
    int done = 0;
    renderer.OnFrameDone = [&](const TFrameResult&) { ++done; };
    const auto submit = [&](TDrawList frame) {
        renderer.Submit(std::move(frame));
        renderer.Wait();
        QCoreApplication::sendPostedEvents(&renderer);
        return done;
    };
    EXPECT_EQ(submit(scene.Frame(4)), 1);
    EXPECT_EQ(submit(scene.Frame(4)), 1);
    EXPECT_TRUE(renderer.Wait().Damage.isEmpty());
    EXPECT_EQ(submit(scene.Frame(5)), 2);
    TDrawList whole = scene.Frame(5);
    whole.FullRedraw = true;
    EXPECT_EQ(submit(std::move(whole)), 3);
    EXPECT_EQ(renderer.Wait().Damage, QRegion(QRect(QPoint(), Screen)));
}

TEST(FrameRenderer, WholeFramesWhenAskedOrWhenDamageIsLarge)
{
    const QRegion whole(QRect(QPoint(), Screen));
    struct TCase {
        const char* name;
        bool fullRedraw;
        QRect moved;  // where the one object goes in the second frame
        QSize size;
        QRegion damage;
    };
    const TCase cases[] = {
        {"a small move", false, QRect(20, 10, 10, 10), Screen, QRegion(10, 10, 20, 10)},
        {"asked for", true, QRect(20, 10, 10, 10), Screen, whole},
        {"more than half the screen", false, QRect(0, 0, 250, 150), Screen, whole},
        {"a new size", false, QRect(10, 10, 10, 10), QSize(100, 80), QRegion(0, 0, 100, 80)},
    };
    for (const TCase& c : cases) {
        TFrameRenderer renderer;
        TRecordingSurface first(Screen.width(), Screen.height());
        {
            QPainter p(&first);
            p.fillRect(QRect(10, 10, 10, 10), Qt::red);
        }
        renderer.Submit(first.TakeFrame());
        renderer.Wait();
        TRecordingSurface second(c.size.width(), c.size.height());
        {
            QPainter p(&second);
            p.fillRect(c.moved, Qt::red);
        }
        TDrawList frame = second.TakeFrame();
        frame.FullRedraw = c.fullRedraw;
        renderer.Submit(frame);
        // The fill's bounds reach a pixel beyond it, for antialiased edges.
        const QRegion damage = renderer.Wait().Damage;
        const bool wholeSurface = c.damage.boundingRect() == QRect(QPoint(), c.size);
        EXPECT_EQ(damage, wholeSurface ? c.damage : QRegion(c.damage.boundingRect().adjusted(-1, -1, 1, 1)))
            << c.name;
        EXPECT_EQ(renderer.Picture().size(), c.size) << c.name;
    }
}

TEST(FrameRenderer, TellsTheUiThreadWhenAFrameIsDone)
{
    TMovingScene scene;
    TFrameRenderer renderer;
    QEventLoop loop;
    QThread* calledOn = nullptr;
    QRegion damage;
    renderer.OnFrameDone = [&](const TFrameResult& result) {
        calledOn = QThread::currentThread();
        damage = result.Damage;
        loop.quit();
    };
    renderer.Submit(scene.Frame(0));
    loop.exec();
    EXPECT_EQ(calledOn, QCoreApplication::instance()->thread());
    EXPECT_EQ(damage, QRegion(QRect(QPoint(), Screen)));
}

// The timeline of a frame in bands: the bands tile the damage, each drawn
// once by some thread after they were handed out and before the frame was
// done, each with what it drew; the stamps come in the order the frame
// passes them. Off, there is none.
TEST(FrameRenderer, KeepsATimelineOnlyWhenAsked)
{
    TMovingScene scene;
    TFrameRenderer renderer;
    renderer.SetBanding(TBanding::Always);
    renderer.Submit(scene.Frame(0));
    renderer.Wait();
    EXPECT_EQ(renderer.Timeline(), nullptr);

    renderer.SetTimeline(true);
    TDrawList frame = scene.Frame(1);
    frame.FullRedraw = true;
    renderer.Submit(frame);
    const TFrameResult result = renderer.Wait();
    const TFrameTimeline* timeline = renderer.Timeline();
    ASSERT_NE(timeline, nullptr);
    ASSERT_EQ(int(timeline->Bands.size()), result.Bands);
    ASSERT_GT(result.Bands, 1);
    const auto inOrder = [](std::initializer_list<TStamp> stamps) {
        return std::is_sorted(stamps.begin(), stamps.end());
    };
    EXPECT_TRUE(inOrder({timeline->Submitted, timeline->Posted, timeline->WaitStart, timeline->WaitEnd}));
    EXPECT_TRUE(inOrder({timeline->Submitted, timeline->Taken, timeline->LaidOut, timeline->Cut,
                         timeline->BandsPosted, timeline->BandsDone, timeline->Rendered, timeline->WaitEnd}));
    int nextRow = 0;
    for (const TBandStamps& band : timeline->Bands) {
        EXPECT_EQ(band.Rows.top(), nextRow);
        EXPECT_EQ(band.Rows.width(), Screen.width());
        nextRow = band.Rows.bottom() + 1;
        EXPECT_GE(band.Thread, 0);
        EXPECT_LT(band.Thread, result.Bands);
        EXPECT_TRUE(inOrder({timeline->Cut, band.Start, band.End, timeline->BandsDone}));
        // The backdrop covers every band, and the balls more of some.
        EXPECT_GT(band.Ops, 0);
        EXPECT_GE(band.Pixels, int64_t(band.Rows.width()) * band.Rows.height());
    }
    EXPECT_EQ(nextRow, Screen.height());
    EXPECT_GE(timeline->SlowestBand(), 0);
    EXPECT_TRUE(timeline->Text().contains(QStringLiteral("<- slowest")));

    renderer.SetTimeline(false);
    renderer.Submit(scene.Frame(2));
    renderer.Wait();
    EXPECT_EQ(renderer.Timeline(), nullptr);
}

// A frame in one band wakes no band thread, and one with nothing damaged is
// never cut: its timeline names only the moments it passed, so no line
// reads a stamp that was never set (a time before the frame was submitted).
TEST(FrameRenderer, ATimelineInOneBandOrOfNothingNamesOnlyWhatHappened)
{
    TMovingScene scene;
    TFrameRenderer renderer;
    renderer.SetBanding(TBanding::Never);
    renderer.SetTimeline(true);
    const QRegularExpression negative(QStringLiteral(" -\\d"));
    const struct {
        const char* name;
        bool full;
        size_t bands;
        const char* says;
    } frames[] = {
        {"drawn whole in one band", true, 1, "drawn in one band on this thread"},
        {"the same frame again", false, 0, "nothing damaged"},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.name);
        TDrawList frame = scene.Frame(1);
        frame.FullRedraw = f.full;
        renderer.Submit(frame);
        renderer.Wait();
        const TFrameTimeline* timeline = renderer.Timeline();
        ASSERT_NE(timeline, nullptr);
        EXPECT_EQ(timeline->Bands.size(), f.bands);
        const QString text = timeline->Text();
        EXPECT_TRUE(text.contains(QLatin1String(f.says))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("woken"))) << text.toStdString();
        EXPECT_FALSE(text.contains(negative)) << text.toStdString();
    }
}

}  // namespace
}  // namespace kv
