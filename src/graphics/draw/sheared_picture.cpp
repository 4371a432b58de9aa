// A sheared picture: its strips, and their blending one scan line at a
// time. The raster engine spends most of a strip's time setting up its one
// span; the same arithmetic done here in a loop over the strips' pixels
// keeps its pixels and drops that set-up.

#include "graphics/draw/sheared_picture.h"

#include "graphics/draw/pixel_blend.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <emmintrin.h>

namespace kv {

TShear TShear::Of(QPointF pt, QPointF orgPt, QSizeF shearAngle)
{
    return {pt, orgPt, std::tan(qDegreesToRadians(shearAngle.width())),
            std::tan(qDegreesToRadians(shearAngle.height())), shearAngle.width() != 0};
}

int TShear::Strips(QSize picture) const
{
    const int along = Rows ? picture.width() : picture.height();
    return along < 2 ? 0 : Rows ? picture.height() : picture.width();
}

QRectF TShear::Source(QSize picture, int i) const
{
    return Rows ? QRectF(0, i, picture.width() - 1, 1) : QRectF(i, 0, 1, picture.height() - 1);
}

QRectF TShear::Target(QSize picture, int i) const
{
    const double u = Rows ? 0 : i, v = Rows ? i : 0;
    const QPointF at(At.x() + u + Tx * (v - About.y()), At.y() + v + Ty * (u - About.x()));
    return QRectF(at, Rows ? QSizeF(picture.width(), 1) : QSizeF(1, picture.height()));
}

QRectF TShear::Bounds(QSize picture) const
{
    const int strips = Strips(picture);
    if (strips == 0)
        return QRectF();
    // The strips shift evenly: the first and the last reach furthest.
    return Target(picture, 0) | Target(picture, strips - 1);
}

QRectF TShear::Meeting(QSize picture, int i, const QTransform& device) const
{
    const QRectF on = device.mapRect(Target(picture, i));
    // Strips tile the picture across, one pixel each: strip i reaches to
    // where strip i + 1 starts.
    const auto edge = [&](int k) {
        const QPointF at = device.map(Target(picture, k).topLeft());
        return std::round(Rows ? at.y() : at.x());
    };
    const double from = std::min(edge(i), edge(i + 1)), to = std::max(edge(i), edge(i + 1));
    return Rows ? QRectF(on.left(), from, on.width(), to - from) : QRectF(from, on.top(), to - from, on.height());
}

namespace {

// The raster engine's fixed point: 16 bits of fraction, cut toward zero.
constexpr int One = 1 << 16;

int Fixed(double v)
{
    return int(v * One);
}

// How much of pixel p the interval [from, to) covers, in fixed point.
int Cover(int p, int from, int to)
{
    return std::max(0, std::min(to, (p + 1) * One) - std::max(from, p * One));
}

// Four pixels at once, each as Over(target, Between(a, b, d), alpha) makes
// it: sixteen-bit lanes hold the same products the scalar code forms.
struct TFour {
    uint32_t* Target[4];
    uint32_t A[4], B[4];
    uint16_t D[4], Alpha[4];
    int Count = 0;

    void Add(uint32_t* target, uint32_t a, uint32_t b, uint32_t d, int alpha)
    {
        Target[Count] = target;
        A[Count] = a;
        B[Count] = b;
        D[Count] = uint16_t(d);
        Alpha[Count] = uint16_t(alpha);
        if (++Count == 4)
            Blend();
    }

    static __m128i Lanes(const uint16_t* v, int k)
    {
        return _mm_set_epi16(short(v[k + 1]), short(v[k + 1]), short(v[k + 1]), short(v[k + 1]), short(v[k]),
                             short(v[k]), short(v[k]), short(v[k]));
    }

    // Two pixels in sixteen-bit lanes, from the pair at k.
    static __m128i Half(__m128i a, __m128i b, __m128i d, __m128i alpha, __m128i target)
    {
        const __m128i e = _mm_sub_epi16(_mm_set1_epi16(256), d);
        __m128i s = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, e), _mm_mullo_epi16(b, d)), 8);
        return OverLanes(TimesLanes(s, alpha), target);
    }

    // The four pixels of a, b and t (targets) blended.
    static __m128i Blend(__m128i a, __m128i b, __m128i t, const uint16_t* d, const uint16_t* alpha)
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i low = Half(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), Lanes(d, 0),
                                 Lanes(alpha, 0), _mm_unpacklo_epi8(t, zero));
        const __m128i high = Half(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), Lanes(d, 2),
                                  Lanes(alpha, 2), _mm_unpackhi_epi8(t, zero));
        return _mm_packus_epi16(low, high);
    }

    void Blend()
    {
        const __m128i t = _mm_set_epi32(int(*Target[3]), int(*Target[2]), int(*Target[1]), int(*Target[0]));
        alignas(16) uint32_t out[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(out),
                        Blend(_mm_loadu_si128(reinterpret_cast<const __m128i*>(A)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(B)), t, D, Alpha));
        for (int k = 0; k < 4; ++k)
            *Target[k] = out[k];
        Count = 0;
    }

    // What is left, fewer than four, one by one.
    void Finish()
    {
        for (int k = 0; k < Count; ++k)
            Over(*Target[k], Between(A[k], B[k], D[k]), Alpha[k]);
        Count = 0;
    }
};

// One strip as the raster engine fills it: a rectangle one pixel across,
// antialiased, each pixel sampled between two source pixels along it, the
// ends held to the strip's own source.
struct TStrip {
    const uint32_t* Source;
    qsizetype SourceStep;  // pixels from one source pixel to the next along
    int Last;              // index of the last source pixel
    double From, To;       // along the surface
    double Across;         // where its one pixel across starts
};

