#pragma once

// The pictures of the frame benchmarks: a soft ball for sprites, captions
// and buttons drawn once into pictures of their own (as labels and buttons
// keep theirs until their look changes), a full-screen backdrop, the strip
// and the waves of the line distortions.

#include "graphics/draw/dib_context.h"
#include "graphics/image/dib_object.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <memory>

namespace kv::bench {

inline std::unique_ptr<TDibObject> Picture(const QImage& image)
{
    auto dib = std::make_unique<TDibObject>();
    dib->AssignBitmap(image);
    return dib;
}

inline QImage Blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    return image;
}

inline QImage SoftBall(int size)
{
    QImage image = Blank(size, size);
    QPainter p(&image);
    QRadialGradient g(size / 2.0, size / 2.0, size / 2.0);
    g.setColorAt(0, QColor(255, 220, 40));
    g.setColorAt(1, QColor(200, 40, 20, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(0, 0, size, size);
    return image;
}

inline QImage Caption(int w, int h, const QString& text, QColor back)
{
    QImage image = Blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkBlue, 2));
    p.setBrush(back);
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 12, 12);
    p.setFont(QFont(QStringLiteral("Arial"), 20));
    p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, text);
    return image;
}

inline QImage Backdrop(int w, int h)
{
    QImage back(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(back.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = qRgb(40 + x / 10, 80 + y / 8, 160);
    }
    return back;
}

inline QImage Strip()
{
    QImage band(1024, 256, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < band.height(); ++y)
        for (int x = 0; x < band.width(); ++x)
            band.setPixel(x, y, qRgba(x / 4, y, 128, 255));
    return band;
}

inline QImage Cover(int w, int h)
{
    QImage full(w, h, QImage::Format_ARGB32_Premultiplied);
    full.fill(QColor(30, 60, 90));
    return full;
}

inline TLinePoint Waves()
{
    TLinePoint waves{};
    for (size_t i = 0; i < waves.size(); ++i)
        waves[i] = int16_t(std::lround(12 * std::sin(i * 0.02)));
    return waves;
}

}  // namespace kv::bench
