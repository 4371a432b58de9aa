// The strips of a line distortion blended one after another by loops of
// their own: the raster engine spends most of a one-pixel strip's time in
// the set-up of its draw, and the same rounding and blend done here in a
// loop over the strip's pixels keeps its pixels and drops that set-up.

#include "graphics/draw/picture_strips.h"

#include "graphics/draw/pixel_blend.h"
#include "graphics/draw/turned_strips.h"

#include <QtMath>
#include <algorithm>
#include <cstdint>

namespace kv {

QRectF StripBounds(const TPictureStrips& strips)
{
    QRectF all;
    for (const TPictureStrip& strip : strips)
        all |= strip.Target.normalized();
    return all;
}

bool BlendsStrips(const TPictureStrips& strips, const QTransform& m, bool antialiased)
{
    if (m.type() > QTransform::TxScale)
        return BlendsTurnedStrips(strips, m, antialiased);
    // The engine fills a strip of one source pixel with that pixel's colour
    // when it does not antialias.
    return antialiased || std::none_of(strips.begin(), strips.end(), [](const TPictureStrip& strip) {
               const QRectF& s = strip.Source;
               return qFloor(s.left()) == qCeil(s.right()) - 1 && qFloor(s.top()) == qCeil(s.bottom()) - 1;
           });
}

namespace {

// The buffer drawn into, the engine's clip and the band written.
struct TTarget {
    uchar* Pixels;
    qsizetype Stride;
    QRect Clip;
    QRect Band;

    uint32_t* Line(int y) const { return reinterpret_cast<uint32_t*>(Pixels + y * Stride); }
};

// n pixels of a source line over a target line, the source faded by
// alpha; four at a time where they are.
void BlendRun(uint32_t* target, const uint32_t* source, int n, int alpha)
{
    int k = 0;
    if (n >= 4) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i fade = _mm_set1_epi16(short(alpha));
        for (; k + 4 <= n; k += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + k));
            // Wholly see-through sources leave the target as it is.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF)
                continue;
            auto* at = reinterpret_cast<__m128i*>(target + k);
            const __m128i t = _mm_loadu_si128(at);
            const __m128i low =
                OverLanes(TimesLanes(_mm_unpacklo_epi8(s, zero), fade), _mm_unpacklo_epi8(t, zero));
            const __m128i high =
                OverLanes(TimesLanes(_mm_unpackhi_epi8(s, zero), fade), _mm_unpackhi_epi8(t, zero));
            _mm_storeu_si128(at, _mm_packus_epi16(low, high));
        }
    }
    for (; k < n; ++k)
        Over(target[k], source[k], alpha);
}

// Where a strip lands and how it steps through its source: device pixels
// To, whose first reads the source at (X, Y) in 16.16 fixed point, each
// pixel further along by (StepX, StepY).
struct TPlaced {
    QRect To;
    quint32 X = 0, Y = 0;
    int StepX = 0x10000, StepY = 0x10000;
    int Alpha = 255;
};

// A strip one pixel to one under a shift: placed at its rounded corner and
// cut by the clip, as the engine blends an unscaled picture.
bool PlaceShifted(const QRect& clip, const QImage& picture, const TPictureStrip& strip, QPointF shift,
                  TPlaced& placed)
{
    const QPointF pt(strip.Target.x() + shift.x(), strip.Target.y() + shift.y());
    // The engine passes over a picture that starts past the clip or ends
    // before it, measuring by the whole picture.
    if (pt.x() > qreal(clip.right()) || pt.y() > qreal(clip.bottom()) ||
        pt.x() + picture.width() < qreal(clip.left()) || pt.y() + picture.height() < qreal(clip.top()))
        return false;
    const QRect source = strip.Source.toRect();
    int sx = 0, sy = 0, w = picture.width(), h = picture.height();
    if (!source.isEmpty()) {
        sx = source.x();
        sy = source.y();
        w = source.width();
        h = source.height();
    }
    int x = qRound(pt.x()), y = qRound(pt.y());
    if (x < clip.left()) {
        sx += clip.left() - x;
        w -= clip.left() - x;
        x = clip.left();
    }
    w = std::min(w, clip.left() + clip.width() - x);
    if (y < clip.top()) {
        sy += clip.top() - y;
        h -= clip.top() - y;
        y = clip.top();
    }
    h = std::min(h, clip.top() + clip.height() - y);
    placed.To = QRect(x, y, w, h);
    placed.X = quint32(sx) << 16;
    placed.Y = quint32(sy) << 16;
    return !placed.To.isEmpty();
}

