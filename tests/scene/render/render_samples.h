#pragma once

// Pictures, recording and comparison for the renderer's tests.

#include "graphics/draw/dib_context.h"
#include "graphics/image/dib_object.h"
#include "picture_difference.h"
#include "scene/render/draw_list.h"
#include "scene/render/frame_layout.h"
#include "scene/render/frame_replay.h"
#include "scene/render/opaque_cache.h"
#include "scene/render/pool_worker.h"
#include "scene/render/recording_surface.h"

#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

namespace kv::test {

// A soft ball: see-through at its rim, so blending and filtering show.
inline std::unique_ptr<TDibObject> Ball(int size, QColor inner, QColor outer)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    {
        QPainter p(&image);
        QRadialGradient g(size / 2.0, size / 2.0, size / 2.0);
        g.setColorAt(0, inner);
        g.setColorAt(1, outer);
        p.setBrush(g);
        p.setPen(Qt::NoPen);
        p.drawEllipse(0, 0, size, size);
    }
    auto dib = std::make_unique<TDibObject>();
    dib->AssignBitmap(image);
    return dib;
}

// An opaque picture whose pixels all differ.
inline std::unique_ptr<TDibObject> Backdrop(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 3) & 0xFF, (y * 5) & 0xFF, ((x ^ y) * 7) & 0xFF));
    auto dib = std::make_unique<TDibObject>();
    dib->AssignBitmap(image);
    return dib;
}

// The pictures that the tests of one frame's replay share: a backdrop of
// 160 x 120 and a soft ball.
inline const TDibObject& FrameBack()
{
    static const auto dib = Backdrop(160, 120);
    return *dib;
}

inline const TDibObject& FrameBall()
{
    static const auto dib = Ball(48, QColor(250, 200, 40), QColor(40, 90, 200, 0));
    return *dib;
}

// The pictures of the strip tests: hard edges between pixels that all
// differ, a soft ball, and four frames of a sprite sheet side by side with
// clear gaps between.
inline const TDibObject& StripSharp()
{
    static const auto dib = Backdrop(70, 50);
    return *dib;
}

inline const TDibObject& StripSoft()
{
    static const auto dib = Ball(56, QColor(250, 200, 40), QColor(40, 90, 200, 0));
    return *dib;
}

inline const TDibObject& FrameSheet()
{
    static const auto dib = [] {
        QImage image(4 * 24, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(0);
        QPainter p(&image);
        for (int k = 0; k < 4; ++k)
            p.fillRect(QRect(k * 24 + 2, 2 + k, 20, 26 - 2 * k), QColor(60 * k, 200 - 40 * k, 120, 255 - 50 * k));
        p.end();
        auto picture = std::make_unique<TDibObject>();
        picture->AssignBitmap(image);
        return picture;
    }();
    return *dib;
}

// Runs the painting on a thread of Qt's pool, as the renderer paints, and
// waits for it. From any other thread the raster engine hands parts of a
// large fill to the pool and waits for them, through locks of its own that
// the thread sanitizer cannot see, and the sanitizer's build would take
// every such fill for a race of ours.
inline void OnPoolThread(const std::function<void()>& paint)
{
    TPoolWorker worker;
    worker.Post(paint);
    worker.Wait();
}

using TDraw = std::function<void(TDGDibContext&)>;

// What the drawing makes straight on a picture of that size.
inline QImage DrawDirect(QSize size, const TDraw& draw)
{
    QImage picture;
    OnPoolThread([&] {
        TDGDibContext context(size.width(), size.height());
        context.BeginScene();
        draw(context);
        context.EndScene();
        picture = *context.Bitmap();
    });
    return picture;
}

// The frame the drawing records on a surface of that size.
inline TDrawList Record(QSize size, const TDraw& draw)
{
    TRecordingSurface surface(size.width(), size.height());
    auto context = TDGDibContext::CreateFrom(&surface);
    context->BeginScene();
    draw(*context);
    context->EndScene();
    return surface.TakeFrame();
}

// The frame drawn whole on one thread: the plain way, the reference.
inline QImage ReplayWhole(const TDrawList& frame)
{
    QImage image(frame.Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    OnPoolThread([&] {
        TOpaqueCache opaque;
        ReplayFrame(image, frame, LayOutFrame(frame, opaque), QRegion(image.rect()));
    });
    return image;
}

// The frame drawn whole under a region that reaches well past the picture
// on every side, as a window's damage may: nothing may be written outside
// it.
inline QImage ReplayPastTheEdges(const TDrawList& frame)
{
    QImage image(frame.Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    OnPoolThread([&] {
        TOpaqueCache opaque;
        ReplayFrame(image, frame, LayOutFrame(frame, opaque), QRegion(image.rect().adjusted(-60, -60, 60, 60)));
    });
    return image;
}

// The frame drawn in bands of uneven height, as the renderer cuts a heavy
// frame, the last one the rest.
inline QImage ReplayInBands(const TDrawList& frame)
{
    QImage banded(frame.Size, QImage::Format_ARGB32_Premultiplied);
    banded.fill(0);
    OnPoolThread([&] {
        TOpaqueCache opaque;
        const TFrameLayout layout = LayOutFrame(frame, opaque);
        int top = 0;
        for (const int height : {37, 5, 61, 1}) {
            ReplayFrame(banded, frame, layout, QRegion(0, top, frame.Size.width(), height));
            top += height;
        }
        ReplayFrame(banded, frame, layout, QRegion(0, top, frame.Size.width(), frame.Size.height() - top));
    });
    return banded;
}

}  // namespace kv::test
