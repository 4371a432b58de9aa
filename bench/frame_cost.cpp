// The calibration of the renderer's frame-cost estimate: for each kind of
// recorded operation the estimate tells apart, a frame of many small ones
// and a frame of a few large ones, replayed whole on a thread of Qt's pool
// as the render thread replays (its processor time, 200 replays each). The
// counters give each kind's cost an operation (ns_per_op, from the small
// ones, less their pixels) and a pixel of what it covers (ns_per_pixel, from
// the large ones, less their operations), beside what the estimate counts
// (estimate_ns_per_op, estimate_ns_per_pixel), and what clearing the screen
// costs a pixel (cleared_ns_per_pixel): the figures the estimate's table
// holds come from here.

#include "scene/render/frame_cost.h"
#include "graphics/draw/dib_context.h"
#include "graphics/image/dib_object.h"
#include "platform/thread_cpu_time.h"
#include "scene/render/frame_layout.h"
#include "scene/render/frame_replay.h"
#include "scene/render/opaque_cache.h"
#include "scene/render/pool_worker.h"
#include "scene/render/recording_surface.h"
#include "support/bench_pictures.h"

#include <benchmark/benchmark.h>

#include <QPainter>
#include <QRegion>
#include <QtMath>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

using namespace kv;
using namespace kv::bench;

const QSize Screen(1280, 800);
constexpr int Replays = 200;

using TDraw = std::function<void(TDGDibContext&, int size, int count)>;

// One kind: how it draws `count` operations of a side of `size` pixels, and
// the pixels each covers.
struct TKind {
    const char* Name;
    TDraw Draw;
    std::function<double(int size)> Pixels;
};

TDrawList Record(const TKind& kind, int size, int count)
{
    TRecordingSurface surface(Screen.width(), Screen.height());
    auto context = TDGDibContext::CreateFrom(&surface);
    context->BeginScene();
    // A first draw hands the painter's state on, as a long-open scene has it.
    context->FillRect(QRectF(0, 0, 1, 1), 0, 100);
    surface.TakeFrame();
    kind.Draw(*context, size, count);
    context->EndScene();
    return surface.TakeFrame();
}

// Milliseconds of one replay of the frame, and the estimate of it.
std::pair<double, double> Replay(const TDrawList& frame)
{
    QImage target(Screen, QImage::Format_ARGB32_Premultiplied);
    target.fill(0);
    TOpaqueCache opaque;
    const TFrameLayout layout = LayOutFrame(frame, opaque);
    const QRegion region(target.rect());
    std::chrono::nanoseconds cpu{};
    TPoolWorker worker;
    worker.Post([&] {
        ReplayFrame(target, frame, layout, region);
        const std::chrono::nanoseconds start = ThreadCpuTime();
        for (int k = 0; k < Replays; ++k)
            ReplayFrame(target, frame, layout, region);
        cpu = ThreadCpuTime() - start;
    });
    worker.Wait();
    // The clearing of the screen is no operation's.
    return {std::chrono::duration<double, std::milli>(cpu).count() / Replays,
            EstimateMilliseconds(frame, layout, region)};
}

void Calibrate(benchmark::State& state, const TKind& kind)
{
    constexpr int SmallSide = 4, SmallCount = 2000, LargeSide = 256, LargeCount = 12;
    const TDrawList none = Record(kind, SmallSide, 0);
    const TDrawList small = Record(kind, SmallSide, SmallCount);
    const TDrawList large = Record(kind, LargeSide, LargeCount);
    double perOp = 0, perPixel = 0, estimatePerOp = 0, estimatePerPixel = 0, cleared = 0;
    for (auto _ : state) {
        const auto [base, baseEstimate] = Replay(none);
        cleared = base * 1e6 / (double(Screen.width()) * Screen.height());
        const auto [smallMs, smallEstimate] = Replay(small);
        const auto [largeMs, largeEstimate] = Replay(large);
        // Two equations in the two unknowns, per operation and per pixel.
        const double smallPixels = kind.Pixels(SmallSide) * SmallCount;
        const double largePixels = kind.Pixels(LargeSide) * LargeCount;
        const auto solve = [&](double s, double l, double& op, double& pixel) {
            const double ns = 1e6;
            pixel = ((l * ns) * SmallCount - (s * ns) * LargeCount) /
                (largePixels * SmallCount - smallPixels * LargeCount);
            op = (s * ns - pixel * smallPixels) / SmallCount;
        };
        solve(smallMs - base, largeMs - base, perOp, perPixel);
        solve(smallEstimate - baseEstimate, largeEstimate - baseEstimate, estimatePerOp, estimatePerPixel);
        state.SetIterationTime((smallMs + largeMs) / 1e3);
    }
    state.counters["cleared_ns_per_pixel"] = cleared;
    state.counters["ns_per_op"] = perOp;
    state.counters["ns_per_pixel"] = perPixel;
    state.counters["estimate_ns_per_op"] = estimatePerOp;
    state.counters["estimate_ns_per_pixel"] = estimatePerPixel;
}

// The pictures a kind draws, one per side, made once.
const TDibObject& Picture(bool opaque, int side)
{
    static std::map<std::pair<bool, int>, std::unique_ptr<TDibObject>> made;
    std::unique_ptr<TDibObject>& dib = made[{opaque, side}];
    if (!dib)
        dib = kv::bench::Picture(opaque ? Backdrop(side, side) : SoftBall(side));
    return *dib;
}

