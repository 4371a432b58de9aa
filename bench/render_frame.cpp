// Frames of 1280 x 800 drawn through the recording surface and the frame
// renderer, each beside the same frame drawn the plain way (every object
// painting straight into the surface on the UI thread):
// - the typical lesson frame (full-screen background, 10 sprites, 5 label
//   pictures, 2 button pictures) redrawn whole, with 3 sprites moving, and
//   unchanged;
// - the heavy frame of draw_frame (100 turned and scaled sprites, 4 line
//   distortions, a full-screen blend) in bands and on one render thread;
// - recording alone, on the UI thread.
// Each runs 100 frames to warm up, then 1,000 measured ones; the counters
// give the 50th and 95th percentile in milliseconds, and for the renderer
// the process's CPU time over wall time while a frame is drawn (above 1 the
// raster engine hands work to the pool again).

#include "graphics/draw/dib_context.h"
#include "graphics/draw/gradient_mask.h"
#include "graphics/image/dib_object.h"
#include "scene/render/frame_renderer.h"
#include "scene/render/recording_surface.h"
#include "support/bench_pictures.h"
#include "support/frame_timelines.h"
#include "support/frame_timing.h"

#include <QPainter>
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

// Brackets one object's drawing when the frame is recorded.
void AsObject(TRecordingSurface* surface, uint64_t key, const std::function<void()>& draw)
{
    if (surface)
        surface->BeginObject(key);
    draw();
    if (surface)
        surface->EndObject();
}

struct TTypicalScene {
    std::unique_ptr<TDibObject> background, sprite;
    std::vector<std::unique_ptr<TDibObject>> labels, buttons;

    TTypicalScene()
    {
        background = Picture(Backdrop(Width, Height));
        sprite = Picture(SoftBall(128));
        for (int i = 0; i < 5; ++i)
            labels.push_back(Picture(Caption(320, 60, QStringLiteral("Phép tính %1 + %2").arg(i).arg(i + 3),
                                             QColor(255, 255, 255, 200))));
        for (int i = 0; i < 2; ++i)
            buttons.push_back(Picture(
                Caption(180, 64, i ? QStringLiteral("Tiếp") : QStringLiteral("Làm lại"), QColor(250, 200, 60))));
    }

    // The first `moving` sprites walk with the frame number; the rest stay.
    void Draw(TDGDibContext& c, TRecordingSurface* objects, int frame, int moving) const
    {
        c.BeginScene();
        c.Clear();
        AsObject(objects, 1, [&] { c.DrawDib(background.get(), 0, 0, 100); });
        for (int i = 0; i < 10; ++i)
            AsObject(objects, 10 + i, [&] {
                const int walk = i < moving ? (frame * 4) % 300 : 0;
                c.DrawDib(sprite.get(), 60 + 110 * i + walk / 3, 120 + 40 * (i % 4) + walk, 100);
            });
        for (int i = 0; i < 5; ++i)
            AsObject(objects, 30 + i,
                     [&] { c.DrawDib(labels[i].get(), 40 + 240 * (i % 2), 500 + 60 * i / 2, 100); });
        for (int i = 0; i < 2; ++i)
            AsObject(objects, 40 + i, [&] { c.DrawDib(buttons[i].get(), 880 + 200 * i, 700, 100); });
        c.EndScene();
    }
};

struct THeavyScene {
    std::unique_ptr<TDibObject> ball, strip, cover;
    TLinePoint waves;
    TGradientMask fade;

    THeavyScene()
    {
        ball = Picture(SoftBall(128));
        strip = Picture(Strip());
        cover = Picture(Cover(Width, Height));
        waves = Waves();
    }

    void Draw(TDGDibContext& c, TRecordingSurface* objects) const
    {
        c.BeginScene();
        c.Clear();
        for (int i = 0; i < 100; ++i)
            AsObject(objects, 100 + i, [&] {
                const float scale = 0.6f + (i % 7) * 0.15f;
                c.DrawScaleRotate(ball.get(), float((i * 137) % 1150), float((i * 71) % 680), scale, scale,
                                  float(i * 13 % 360), QPointF(1, 1), QPointF(0.5, 0.5), uint16_t(40 + i % 60));
            });
        for (int k = 0; k < 4; ++k)
            AsObject(objects, 300 + k, [&] {
                c.Canvas()->resetTransform();
                c.DrawOnLineX(strip.get(), 100 + 30 * k, 100 + 130 * k, QPoint(1, 1), &waves, 50 * k, 90, &fade);
            });
        AsObject(objects, 400, [&] { c.DrawDib(cover.get(), 0, 0, 50); });
        c.EndScene();
    }
};

const TTypicalScene& Typical()
{
    static const TTypicalScene scene;
    return scene;
}

