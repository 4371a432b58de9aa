#pragma once

#include "graphics/draw/dib_context.h"
#include "graphics/image/dex_frame_list.h"
#include "graphics/image/dib_object.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <functional>
#include <memory>

namespace kv::test {

// A picture whose pixel (x, y) is opaque with red x and green y, so that a
// nearest draw can be checked pixel for pixel: the colour names its source.
inline QRgb Coded(int x, int y)
{
    return qRgb(x, y, 200);
}

inline std::unique_ptr<TDibObject> MakePicture(int w, int h, const std::function<QRgb(int, int)>& colour = Coded)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, colour(x, y));
    auto dib = std::make_unique<TDibObject>();
    dib->AssignBitmap(image);
    return dib;
}

// A context with an open scene, cleared to transparent.
struct TSurface {
    TDGDibContext context;
    TSurface(int w, int h) : context(w, h) { context.BeginScene(); }
    QPainter& Canvas() { return *context.Canvas(); }
    // Ends the scene (so every draw has landed) and gives the pixels.
    const QImage& Done()
    {
        context.EndScene();
        return *context.Bitmap();
    }
};

// The smallest rectangle holding every pixel with alpha above `threshold`.
inline QRect PaintedBounds(const QImage& image, int threshold = 0)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > threshold)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

inline bool Near(QRgb a, QRgb b, int tolerance = 1)
{
    const auto close = [tolerance](int p, int q) { return std::abs(p - q) <= tolerance; };
    return close(qRed(a), qRed(b)) && close(qGreen(a), qGreen(b)) && close(qBlue(a), qBlue(b)) &&
        close(qAlpha(a), qAlpha(b));
}

}  // namespace kv::test
