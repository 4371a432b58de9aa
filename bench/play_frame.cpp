// Frames of a played scene at 1280 x 800, headless: the player's own frame
// (both scenes' action and draw passes on the UI thread, the draw pass
// recorded, the frame replayed by the renderer) timed from the tick to the
// finished picture, each beside the same scene drawn the plain way (its
// passes straight into one bitmap on the UI thread). Objects are picture
// objects of the scene's base kind and two small kinds of this file that
// draw as the turning and distorting kinds do; moving sprites are moved
// between frames, as their scripts would.
// - typical lesson frame (full-screen background, 10 sprites, 5 label
//   pictures, 2 button pictures): redrawn whole (goal p95 3 ms), 3 of the
//   10 sprites moving (goal p95 1.5 ms), unchanged (goal 0.2 ms);
// - the heavy frame (100 turned and scaled sprites, 4 line distortions, a
//   full-screen blend): in bands (goal p95 8 ms), on one render thread
//   (goal p95 28 ms);
// - the UI thread's part alone, the passes with their recording (goal 0.1 ms
//   typical, 0.5 ms heavy);
// cpu_per_wall: the process's CPU time over wall time from the tick to the
// finished picture; on one render thread it stays at most 1.1 (above, the
// raster engine hands work to the pool again).

#include "graphics/draw/dib_context.h"
#include "graphics/draw/gradient_mask.h"
#include "graphics/image/dib_object.h"
#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/macro_list.h"
#include "scene/player/dg_player.h"
#include "scene/render/frame_renderer.h"
#include "scene/scene/dg_scene.h"
#include "scene/scene/object_registry.h"
#include "support/bench_pictures.h"
#include "support/bench_player.h"
#include "support/frame_timelines.h"
#include "support/frame_timing.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace kv;
using namespace kv::bench;

constexpr int Width = 1280, Height = 800;
constexpr uint8_t BenchKind = 200;

// A sprite turned and scaled about its centre, as the rotating kinds draw.
class TTurnedObject : public TDGObjBase {
public:
    TTurnedObject(float scale, float angle) : FScale(scale), FAngle(angle) {}
    void Draw(TDGDibContext& context) override
    {
        context.DrawScaleRotate(DibObject(), XPos(), YPos(), FScale, FScale, FAngle, QPointF(1, 1),
                                QPointF(0.5, 0.5), uint16_t(Transparent()));
    }

private:
    float FScale, FAngle;
};

// A picture bent along waves, as the distortion kinds draw.
class TWaveObject : public TDGObjBase {
public:
    explicit TWaveObject(int delta) : FDelta(delta) {}
    void Draw(TDGDibContext& context) override
    {
        context.Canvas()->resetTransform();
        context.DrawOnLineX(DibObject(), XPos(), YPos(), QPoint(1, 1), &FWaves, FDelta, 90, &FFade);
    }

private:
    int FDelta;
    TLinePoint FWaves = Waves();
    TGradientMask FFade;
};

// A started player on a clock the benchmark moves, its main scene empty at
// 1280 x 800 until objects are added.
struct TPlayed : TBenchPlayer {
    TPlayed()
    {
        TDGScene blank(mixer, engine, registry, TCanvasQuality::HighQuality);
        blank.SetDibAttr(Width, Height);
        blank.SetViewTo(Width, Height);
        const QString file = dir.filePath(QStringLiteral("bench.gmf"));
        blank.SaveToFile(file);
        player.LoadFromFile(file);
    }

    TDGObjBase* Add(std::unique_ptr<TDGObjBase> obj, const QImage& image, float x, float y, int opacity = 100)
    {
        pictures.push_back(Picture(image));
        obj->Create();
        obj->SetStyle(BenchKind);
        obj->SetID(-1);
        obj->SetPosition(x, y);
        obj->SetSize(image.width(), image.height());
        obj->SetExternalDib(pictures.back().get());
        obj->ChangeTransparent(opacity);
        obj->ChangeVisible(true);
        obj->ChangeActive(true);
        TDGObjBase* raw = obj.get();
        player.MainScene().AddObject(std::move(obj));
        return raw;
    }

    std::vector<std::unique_ptr<TDibObject>> pictures;
};

using TMoving = std::vector<TDGObjBase*>;

// The objects of a scene, what changes from frame to frame, and whether the
// player must draw it whole.
struct TPlayedScene {
    // Answers the objects that step moves.
    std::function<TMoving(TPlayed&)> build;
    std::function<void(const TMoving&, int frame)> step;
    bool whole = false;
};

TPlayedScene Typical(int moving, bool whole)
{
    TPlayedScene s;
    s.build = [](TPlayed& p) {
        TMoving sprites;
        p.Add(std::make_unique<TDGObjBase>(), Backdrop(Width, Height), 0, 0);
        const QImage ball = SoftBall(128);
        for (int i = 0; i < 10; ++i)
            sprites.push_back(p.Add(std::make_unique<TDGObjBase>(), ball, 60 + 110 * i, 120 + 40 * (i % 4)));
        for (int i = 0; i < 5; ++i)
            p.Add(std::make_unique<TDGObjBase>(),
                  Caption(320, 60, QStringLiteral("Phép tính %1 + %2").arg(i).arg(i + 3),
                          QColor(255, 255, 255, 200)),
                  40 + 240 * (i % 2), 500 + 60 * i / 2);
        for (int i = 0; i < 2; ++i)
            p.Add(std::make_unique<TDGObjBase>(),
                  Caption(180, 64, i ? QStringLiteral("Tiếp") : QStringLiteral("Làm lại"), QColor(250, 200, 60)),
                  880 + 200 * i, 700);
        return sprites;
    };
    s.step = [moving](const TMoving& sprites, int frame) {
        for (int i = 0; i < moving; ++i) {
            const int walk = (frame * 4) % 300;
            sprites[i]->SetPosition(60 + 110 * i + walk / 3, 120 + 40 * (i % 4) + walk);
        }
    };
    s.whole = whole;
    return s;
}