// The clip, inclusive, along the strips and across them.
struct TSpan {
    int AlongLow, AlongHigh, AcrossLow, AcrossHigh;
};

// Rows run along x, columns along y; a row steps its sampling along the
// line as the engine does, a column starts it again on every scan line.
template <bool Rows>
void BlendStrip(uchar* pixels, qsizetype stride, const TSpan& clip, const TStrip& strip, int opacity)
{
    const int from = Fixed(strip.From), to = Fixed(strip.To);
    const int first = std::max(from >> 16, clip.AlongLow), last = std::min((to - 1) >> 16, clip.AlongHigh);
    if (first > last)
        return;
    // Source pixels per surface pixel, as the engine inverts the strip's
    // stretch.
    const double scale = 1 / ((strip.To - strip.From) / (strip.Last + 1));
    const double offset = -strip.From * scale;
    const int step = int(scale * One);
    const int acrossFrom = Fixed(strip.Across), acrossTo = Fixed(strip.Across + 1);
    const int lowAcross = std::max(acrossFrom >> 16, clip.AcrossLow);
    const int highAcross = std::min((acrossTo - 1) >> 16, clip.AcrossHigh);
    const uint32_t* source = strip.Source;
    const qsizetype sourceStep = strip.SourceStep;
    TFour four;
    for (int a = lowAcross; a <= highAcross; ++a) {
        const int64_t across = Cover(a, acrossFrom, acrossTo);
        // The engine's coverage of a pixel and its opacity, for a pixel the
        // strip covers whole along.
        const auto alphaOf = [&](int64_t along) { return (int(across * (along * 255) >> 32) * opacity) >> 8; };
        const int inner = alphaOf(One);
        const int firstAlpha = alphaOf(Cover(first, from, to)), lastAlpha = alphaOf(Cover(last, from, to));
        int fx = Fixed((first + 0.5) * scale + offset) - One / 2;
        uint32_t* line = Rows ? reinterpret_cast<uint32_t*>(pixels + a * stride) : nullptr;
        for (int p = first; p <= last; ++p) {
            if constexpr (!Rows)
                fx = Fixed((p + 0.5) * scale + offset) - One / 2;
            // Inside a row, four pixels whose samples lie side by side in
            // the source are read and written four at once.
            if (Rows && p > first && p + 4 < last) {
                const int x0 = fx >> 16;
                if (x0 >= 0 && ((fx + 3 * step) >> 16) == x0 + 3 && x0 + 4 <= strip.Last) {
                    const uint16_t d[4] = {uint16_t((fx & 0xffff) >> 8), uint16_t(((fx + step) & 0xffff) >> 8),
                                           uint16_t(((fx + 2 * step) & 0xffff) >> 8),
                                           uint16_t(((fx + 3 * step) & 0xffff) >> 8)};
                    const uint16_t alphas[4] = {uint16_t(inner), uint16_t(inner), uint16_t(inner),
                                                uint16_t(inner)};
                    auto* target = reinterpret_cast<__m128i*>(line + p);
                    _mm_storeu_si128(
                        target,
                        TFour::Blend(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x0)),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x0 + 1)),
                                     _mm_loadu_si128(target), d, alphas));
                    fx += 4 * step;
                    p += 3;
                    continue;
                }
            }
            const int at = fx;
            fx += step;
            const int alpha = p == first ? firstAlpha : p == last ? lastAlpha : inner;
            if (alpha == 0)
                continue;
            const int x1 = at >> 16;
            // Both ends are held to the strip's first and last pixel.
            const uint32_t* two = source + std::clamp(x1, 0, strip.Last) * sourceStep;
            const uint32_t s1 = two[0], s2 = x1 < 0 || x1 >= strip.Last ? s1 : two[sourceStep];
            if ((s1 | s2) == 0)
                continue;
            uint32_t* target = Rows ? line + p : reinterpret_cast<uint32_t*>(pixels + p * stride) + a;
            four.Add(target, s1, s2, uint32_t(at & 0xffff) >> 8, alpha);
        }
        four.Finish();
    }
}

}  // namespace

void BlendShear(uchar* pixels, qsizetype stride, const QRect& clip, const QImage& picture, const TShear& shear,
                QPointF shift, qreal opacity)
{
    const QSize size = picture.size();
    const int strips = shear.Strips(size);
    if (clip.isEmpty() || strips == 0)
        return;
    const bool rows = shear.Rows;
    const TSpan span = rows ? TSpan{clip.left(), clip.right(), clip.top(), clip.bottom()}
                            : TSpan{clip.top(), clip.bottom(), clip.left(), clip.right()};
    const int alpha = int(opacity * 256);
    const auto* bits = reinterpret_cast<const uint32_t*>(picture.constBits());
    const qsizetype line = picture.bytesPerLine() / qsizetype(sizeof(uint32_t));
    for (int i = 0; i < strips; ++i) {
        const QRectF target = shear.Target(size, i).translated(shift);
        // A strip wholly outside the clip across is passed over unread.
        const double across = rows ? target.top() : target.left();
        if (across + 1 <= span.AcrossLow || across >= span.AcrossHigh + 1)
            continue;
        const TStrip strip{rows ? bits + i * line : bits + i,         rows ? 1 : line,
                           (rows ? size.width() : size.height()) - 2, rows ? target.left() : target.top(),
                           rows ? target.right() : target.bottom(),   across};
        if (rows)
            BlendStrip<true>(pixels, stride, span, strip, alpha);
        else
            BlendStrip<false>(pixels, stride, span, strip, alpha);
    }
}

}  // namespace kv
