// Reading a full-screen DEX picture in each form against Qt decoding the
// same PNG or JPEG bytes alone: the DEX read should cost at most 1.3 times
// the plain decode (it adds the header, the alpha plane and the conversion
// to premultiplied pixels).

#include "graphics/image/dib_object.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtEndian>

#include <benchmark/benchmark.h>

namespace {

// Lesson artwork: soft gradients, shapes with antialiased edges, a
// half-transparent panel and transparent corners.
QImage Artwork()
{
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(0, 0, 1920, 1080), 80, 80);
    QLinearGradient sky(0, 0, 0, 1080);
    sky.setColorAt(0, QColor(90, 170, 240));
    sky.setColorAt(1, QColor(250, 240, 200));
    p.fillPath(frame, sky);
    for (int i = 0; i < 40; ++i) {
        QRadialGradient ball(QPointF(100 + i * 45, 300 + (i * 97) % 600), 60);
        ball.setColorAt(0, QColor::fromHsv((i * 37) % 360, 200, 255));
        ball.setColorAt(1, QColor::fromHsv((i * 37) % 360, 255, 120));
        p.setBrush(ball);
        p.setPen(QPen(Qt::black, 3));
        p.drawEllipse(QPointF(100 + i * 45, 300 + (i * 97) % 600), 60, 60);
    }
    p.fillRect(QRect(1200, 100, 600, 400), QColor(255, 255, 255, 128));
    return image;
}

struct TSample {
    QByteArray dex;
    QByteArray picture;  // the PNG or JPEG block inside it
};

TSample Sample(int quality)
{
    kv::TDibObject dib;
    dib.AssignBitmap(Artwork());
    TSample s;
    dib.SaveDexToBuffer(s.dex, quality);
    const uint32_t imageBytes = qFromLittleEndian<uint32_t>(s.dex.constData() + 14);
    s.picture = s.dex.mid(kv::TDibObject::DexHeaderSize, imageBytes);
    return s;
}

void ReadDex(benchmark::State& state, int quality, bool keepPlane)
{
    const TSample s = Sample(quality);
    for (auto _ : state) {
        kv::TDibObject dib(keepPlane);
        const char* at = s.dex.constData();
        qint64 left = s.dex.size();
        if (!dib.LoadFromBuffer(at, left))
            state.SkipWithError("the DEX picture did not read");
        benchmark::DoNotOptimize(dib.Image().constBits());
    }
    state.counters["bytes"] = double(s.dex.size());
}

void DecodePlain(benchmark::State& state, int quality)
{
    const TSample s = Sample(quality);
    for (auto _ : state) {
        const QImage image = QImage::fromData(s.picture);
        if (image.isNull())
            state.SkipWithError("the picture did not decode");
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK_CAPTURE(DecodePlain, png, 100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadDex, png, 100, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadDex, png_keeping_plane, 100, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodePlain, jpeg, 80)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadDex, jpeg_with_alpha, 80, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadDex, jpeg_keeping_plane, 80, true)->Unit(benchmark::kMillisecond);

}  // namespace