TPlayedScene Heavy()
{
    TPlayedScene s;
    s.build = [](TPlayed& p) {
        const QImage ball = SoftBall(128);
        for (int i = 0; i < 100; ++i)
            p.Add(std::make_unique<TTurnedObject>(0.6f + (i % 7) * 0.15f, float(i * 13 % 360)), ball,
                  float((i * 137) % 1150), float((i * 71) % 680), 40 + i % 60);
        const QImage strip = Strip();
        for (int k = 0; k < 4; ++k)
            p.Add(std::make_unique<TWaveObject>(50 * k), strip, 100 + 30 * k, 100 + 130 * k);
        p.Add(std::make_unique<TDGObjBase>(), Cover(Width, Height), 0, 0, 50);
        return TMoving();
    };
    s.step = [](const TMoving&, int) {};
    // Every object of the heavy frame counts as changed.
    s.whole = true;
    return s;
}

// The plain way: the scene's passes straight into one bitmap on this thread.
void Plain(benchmark::State& state, const TPlayedScene& scene)
{
    TPlayed p;
    const TMoving moving = scene.build(p);
    p.Start();
    TDGDibContext plain(Width, Height);
    TDGScene& main = p.player.MainScene();
    Measure(state, [&](int n) {
        scene.step(moving, n);
        const auto start = std::chrono::steady_clock::now();
        plain.BeginScene();
        plain.Clear();
        main.DoAction(&plain);
        main.DoDraw(&plain);
        plain.EndScene();
        return Seconds(start);
    });
}

// The player's frame: from the tick to the finished picture.
void Played(benchmark::State& state, const TPlayedScene& scene, TBanding banding)
{
    TPlayed p;
    const TMoving moving = scene.build(p);
    p.player.Renderer().SetBanding(banding);
    TTimelines timelines(p.player.Renderer());
    p.Start();
    double cpu = 0, wall = 0, bands = 0;
    Measure(state, [&](int n) {
        scene.step(moving, n);
        p.player.MainScene().NeedFullRedraw = scene.whole;
        const std::clock_t cpuStart = std::clock();
        const auto start = std::chrono::steady_clock::now();
        p.Tick();
        const TFrameResult result = p.player.Renderer().Wait();
        const double seconds = Seconds(start);
        timelines.Keep(seconds);
        cpu += double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        wall += seconds;
        bands += result.Bands;
        return seconds;
    });
    state.counters["cpu_per_wall"] = cpu / wall;
    state.counters["bands"] = bands / (WarmUp + Measured);
}

// The UI thread's part: the tick until the frame is handed over, with the
// renderer idle when it starts.
void Recorded(benchmark::State& state, const TPlayedScene& scene)
{
    TPlayed p;
    const TMoving moving = scene.build(p);
    p.Start();
    Measure(state, [&](int n) {
        scene.step(moving, n);
        p.player.MainScene().NeedFullRedraw = scene.whole;
        p.player.Renderer().Wait();
        const auto start = std::chrono::steady_clock::now();
        p.Tick();
        return Seconds(start);
    });
}

void BM_PlayedTypicalPlain(benchmark::State& state)
{
    Plain(state, Typical(3, false));
}
void BM_PlayedTypicalWhole(benchmark::State& state)
{
    Played(state, Typical(10, true), TBanding::Auto);
}
void BM_PlayedTypicalThreeMoving(benchmark::State& state)
{
    Played(state, Typical(3, false), TBanding::Auto);
}
void BM_PlayedTypicalUnchanged(benchmark::State& state)
{
    Played(state, Typical(0, false), TBanding::Auto);
}
void BM_PlayedHeavyPlain(benchmark::State& state)
{
    Plain(state, Heavy());
}
void BM_PlayedHeavyInBands(benchmark::State& state)
{
    Played(state, Heavy(), TBanding::Auto);
}
void BM_PlayedHeavyOneThread(benchmark::State& state)
{
    Played(state, Heavy(), TBanding::Never);
}
void BM_PlayedRecordTypical(benchmark::State& state)
{
    Recorded(state, Typical(3, false));
}
void BM_PlayedRecordHeavy(benchmark::State& state)
{
    Recorded(state, Heavy());
}

KV_FRAME_BENCHMARK(BM_PlayedTypicalPlain);
KV_FRAME_BENCHMARK(BM_PlayedTypicalWhole);
KV_FRAME_BENCHMARK(BM_PlayedTypicalThreeMoving);
KV_FRAME_BENCHMARK(BM_PlayedTypicalUnchanged);
KV_FRAME_BENCHMARK(BM_PlayedHeavyPlain);
KV_FRAME_BENCHMARK(BM_PlayedHeavyInBands);
KV_FRAME_BENCHMARK(BM_PlayedHeavyOneThread);
KV_FRAME_BENCHMARK(BM_PlayedRecordTypical);
KV_FRAME_BENCHMARK(BM_PlayedRecordHeavy);

}  // namespace
