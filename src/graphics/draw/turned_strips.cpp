// Turned strips blended by a loop of their own: the raster engine spends a
// turned one-pixel strip's time handing out and blending spans of single
// pixels, and the same coverage, sampling and blend worked here keep its
// pixels.

#include "graphics/draw/turned_strips.h"

#include "graphics/draw/pixel_blend.h"
#include "graphics/draw/turned_coverage.h"

#include <QPainter>
#include <QThread>
#include <QThreadPool>
#include <QtMath>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

namespace kv {

bool BlendsTurnedStrips(const TPictureStrips& strips, const QTransform& m, bool antialiased)
{
    if (!antialiased || m.type() != QTransform::TxRotate || m.m11() == 0 || m.m12() == 0)
        return false;
    // The engine draws a picture as a thick line only under a turn that
    // scales both ways alike, whichever way round the turn and the scale.
    const qreal xScale1 = m.m11() * m.m11() + m.m21() * m.m21(), yScale1 = m.m12() * m.m12() + m.m22() * m.m22();
    const qreal xScale2 = m.m11() * m.m11() + m.m12() * m.m12(), yScale2 = m.m21() * m.m21() + m.m22() * m.m22();
    const bool columnsFirst = qAbs(xScale1 - yScale1) <= qAbs(xScale2 - yScale2);
    if (!qFuzzyCompare(columnsFirst ? xScale1 : xScale2, columnsFirst ? yScale1 : yScale2))
        return false;
    return std::all_of(strips.begin(), strips.end(), [&](const TPictureStrip& strip) {
        const QRectF& t = strip.Target;
        const QRectF& s = strip.Source;
        return t.width() >= t.height() && t.height() > 0 && s.width() > 0 && s.height() > 0 && s.x() >= 0 &&
            s.y() >= 0 && s.right() <= 0x7fff && s.bottom() <= 0x7fff;
    });
}

namespace {

// The spans the engine hands its blend at once, and the parts it cuts those
// into on a thread outside its pool, each blended on a pool thread of its
// own: a run of adjacent pixels steps through the picture from where its
// part begins.
constexpr size_t Batch = 256;

// Whether each of `count` spans, after `before` others of the same strip,
// begins a part, of `total` spans in all (needed only where they are cut).
std::vector<bool> PartStarts(size_t before, size_t count, size_t total, bool cuts)
{
    std::vector<bool> starts(count, false);
    for (size_t b = before / Batch * Batch; b < before + count; b += Batch) {
        const int n = int(std::min(Batch, total - b));
        const int parts = cuts ? std::max((n + 32) / 64, 1) : 1;
        for (int i = 0, c = 0; i < parts; ++i) {
            if (b + size_t(c) >= before && b + size_t(c) < before + count)
                starts[b + size_t(c) - before] = true;
            c += (n - c) / (parts - i);
        }
    }
    return starts;
}

// The device pixel to picture mapping the engine samples a strip by, a
// 65536th of a pixel towards the picture's origin so that its fixed point
// rounds off as it means to, and the strip's source pixels it keeps to.
struct TSampling {
    QTransform Inverse;
    int StepX = 0, StepY = 0;
    int Left = 0, Top = 0, Right = 0, Bottom = 0;

    TSampling(const QImage& picture, const TPictureStrip& strip, const QTransform& m)
    {
        const QRectF& s = strip.Source;
        const QRectF& t = strip.Target;
        QTransform copy = m;
        copy.translate(t.x(), t.y());
        if (t.width() != s.width() || t.height() != s.height())
            copy.scale(t.width() / s.width(), t.height() / s.height());
        copy.translate(-s.x(), -s.y());
        QTransform delta;
        delta.translate(1.0 / 65536, 1.0 / 65536);
        Inverse = (delta * copy).inverted();
        StepX = int(Inverse.m11() * 65536);
        StepY = int(Inverse.m12() * 65536);
        Left = int(s.x());
        Top = int(s.y());
        Right = std::min(int(std::ceil(s.right())), picture.width()) - 1;
        Bottom = std::min(int(std::ceil(s.bottom())), picture.height()) - 1;
    }

