// One frame of a mixed scene drawn into a 1280 x 800 context: 100 smooth
// rotated and scaled 128 x 128 sprites with opacity, 4 line distortions of
// 1024 x 256 pictures and a full-screen blend at half opacity; once through
// the drawing context and once as the same calls made on QPainter directly.
// The context should cost at most 1.1 times the direct calls, and the frame
// well under a third of the player's 30 ms tick.

#include "graphics/draw/dib_context.h"
#include "graphics/draw/gradient_mask.h"
#include "graphics/image/dib_object.h"

#include <QPainter>
#include <QRadialGradient>
#include <QSemaphore>
#include <QThreadPool>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace kv;

constexpr int SurfaceWidth = 1280, SurfaceHeight = 800;

struct TSprite {
    float x, y, scale, angle;
    uint16_t opacity;
};

struct TScene {
    TDibObject sprite, strip, backdrop;
    std::vector<TSprite> sprites;
    TLinePoint lines{};
    TGradientMask mask;

    TScene()
    {
        QImage ball(128, 128, QImage::Format_ARGB32_Premultiplied);
        ball.fill(0);
        {
            QPainter p(&ball);
            QRadialGradient g(64, 64, 64);
            g.setColorAt(0, QColor(255, 220, 40));
            g.setColorAt(1, QColor(200, 40, 20, 0));
            p.setBrush(g);
            p.setPen(Qt::NoPen);
            p.drawEllipse(0, 0, 128, 128);
        }
        sprite.AssignBitmap(ball);
        QImage band(1024, 256, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 1024; ++x)
                band.setPixel(x, y, qRgba(x / 4, y, 128, 255));
        strip.AssignBitmap(band);
        QImage full(SurfaceWidth, SurfaceHeight, QImage::Format_ARGB32_Premultiplied);
        full.fill(QColor(30, 60, 90));
        backdrop.AssignBitmap(full);
        for (int i = 0; i < 100; ++i)
            sprites.push_back({float((i * 137) % 1150), float((i * 71) % 680), 0.6f + (i % 7) * 0.15f,
                               float(i * 13 % 360), uint16_t(40 + i % 60)});
        for (int i = 0; i < 2049; ++i)
            lines[i] = int16_t(std::lround(12 * std::sin(i * 0.02)));
    }
};

TScene& Scene()
{
    static TScene scene;
    return scene;
}

// Which part of the load a run draws: the whole frame or one kind of draw.
enum TLoad { ldFrame, ldSprites, ldDistortions, ldBlend };

bool Draws(int load, TLoad part)
{
    return load == ldFrame || load == part;
}

void DrawWithContext(TDGDibContext& context, const TScene& s, int load)
{
    context.BeginScene();
    context.Clear();
    if (Draws(load, ldSprites))
        for (const TSprite& p : s.sprites)
            context.DrawScaleRotate(&s.sprite, p.x, p.y, p.scale, p.scale, p.angle, QPointF(1, 1),
                                    QPointF(0.5, 0.5), p.opacity);
    if (Draws(load, ldDistortions))
        for (int k = 0; k < 4; ++k) {
            context.Canvas()->resetTransform();
            context.DrawOnLineX(&s.strip, 100 + 30 * k, 100 + 130 * k, QPoint(1, 1), &s.lines, 50 * k, 90,
                                &s.mask);
        }
    if (Draws(load, ldBlend))
        context.DrawDib(&s.backdrop, 0, 0, 50);
    context.EndScene();
}

// The same draws, written out against QPainter.
void DrawDirect(QImage& surface, QPainter& p, const TScene& s, int load)
{
    p.begin(&surface);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(surface.rect(), Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QImage& sprite = s.sprite.Image();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const TSprite& sp : s.sprites) {
        if (!Draws(load, ldSprites))
            break;
        QTransform m;
        m.rotate(sp.angle);
        p.setTransform(QTransform(m.m11(), m.m12(), m.m21(), m.m22(), sp.x + 64, sp.y + 64));
        p.setOpacity(sp.opacity / 100.0);
        const double size = 128 * sp.scale;
        p.drawImage(QRectF(-size / 2, -size / 2, size, size), sprite, QRectF(0, 0, 128, 128));
    }
    const QImage& strip = s.strip.Image();
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (int k = 0; k < 4 && Draws(load, ldDistortions); ++k) {
        p.setTransform(QTransform::fromTranslate(100 + 30 * k, 100 + 130 * k));
        for (int i = 0; i < 1024; ++i) {
            p.setOpacity(0.9 * s.mask.GetValue(i / 1024.0f));
            const int d = s.lines[(50 * k + i) % 2048];
            p.drawImage(QRectF(i, d, 1, 256), strip, QRectF(i, 0, 1, 255));
        }
    }
    if (Draws(load, ldBlend)) {
        p.setTransform(QTransform());
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.setOpacity(0.5);
        p.drawImage(QRectF(0, 0, SurfaceWidth, SurfaceHeight), s.backdrop.Image(),
                    QRectF(0, 0, SurfaceWidth, SurfaceHeight));
    }
    p.end();
}

void BM_FrameThroughContext(benchmark::State& state)
{
    const TScene& s = Scene();
    TDGDibContext context(SurfaceWidth, SurfaceHeight);
    for (auto _ : state) {
        DrawWithContext(context, s, int(state.range(0)));
        benchmark::DoNotOptimize(context.Bitmap()->constBits());
    }
}

void BM_FrameDirect(benchmark::State& state)
{
    const TScene& s = Scene();
    QImage surface(SurfaceWidth, SurfaceHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter painter;
    for (auto _ : state) {
        DrawDirect(surface, painter, s, int(state.range(0)));
        benchmark::DoNotOptimize(surface.constBits());
    }
}

// The same frame drawn from a thread of Qt's global pool, where the raster
// engine fills every span itself instead of handing spans of large draws to
// that pool and waiting: the difference is what the hand-over costs. Not how
// the player draws (it draws on the UI thread); a measure for comparison only.
void BM_FrameThroughContextInPool(benchmark::State& state)
{
    const TScene& s = Scene();
    TDGDibContext context(SurfaceWidth, SurfaceHeight);
    for (auto _ : state) {
        QSemaphore done;
        QThreadPool::globalInstance()->start([&] {
            DrawWithContext(context, s, int(state.range(0)));
            done.release();
        });
        done.acquire();
        benchmark::DoNotOptimize(context.Bitmap()->constBits());
    }
}

// Argument: 0 the whole frame, 1 the sprites, 2 the distortions, 3 the blend.
BENCHMARK(BM_FrameThroughContext)->DenseRange(ldFrame, ldBlend)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameDirect)->DenseRange(ldFrame, ldBlend)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameThroughContextInPool)
    ->DenseRange(ldFrame, ldBlend)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