// A strip stretched or mirrored: the engine's scaled blend, which steps
// through the source in 16.16 fixed point from the first pixel the clip
// keeps.
bool PlaceScaled(const QRect& clip, const QImage& picture, const TPictureStrip& strip, const QTransform& m,
                 TPlaced& placed)
{
    const QRectF& source = strip.Source;
    const QRectF target(m.map(strip.Target.topLeft()), m.map(strip.Target.bottomRight()));
    const qreal sx = source.width() / target.width(), sy = source.height() / target.height();
    const int ix = int(0x00010000 * sx), iy = int(0x00010000 * sy);
    const QRect tr = target.normalized().toRect() & clip;
    if (tr.isEmpty())
        return false;
    int w = tr.width(), h = tr.height();
    quint32 basex = 0, srcy = 0;
    if (sx < 0)
        basex = quint32(source.right() * 65536) +
            quint32(qFloor((tr.left() + qreal(0.5) - target.right()) * sx * 65536) + 1);
    else
        basex = quint32(source.left() * 65536) +
            quint32(qCeil((tr.left() + qreal(0.5) - target.left()) * sx * 65536) - 1);
    if (sy < 0)
        srcy = quint32(source.bottom() * 65536) +
            quint32(qFloor((tr.top() + qreal(0.5) - target.bottom()) * sy * 65536) + 1);
    else
        srcy = quint32(source.top() * 65536) +
            quint32(qCeil((tr.top() + qreal(0.5) - target.top()) * sy * 65536) - 1);
    // The engine's guard against rounding a pixel past the picture.
    const int across = int(picture.bytesPerLine() / qsizetype(sizeof(uint32_t))), down = picture.height();
    if (int(srcy >> 16) >= down && iy < 0) {
        srcy += quint32(iy);
        --h;
    }
    if (int(basex >> 16) >= across && ix < 0) {
        basex += quint32(ix);
        --w;
    }
    if (const int last = int((srcy + quint32(iy * (h - 1))) >> 16); last < 0 || last >= down)
        --h;
    if (const int last = int((basex + quint32(ix * (w - 1))) >> 16); last < 0 || last >= across)
        --w;
    placed = {QRect(tr.left(), tr.top(), w, h), basex, srcy, ix, iy, 255};
    return !placed.To.isEmpty();
}

// A strip's part of one scan line inside the band.
void BlendLine(const TTarget& t, const uchar* bits, qsizetype line, const TPlaced& p, int y)
{
    const int left = std::max(p.To.left(), t.Band.left()), right = std::min(p.To.right(), t.Band.right());
    if (left > right)
        return;
    const quint32 sy = p.Y + quint32(p.StepY * (y - p.To.top()));
    const auto* from = reinterpret_cast<const uint32_t*>(bits + qsizetype(sy >> 16) * line);
    uint32_t* to = t.Line(y);
    const quint32 first = p.X + quint32(p.StepX * (left - p.To.left()));
    if (p.StepX == 0x10000) {
        BlendRun(to + left, from + (first >> 16), right - left + 1, p.Alpha);
        return;
    }
    quint32 x = first;
    for (int px = left; px <= right; ++px, x += quint32(p.StepX))
        Over(to[px], from[x >> 16], p.Alpha);
}

bool Covers(const TPlaced& p, int y)
{
    return y >= p.To.top() && y <= p.To.bottom();
}