    // Where the centre of device pixel (x, y) reads, in 16.16.
    std::pair<int, int> At(int x, int y) const
    {
        const qreal cx = x + qreal(0.5), cy = y + qreal(0.5);
        return {int((Inverse.m21() * cy + Inverse.m11() * cx + Inverse.dx()) * 65536),
                int((Inverse.m22() * cy + Inverse.m12() * cx + Inverse.dy()) * 65536)};
    }
};

// The strip's spans blended within the band, each run stepping from its
// start as the engine's fetch does.
void BlendSpans(uchar* pixels, qsizetype stride, const QRect& band, const QImage& picture,
                const std::vector<TCoverSpan>& spans, const std::vector<bool>& starts, const TSampling& sampling,
                int opacity)
{
    const uchar* bits = picture.constBits();
    const qsizetype line = picture.bytesPerLine();
    int fx = 0, fy = 0, end = INT_MIN, lastY = INT_MIN;
    for (size_t k = 0; k < spans.size(); ++k) {
        const TCoverSpan& span = spans[k];
        if (starts[k] || span.Y != lastY || span.X != end)
            std::tie(fx, fy) = sampling.At(span.X, span.Y);
        lastY = span.Y;
        end = span.X + span.Length;
        const int alpha = (span.Coverage * opacity) >> 8;
        auto* to = reinterpret_cast<uint32_t*>(pixels + span.Y * stride);
        const bool inside = span.Y >= band.top() && span.Y <= band.bottom();
        const int from = std::max(span.X, band.left()), last = inside ? std::min(end - 1, band.right()) : from - 1;
        int x16 = fx + sampling.StepX * (from - span.X), y16 = fy + sampling.StepY * (from - span.X);
        for (int x = from; x <= last; ++x, x16 += sampling.StepX, y16 += sampling.StepY) {
            const int px = std::clamp(x16 >> 16, sampling.Left, sampling.Right);
            const int py = std::clamp(y16 >> 16, sampling.Top, sampling.Bottom);
            Over(to[x], reinterpret_cast<const uint32_t*>(bits + py * line)[px], alpha);
        }
        fx += sampling.StepX * span.Length;
        fy += sampling.StepY * span.Length;
    }
}

}  // namespace

void BlendTurnedStrips(uchar* pixels, qsizetype stride, const QRect& clip, const QRect& band,
                       const QImage& picture, const TPictureStrips& strips, const QTransform& m)
{
    const QRect written = band & clip;
    if (written.isEmpty())
        return;
    // The engine cuts its spans only where it hands them to its pool.
    const bool cuts = !QThreadPool::globalInstance()->contains(QThread::currentThread());
    // Past the band the spans matter only for where the parts fall, which
    // needs them all where the spans are cut.
    const int lastLine = cuts ? INT_MAX : written.bottom();
    std::vector<TCoverSpan> spans;
    size_t before = 0;
    std::optional<QImage> view;
    std::optional<QPainter> painter;
    for (const TPictureStrip& strip : strips) {
        const qreal opacity = std::clamp(qreal(strip.Opacity), qreal(0), qreal(1));
        if (int(opacity * 256) == 0 ||
            !m.mapRect(strip.Target).toAlignedRect().adjusted(-1, -1, 1, 1).intersects(written))
            continue;
        if (TurnedCoverage(strip.Target, m, clip, written.top(), lastLine, spans, before)) {
            const std::vector<bool> starts = PartStarts(before, spans.size(), before + spans.size(), cuts);
            BlendSpans(pixels, stride, written, picture, spans, starts, TSampling(picture, strip, m),
                       int(opacity * 256));
            continue;
        }
        if (!painter) {
            view.emplace(pixels, clip.right() + 1, clip.bottom() + 1, stride, QImage::Format_ARGB32_Premultiplied);
            painter.emplace(&*view);
            painter->setClipRect(written);
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setTransform(m);
        }
        painter->setOpacity(opacity);
        painter->drawImage(strip.Target, picture, strip.Source);
    }
}

}  // namespace kv