// Operation k's place: spread over the screen, so that no copy hides another.
QPointF Place(int k, int side)
{
    return QPointF((k * 37) % (Screen.width() - side), (k * 53) % (Screen.height() - side));
}

// `count` distortions of a picture of that side, its columns or its rows
// each at a shift and an opacity of its own, under `turn` and kept inside
// the screen.
void DrawWaves(TDGDibContext& c, int side, int count, bool rows, const QTransform& turn)
{
    TPictureStrips strips;
    for (int i = 0; i < side; ++i) {
        const qreal shift = (i * 7) % 5 + 0.3;
        const float opacity = i % 2 ? 1 : 0.5f;
        strips.push_back(rows ? TPictureStrip{QRectF(0, i, side, 1), QRectF(shift, i, side, 1), opacity}
                              : TPictureStrip{QRectF(i, 0, 1, side), QRectF(i, shift, 1, side), opacity});
    }
    const QRectF reach = turn.mapRect(QRectF(0, 0, side, side));
    const QPointF room(Screen.width() - reach.width() - 1, Screen.height() - reach.height() - 1);
    QPainter& p = *c.Canvas();
    for (int k = 0; k < count; ++k) {
        const QPointF at = Place(k, side);
        p.setTransform(turn *
                       QTransform::fromTranslate(-reach.left() + 0.4 + at.x() * room.x() / Screen.width(),
                                                 -reach.top() + at.y() * room.y() / Screen.height()));
        c.DrawPictureStrips(&Picture(false, side), strips);
    }
    p.resetTransform();
}

double Square(int side)
{
    return double(side) * side;
}

const bool Registered = [] {
    const TKind kinds[] = {
        {"copied",
         [](TDGDibContext& c, int side, int count) {
             for (int k = 0; k < count; ++k)
                 c.DrawDib(&Picture(true, side), float(Place(k, side).x()), float(Place(k, side).y()), 100);
         },
         Square},
        {"blended",
         [](TDGDibContext& c, int side, int count) {
             for (int k = 0; k < count; ++k)
                 c.DrawDib(&Picture(false, side), float(Place(k, side).x()), float(Place(k, side).y()), 100);
         },
         Square},
        {"scaled",
         [](TDGDibContext& c, int side, int count) {
             for (int k = 0; k < count; ++k)
                 c.DrawScaleRotate(&Picture(false, side), float(Place(k, side).x()), float(Place(k, side).y()),
                                   1.5, 1.5, 0, 100);
         },
         [](int side) { return 2.25 * Square(side); }},
        {"turned",
         [](TDGDibContext& c, int side, int count) {
             for (int k = 0; k < count; ++k)
                 c.DrawRotate(&Picture(false, side), float(Place(k, side).x()), float(Place(k, side).y()), 30,
                              100);
         },
         Square},
        // The turned strips of a distortion, one pixel wide: they cost by
        // the rows they cross (their "pixels" here).
        {"turned strips",
         [](TDGDibContext& c, int side, int count) {
             QPainter& p = *c.Canvas();
             for (int k = 0; k < count; ++k) {
                 p.setTransform(QTransform().rotate(8) *
                                QTransform::fromTranslate(Place(k, side).x(), Place(k, side).y()));
                 c.NormalDrawDib(&Picture(false, side), QPointF(0, 0), QPointF(k % side, 0), QSizeF(1, side), 1);
             }
             p.resetTransform();
         },
         [](int side) {
             return std::ceil(side * std::cos(qDegreesToRadians(8.0)) + std::sin(qDegreesToRadians(8.0)));
         }},
        {"sheared",
         [](TDGDibContext& c, int side, int count) {
             for (int k = 0; k < count; ++k)
                 c.DrawSkew(&Picture(false, side), Place(k, side) + QPointF(0.3, 0.6), QPointF(0, side / 2.0),
                            QSizeF(k % 2 ? 0 : 20, k % 2 ? 20 : 0), 100);
         },
         Square},
        // A distortion's columns as one operation, each at a shift and an
        // opacity of its own.
        {"distorted",
         [](TDGDibContext& c, int side, int count) { DrawWaves(c, side, count, false, QTransform()); }, Square},
        // A distortion's rows turned: blended by their own loop, they cost by
        // the pixels along their edges (their "pixels" here), each row one
        // pixel high and all edge.
        {"turned rows",
         [](TDGDibContext& c, int side, int count) {
             DrawWaves(c, side, count, true,
                       QTransform::fromTranslate(-side / 2.0, -side / 2.0) * QTransform().rotate(8) *
                           QTransform::fromTranslate(side / 2.0, side / 2.0));
         },
         [](int side) { return side * 2.0 * (side + 1); }},
        {"filled",
         [](TDGDibContext& c, int side, int count) {
             for (int k = 0; k < count; ++k)
                 c.FillRect(QRectF(Place(k, side), QSizeF(side, side)), 0x3366CC, 60);
         },
         Square},
    };
    for (const TKind& kind : kinds)
        benchmark::RegisterBenchmark((std::string("BM_FrameCost/") + kind.Name).c_str(),
                                     [kind](benchmark::State& state) { Calibrate(state, kind); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