const THeavyScene& Heavy()
{
    static const THeavyScene scene;
    return scene;
}

using TDrawScene = std::function<void(TDGDibContext&, TRecordingSurface*, int)>;

// The plain way: every object paints straight into the surface on this thread.
void Plain(benchmark::State& state, const TDrawScene& draw)
{
    TDGDibContext surface(Width, Height);
    Measure(state, [&](int n) {
        const auto start = std::chrono::steady_clock::now();
        draw(surface, nullptr, n);
        return Seconds(start);
    });
}

// Recorded on this thread (not timed), drawn by the renderer: the time from
// handing the frame over to its being done.
void Rendered(benchmark::State& state, const TDrawScene& draw, TBanding banding, bool fullRedraw)
{
    TRecordingSurface surface(Width, Height);
    auto context = TDGDibContext::CreateFrom(&surface);
    TFrameRenderer renderer;
    renderer.SetBanding(banding);
    TTimelines timelines(renderer);
    double cpu = 0, wall = 0, bands = 0, estimate = 0;
    Measure(state, [&](int n) {
        draw(*context, &surface, n);
        TDrawList frame = surface.TakeFrame();
        frame.FullRedraw = fullRedraw;
        const std::clock_t cpuStart = std::clock();
        const auto start = std::chrono::steady_clock::now();
        renderer.Submit(std::move(frame));
        const TFrameResult result = renderer.Wait();
        const double seconds = Seconds(start);
        timelines.Keep(seconds);
        cpu += double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        wall += seconds;
        bands += result.Bands;
        estimate += result.Estimate;
        return seconds;
    });
    state.counters["cpu_per_wall"] = cpu / wall;
    state.counters["bands"] = bands / (WarmUp + Measured);
    state.counters["estimate_ms"] = estimate / (WarmUp + Measured);
}

// Recording alone: the draw pass onto the recording surface.
void Recorded(benchmark::State& state, const TDrawScene& draw)
{
    TRecordingSurface surface(Width, Height);
    auto context = TDGDibContext::CreateFrom(&surface);
    Measure(state, [&](int n) {
        const auto start = std::chrono::steady_clock::now();
        draw(*context, &surface, n);
        const TDrawList frame = surface.TakeFrame();
        const double seconds = Seconds(start);
        benchmark::DoNotOptimize(frame.Ops.data());
        return seconds;
    });
}

const TDrawScene TypicalWhole = [](TDGDibContext& c, TRecordingSurface* s, int n) { Typical().Draw(c, s, n, 10); };
const TDrawScene TypicalThreeMoving = [](TDGDibContext& c, TRecordingSurface* s, int n) {
    Typical().Draw(c, s, n, 3);
};
const TDrawScene TypicalStill = [](TDGDibContext& c, TRecordingSurface* s, int) { Typical().Draw(c, s, 0, 0); };
const TDrawScene HeavyFrame = [](TDGDibContext& c, TRecordingSurface* s, int) { Heavy().Draw(c, s); };

void BM_TypicalPlain(benchmark::State& state)
{
    Plain(state, TypicalThreeMoving);
}
void BM_TypicalWhole(benchmark::State& state)
{
    Rendered(state, TypicalWhole, TBanding::Auto, true);
}
void BM_TypicalThreeMoving(benchmark::State& state)
{
    Rendered(state, TypicalThreeMoving, TBanding::Auto, false);
}
void BM_TypicalUnchanged(benchmark::State& state)
{
    Rendered(state, TypicalStill, TBanding::Auto, false);
}
void BM_HeavyPlain(benchmark::State& state)
{
    Plain(state, HeavyFrame);
}
void BM_HeavyInBands(benchmark::State& state)
{
    Rendered(state, HeavyFrame, TBanding::Auto, true);
}
void BM_HeavyOneThread(benchmark::State& state)
{
    Rendered(state, HeavyFrame, TBanding::Never, true);
}
void BM_RecordTypical(benchmark::State& state)
{
    Recorded(state, TypicalThreeMoving);
}
void BM_RecordHeavy(benchmark::State& state)
{
    Recorded(state, HeavyFrame);
}

KV_FRAME_BENCHMARK(BM_TypicalPlain);
KV_FRAME_BENCHMARK(BM_TypicalWhole);
KV_FRAME_BENCHMARK(BM_TypicalThreeMoving);
KV_FRAME_BENCHMARK(BM_TypicalUnchanged);
KV_FRAME_BENCHMARK(BM_HeavyPlain);
KV_FRAME_BENCHMARK(BM_HeavyInBands);
KV_FRAME_BENCHMARK(BM_HeavyOneThread);
KV_FRAME_BENCHMARK(BM_RecordTypical);
KV_FRAME_BENCHMARK(BM_RecordHeavy);

}  // namespace
