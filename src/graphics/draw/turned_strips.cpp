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

// Whether the index-th span of a strip of `total` spans begins a part
// where the engine cuts its batches.
bool BeginsCutPart(size_t index, size_t total)
{
    const size_t b = index / Batch * Batch;
    if (index == b)
        return true;
    const int n = int(std::min(Batch, total - b));
    const int parts = std::max((n + 32) / 64, 1);
    for (int i = 0, c = 0; i < parts; ++i) {
        if (b + size_t(c) == index)
            return true;
        c += (n - c) / (parts - i);
    }
    return false;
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

// A strip's lines blended within the band, each run of adjacent pixels
// stepping from its start as the engine's fetch does.
struct TLineBlend {
    uchar* Pixels;
    qsizetype Stride;
    QRect Band;
    const uchar* Bits;
    qsizetype PictureLine;
    const TSampling& Sampling;
    int Opacity;
    // The spans above the band, which the walk has counted by the time it
    // hands out the band's first line, and those handed out since.
    const size_t& Before;
    size_t Seen, Total;
    bool Cuts;

    // Each pixel's source and alpha, then those inside the band blended
    // four at a time.
    std::vector<uint32_t>& Sources;
    std::vector<int>& Alphas;

    bool StartsPart(size_t index) const { return Cuts ? BeginsCutPart(index, Total) : index % Batch == 0; }

    void operator()(const TCoverLine& line)
    {
        uint32_t* source = Sources.data();
        int* alpha = Alphas.data();
        uint32_t fx = 0, fy = 0;
        bool restart = true;
        for (int i = 0; i < line.Length; ++i) {
            const int x = line.X + i, coverage = line.Coverage[i];
            if (coverage == 0) {
                restart = true;
                alpha[i] = 0;
                continue;
            }
            if ((x <= line.BetweenFrom || x >= line.BetweenTo) && StartsPart(Before + Seen++))
                restart = true;
            if (restart) {
                const auto [x16, y16] = Sampling.At(x, line.Y);
                fx = uint32_t(x16);
                fy = uint32_t(y16);
                restart = false;
            }
            const int px = std::clamp(int(fx) >> 16, Sampling.Left, Sampling.Right);
            const int py = std::clamp(int(fy) >> 16, Sampling.Top, Sampling.Bottom);
            source[i] = reinterpret_cast<const uint32_t*>(Bits + py * PictureLine)[px];
            alpha[i] = (coverage * Opacity) >> 8;
            fx += uint32_t(Sampling.StepX);
            fy += uint32_t(Sampling.StepY);
        }
        auto* to = reinterpret_cast<uint32_t*>(Pixels + line.Y * Stride);
        const int from = std::max(line.X, Band.left()), end = std::min(line.X + line.Length, Band.right() + 1);
        int x = from;
        for (; x + 4 <= end; x += 4) {
            auto* at = reinterpret_cast<__m128i*>(to + x);
            const int i = x - line.X;
            _mm_storeu_si128(at,
                             OverFour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i)),
                                      _mm_loadu_si128(at),
                                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(alpha + i))));
        }
        for (; x < end; ++x)
            Over(to[x], source[x - line.X], alpha[x - line.X]);
    }
};

}  // namespace

void BlendTurnedStrips(uchar* pixels, qsizetype stride, const QRect& clip, const QRect& band,
                       const QImage& picture, const TPictureStrips& strips, const QTransform& m)
{
    const QRect written = band & clip;
    if (written.isEmpty())
        return;
    // The engine cuts its spans only where it hands them to its pool.
    const bool cuts = !QThreadPool::globalInstance()->contains(QThread::currentThread());
    TTurnedCoverage coverage;
    std::vector<uint32_t> sources(size_t(clip.width()));
    std::vector<int> alphas(size_t(clip.width()));
    std::optional<QImage> view;
    std::optional<QPainter> painter;
    for (const TPictureStrip& strip : strips) {
        const qreal opacity = std::clamp(qreal(strip.Opacity), qreal(0), qreal(1));
        if (int(opacity * 256) == 0 ||
            !m.mapRect(strip.Target).toAlignedRect().adjusted(-1, -1, 1, 1).intersects(written))
            continue;
        // Where the spans are cut, the last batch's parts depend on how
        // many spans there are in all.
        size_t before = 0, total = 0;
        const auto none = [](const TCoverLine&) {};
        if (!cuts || coverage.Walk(strip.Target, m, clip, INT_MAX, INT_MAX, total, none)) {
            const TSampling sampling(picture, strip, m);
            TLineBlend blend{pixels,
                             stride,
                             written,
                             picture.constBits(),
                             picture.bytesPerLine(),
                             sampling,
                             int(opacity * 256),
                             before,
                             0,
                             total,
                             cuts,
                             sources,
                             alphas};
            if (coverage.Walk(strip.Target, m, clip, written.top(), written.bottom(), before, std::ref(blend)))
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
