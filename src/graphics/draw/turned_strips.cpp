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
    const uchar* Row = Sampling.Top == Sampling.Bottom ? Bits + Sampling.Top * PictureLine : nullptr;

    // Where the run reads in the picture, and whether the next pixel
    // begins a run.
    uint32_t Fx = 0, Fy = 0;
    bool Restart = true;

    struct TPixel {
        uint32_t Source;
        int Alpha;
    };

    // The line's i-th pixel: what it blends and how strongly, the run
    // stepped on past it. A pixel not covered blends nothing.
    TPixel Next(const TCoverLine& line, int i)
    {
        const int x = line.X + i, coverage = line.Coverage[i];
        if (coverage == 0) {
            Restart = true;
            return {0, 0};
        }
        if (x <= line.BetweenFrom || x >= line.BetweenTo) {
            if (Cuts ? BeginsCutPart(Before + Seen, Total) : (Before + Seen) % Batch == 0)
                Restart = true;
            ++Seen;
        }
        if (Restart) {
            const auto [x16, y16] = Sampling.At(x, line.Y);
            Fx = uint32_t(x16);
            Fy = uint32_t(y16);
            Restart = false;
        }
        const int px = std::clamp(int(Fx) >> 16, Sampling.Left, Sampling.Right);
        Fx += uint32_t(Sampling.StepX);
        // A strip of one picture row reads that row wherever it steps.
        const uchar* row = Row;
        if (!row) {
            row = Bits + std::clamp(int(Fy) >> 16, Sampling.Top, Sampling.Bottom) * PictureLine;
            Fy += uint32_t(Sampling.StepY);
        }
        return {reinterpret_cast<const uint32_t*>(row)[px], (coverage * Opacity) >> 8};
    }

    // The pixels from to end blended four at a time, each read by
    // pixel(i) in order.
    template <class TPixelOf> static void Blend(uint32_t* to, int from, int end, const TPixelOf& pixel)
    {
        int i = from;
        for (; i + 4 <= end; i += 4) {
            const TPixel p0 = pixel(i), p1 = pixel(i + 1), p2 = pixel(i + 2), p3 = pixel(i + 3);
            // Each alpha spread over its pixel's four channels.
            const __m128i alphas = _mm_set_epi32(p3.Alpha, p2.Alpha, p1.Alpha, p0.Alpha);
            const __m128i pairs = _mm_packs_epi32(alphas, alphas), doubled = _mm_unpacklo_epi16(pairs, pairs);
            auto* at = reinterpret_cast<__m128i*>(to + i);
            _mm_storeu_si128(
                at,
                OverFour(_mm_set_epi32(int(p3.Source), int(p2.Source), int(p1.Source), int(p0.Source)),
                         _mm_loadu_si128(at), _mm_unpacklo_epi32(doubled, doubled),
                         _mm_unpackhi_epi32(doubled, doubled)));
        }
        for (; i < end; ++i) {
            const TPixel p = pixel(i);
            Over(to[i], p.Source, p.Alpha);
        }
    }

    // Most lines of a strip of one picture row are one run in which no
    // part begins: its pixels are read straight from where it starts,
    // without stepping pixel by pixel. False where the line is not.
    bool BlendsAsOneRun(const TCoverLine& line, uint32_t* to, int from, int end)
    {
        if (Cuts || !Row)
            return false;
        const int* coverage = line.Coverage;
        int first = 0, last = line.Length - 1;
        while (first <= last && coverage[first] == 0)
            ++first;
        while (last > first && coverage[last] == 0)
            --last;
        if (first > last)
            return true;
        // A convex shape leaves pixels it does not cover only at a line's
        // ends; one inside breaks the run, and the line takes the general
        // way.
        for (int i = first + 1; i < last; ++i)
            if (coverage[i] == 0)
                return false;
        const int between =
            std::max(0, std::min(line.BetweenTo, line.X + last + 1) - std::max(line.BetweenFrom, line.X + first));
        const size_t spans = size_t(last - first + 1 - between + (between > 0 ? 1 : 0));
        // A part that begins at the line's first span only restarts the run
        // where it starts anyway.
        const size_t index = Before + Seen;
        if ((index + spans - 1) / Batch != index / Batch)
            return false;
        Seen += spans;
        const uint32_t start = uint32_t(Sampling.At(line.X + first, line.Y).first);
        const auto step = uint32_t(Sampling.StepX);
        const auto* row = reinterpret_cast<const uint32_t*>(Row);
        Blend(to, std::max(from, first), std::min(end, last + 1), [&](int i) {
            const int px =
                std::clamp(int(start + uint32_t(i - first) * step) >> 16, Sampling.Left, Sampling.Right);
            return TPixel{row[px], (coverage[i] * Opacity) >> 8};
        });
        return true;
    }

    // The pixels inside the band blended; those either side still step the
    // run and count their spans.
    void operator()(const TCoverLine& line)
    {
        auto* to = reinterpret_cast<uint32_t*>(Pixels + line.Y * Stride) + line.X;
        const int from = std::clamp(Band.left() - line.X, 0, line.Length);
        const int end = std::clamp(Band.right() + 1 - line.X, from, line.Length);
        if (BlendsAsOneRun(line, to, from, end))
            return;
        Restart = true;
        for (int i = 0; i < from; ++i)
            Next(line, i);
        Blend(to, from, end, [&](int i) { return Next(line, i); });
        for (int i = end; i < line.Length; ++i)
            Next(line, i);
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
                             cuts};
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
