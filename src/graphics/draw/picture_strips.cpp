// The strips of a line distortion blended one after another by loops of
// their own: the raster engine spends most of a one-pixel strip's time in
// the set-up of its draw, and the same rounding and blend done here in a
// loop over the strip's pixels keeps its pixels and drops that set-up.

#include "graphics/draw/picture_strips.h"

#include "graphics/draw/pixel_blend.h"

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
        return false;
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
            const __m128i low = OverLanes(TimesLanes(_mm_unpacklo_epi8(s, zero), fade), _mm_unpacklo_epi8(t, zero));
            const __m128i high = OverLanes(TimesLanes(_mm_unpackhi_epi8(s, zero), fade), _mm_unpackhi_epi8(t, zero));
            _mm_storeu_si128(at, _mm_packus_epi16(low, high));
        }
    }
    for (; k < n; ++k)
        Over(target[k], source[k], alpha);
}

// A strip one pixel to one under a shift: placed at its rounded corner and
// cut by the clip, as the engine blends an unscaled picture.
void BlendShifted(const TTarget& t, const QImage& picture, const TPictureStrip& strip, QPointF shift, int alpha)
{
    const QRect& clip = t.Clip;
    const QPointF pt(strip.Target.x() + shift.x(), strip.Target.y() + shift.y());
    // The engine passes over a picture that starts past the clip or ends
    // before it, measuring by the whole picture.
    if (pt.x() > qreal(clip.right()) || pt.y() > qreal(clip.bottom()) ||
        pt.x() + picture.width() < qreal(clip.left()) || pt.y() + picture.height() < qreal(clip.top()))
        return;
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
    // Now only what the band holds.
    const int left = std::max(x, t.Band.left()), right = std::min(x + w - 1, t.Band.right());
    const int top = std::max(y, t.Band.top()), bottom = std::min(y + h - 1, t.Band.bottom());
    const qsizetype line = picture.bytesPerLine();
    for (int row = top; row <= bottom; ++row) {
        const auto* from = reinterpret_cast<const uint32_t*>(picture.constBits() + (sy + row - y) * line);
        BlendRun(t.Line(row) + left, from + sx + (left - x), right - left + 1, alpha);
    }
}

// A strip stretched or mirrored: the engine's scaled blend, which steps
// through the source in 16.16 fixed point from the first pixel the clip
// keeps.
void BlendScaled(const TTarget& t, const QImage& picture, const TPictureStrip& strip, const QTransform& m, int alpha)
{
    const QRectF& source = strip.Source;
    const QRectF target(m.map(strip.Target.topLeft()), m.map(strip.Target.bottomRight()));
    const qreal sx = source.width() / target.width(), sy = source.height() / target.height();
    const int ix = int(0x00010000 * sx), iy = int(0x00010000 * sy);
    const QRect tr = target.normalized().toRect() & t.Clip;
    if (tr.isEmpty())
        return;
    int w = tr.width(), h = tr.height();
    quint32 basex = 0, srcy = 0;
    if (sx < 0)
        basex = quint32(source.right() * 65536) + quint32(qFloor((tr.left() + qreal(0.5) - target.right()) * sx * 65536) + 1);
    else
        basex = quint32(source.left() * 65536) + quint32(qCeil((tr.left() + qreal(0.5) - target.left()) * sx * 65536) - 1);
    if (sy < 0)
        srcy = quint32(source.bottom() * 65536) + quint32(qFloor((tr.top() + qreal(0.5) - target.bottom()) * sy * 65536) + 1);
    else
        srcy = quint32(source.top() * 65536) + quint32(qCeil((tr.top() + qreal(0.5) - target.top()) * sy * 65536) - 1);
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
    const int left = std::max(tr.left(), t.Band.left()), right = std::min(tr.left() + w - 1, t.Band.right());
    const int top = std::max(tr.top(), t.Band.top()), bottom = std::min(tr.top() + h - 1, t.Band.bottom());
    if (left > right)
        return;
    const qsizetype line = picture.bytesPerLine();
    const quint32 firstX = basex + quint32(ix * (left - tr.left()));
    for (int row = top; row <= bottom; ++row) {
        const quint32 y = srcy + quint32(iy * (row - tr.top()));
        const auto* from = reinterpret_cast<const uint32_t*>(picture.constBits() + qsizetype(y >> 16) * line);
        uint32_t* to = t.Line(row);
        if (ix == 0x10000) {
            BlendRun(to + left, from + (firstX >> 16), right - left + 1, alpha);
            continue;
        }
        quint32 x = firstX;
        for (int p = left; p <= right; ++p, x += quint32(ix))
            Over(to[p], from[x >> 16], alpha);
    }
}

}  // namespace

void BlendStrips(uchar* pixels, qsizetype stride, const QRect& clip, const QRect& band, const QImage& picture,
                 const TPictureStrips& strips, const QTransform& m)
{
    const TTarget t{pixels, stride, clip, band & clip};
    if (t.Band.isEmpty() || !t.Clip.isValid())
        return;
    const bool shifts = m.type() <= QTransform::TxTranslate;
    const QPointF shift(m.dx(), m.dy());
    for (const TPictureStrip& strip : strips) {
        // The painter's opacity as the engine holds it, in 256ths, then as
        // its blends fade by it.
        const int opacity = int(std::clamp(qreal(strip.Opacity), qreal(0), qreal(1)) * 256);
        if (opacity == 0)
            continue;
        const int alpha = (opacity * 255) >> 8;
        // Compared exactly, as the engine tells a stretch.
        if (shifts && strip.Source.width() == strip.Target.width() && strip.Source.height() == strip.Target.height())
            BlendShifted(t, picture, strip, shift, alpha);
        else
            BlendScaled(t, picture, strip, m, alpha);
    }
}

}  // namespace kv