// Four one-pixel columns side by side at k, all on line y inside the band.
bool FourColumns(const std::vector<TPlaced>& placed, size_t k, int y, const QRect& band)
{
    if (k + 4 > placed.size())
        return false;
    const int x = placed[k].To.left();
    if (x < band.left() || x + 3 > band.right())
        return false;
    for (size_t j = 0; j < 4; ++j) {
        const TPlaced& p = placed[k + j];
        if (p.To.width() != 1 || p.To.left() != x + int(j) || !Covers(p, y))
            return false;
    }
    return true;
}

// Their pixels of line y read one by one and blended four at once, each
// faded by its own alpha.
void BlendFourColumns(const TTarget& t, const uchar* bits, qsizetype line, const TPlaced* p, int y)
{
    alignas(16) uint32_t source[4];
    for (int j = 0; j < 4; ++j) {
        const quint32 sy = p[j].Y + quint32(p[j].StepY * (y - p[j].To.top()));
        source[j] = reinterpret_cast<const uint32_t*>(bits + qsizetype(sy >> 16) * line)[p[j].X >> 16];
    }
    const __m128i s = _mm_load_si128(reinterpret_cast<const __m128i*>(source));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) == 0xFFFF)
        return;
    const auto lanes = [](int a, int b) {
        return _mm_set_epi16(short(b), short(b), short(b), short(b), short(a), short(a), short(a), short(a));
    };
    auto* at = reinterpret_cast<__m128i*>(t.Line(y) + p[0].To.left());
    _mm_storeu_si128(
        at, OverFour(s, _mm_loadu_si128(at), lanes(p[0].Alpha, p[1].Alpha), lanes(p[2].Alpha, p[3].Alpha)));
}

}  // namespace

void BlendStrips(uchar* pixels, qsizetype stride, const QRect& clip, const QRect& band, const QImage& picture,
                 const TPictureStrips& strips, const QTransform& m)
{
    const TTarget t{pixels, stride, clip, band & clip};
    if (t.Band.isEmpty() || !t.Clip.isValid())
        return;
    if (m.type() > QTransform::TxScale) {
        BlendTurnedStrips(pixels, stride, clip, band, picture, strips, m);
        return;
    }
    const bool shifts = m.type() <= QTransform::TxTranslate;
    const QPointF shift(m.dx(), m.dy());
    std::vector<TPlaced> placed;
    placed.reserve(strips.size());
    int top = t.Band.bottom() + 1, bottom = t.Band.top() - 1;
    for (const TPictureStrip& strip : strips) {
        // The painter's opacity as the engine holds it, in 256ths, then as
        // its blends fade by it.
        const int opacity = int(std::clamp(qreal(strip.Opacity), qreal(0), qreal(1)) * 256);
        if (opacity == 0)
            continue;
        TPlaced p;
        // Compared exactly, as the engine tells a stretch.
        const bool stretched =
            strip.Source.width() != strip.Target.width() || strip.Source.height() != strip.Target.height();
        if (!(shifts && !stretched ? PlaceShifted(t.Clip, picture, strip, shift, p)
                                   : PlaceScaled(t.Clip, picture, strip, m, p)) ||
            p.To.bottom() < t.Band.top() || p.To.top() > t.Band.bottom())
            continue;
        p.Alpha = (opacity * 255) >> 8;
        top = std::min(top, p.To.top());
        bottom = std::max(bottom, p.To.bottom());
        placed.push_back(p);
    }
    // Scan line by scan line, each strip in its order on every line: a
    // pixel meets the strips that cover it in the order the painter drew
    // them, and a line of one-pixel columns stays in the cache.
    const uchar* bits = picture.constBits();
    const qsizetype line = picture.bytesPerLine();
    for (int y = std::max(top, t.Band.top()); y <= std::min(bottom, t.Band.bottom()); ++y) {
        for (size_t k = 0; k < placed.size();) {
            if (FourColumns(placed, k, y, t.Band)) {
                BlendFourColumns(t, bits, line, &placed[k], y);
                k += 4;
                continue;
            }
            if (Covers(placed[k], y))
                BlendLine(t, bits, line, placed[k], y);
            ++k;
        }
    }
}

}  // namespace kv
